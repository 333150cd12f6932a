#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tg {

using AnalyticsValue = std::variant<int, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// Named custom events with a small dictionary of parameters. Sending never fails
// visibly: the game does not look at the answer.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void event(std::string_view name, const AnalyticsParams& params) = 0;
};

// One JSON object per line in <dataDir>/analytics.jsonl:
//   {"time":"2024-05-01T12:34:56.789Z","event":"tracks","params":{"track":12}}
// Each line is flushed as it is written. The first failure to create or write the
// file prints one warning; later failures are silent and the game goes on.
class DesktopAnalytics final : public Analytics {
 public:
  // Past maxBytes the file moves to analytics.1.jsonl (replacing the older one) and a new
  // one starts, so a long-played install keeps at most two files' worth.
  static constexpr std::uintmax_t kMaxBytes = 1u << 20;
  explicit DesktopAnalytics(std::filesystem::path dataDir);
  DesktopAnalytics(std::filesystem::path dataDir, std::ostream& warnings, std::uintmax_t maxBytes = kMaxBytes);

  void event(std::string_view name, const AnalyticsParams& params) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  void append(const std::string& line);
  void rotate();
  void warnOnce(const std::string& why);

  std::filesystem::path file_;
  std::ostream& warnings_;
  std::ofstream out_;
  bool warned_ = false;
  std::uintmax_t maxBytes_;
  std::uintmax_t bytes_ = 0;  // size of the open file
};

struct RecordedEvent {
  std::string name;
  AnalyticsParams params;
  bool operator==(const RecordedEvent&) const = default;
};

class FakeAnalytics final : public Analytics {
 public:
  void event(std::string_view name, const AnalyticsParams& params) override;
  const std::vector<RecordedEvent>& events() const { return events_; }

 private:
  std::vector<RecordedEvent> events_;
};

}  // namespace tg
