#pragma once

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
  explicit DesktopAnalytics(std::filesystem::path dataDir);
  DesktopAnalytics(std::filesystem::path dataDir, std::ostream& warnings);

  void event(std::string_view name, const AnalyticsParams& params) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  void append(const std::string& line);
  void warnOnce(const std::string& why);

  std::filesystem::path file_;
  std::ostream& warnings_;
  std::ofstream out_;
  bool warned_ = false;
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
