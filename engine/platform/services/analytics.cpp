/*
 * Writes each game event as one JSON line to a log file of limited size. event formats the line
 * and append writes it, opening the file on first use and rotating it when the line would not fit.
 * A failed open or write leaves the stream closed, so the next event tries again from the start.
 * Errors end in warnOnce and do not reach the caller.
 */
#include "engine/platform/services/analytics.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace tg {
namespace {

// ISO-8601 UTC with milliseconds, e.g. 2024-05-01T12:34:56.789Z.
std::string utcTimestamp(std::chrono::system_clock::time_point now) {
  const auto sinceEpoch = now.time_since_epoch();
  // Whole seconds are taken off first, so only the fraction is left for the milliseconds: 1500 ms
  // after the epoch gives 1 s and 500 ms, printed as 1970-01-01T00:00:01.500Z.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count();
  const std::time_t whole = static_cast<std::time_t>(seconds.count());
  std::tm utc{};
  gmtime_r(&whole, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char tail[8];
  std::snprintf(tail, sizeof tail, ".%03dZ", static_cast<int>(millis));
  return std::string(text) + tail;
}

std::string eventLine(std::string_view name, const AnalyticsParams& params) {
  // The ordered variant keeps the keys in insertion order; the default json type would sort them.
  nlohmann::ordered_json line;
  line["time"] = utcTimestamp(std::chrono::system_clock::now());
  line["event"] = std::string(name);
  // Starting from an explicit object makes an event without parameters print {} and not null.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  // A plain pair, not a structured binding: clang before 16 cannot capture those.
  for (const auto& param : params) {
    // An int becomes a JSON number and a string a JSON string. If a name appears twice, the later
    // value wins.
    std::visit([&values, &param](const auto& v) { values[param.first] = v; }, param.second);
  }
  line["params"] = std::move(values);
  // Names and values come from the game; a broken byte must not cost the event.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::filesystem::path dataDir)
    : DesktopAnalytics(std::move(dataDir), std::cerr) {}

// No file is touched here; the first event opens it. The warnings stream is held by reference and
// must outlive this object.
DesktopAnalytics::DesktopAnalytics(std::filesystem::path dataDir, std::ostream& warnings, std::uintmax_t maxBytes)
    : file_(std::move(dataDir) / "analytics.jsonl"), warnings_(warnings), maxBytes_(maxBytes) {}

void DesktopAnalytics::rotate() {
  // Closed before the rename, since an open stream would keep writing to the moved file. It stays
  // closed, which is how append knows to open a new one.
  out_.close();
  std::error_code error;
  std::filesystem::path older = file_;
  // Only the last extension is replaced, so analytics.jsonl becomes analytics.1.jsonl.
  older.replace_extension(".1.jsonl");
  std::filesystem::rename(file_, older, error);
  if (error) warnOnce("cannot move " + file_.string() + " aside: " + error.message());
}

void DesktopAnalytics::event(std::string_view name, const AnalyticsParams& params) {
  try {
    append(eventLine(name, params));
  } catch (const std::exception& e) {
    warnOnce(e.what());
  }
}

void DesktopAnalytics::append(const std::string& line) {
  // The extra 1 is the newline. With a limit of 100 and 60 bytes written, a 39-byte line still
  // fits and a 40-byte one rotates. An empty file takes a line of any length, as rotating would
  // gain nothing.
  if (out_.is_open() && bytes_ > 0 && bytes_ + line.size() + 1 > maxBytes_) rotate();
  if (!out_.is_open()) {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error) {
      warnOnce("cannot create " + file_.parent_path().string() + ": " + error.message());
      return;
    }
    // A file left big by an earlier run moves aside before this run adds to it.
    const std::uintmax_t before = std::filesystem::file_size(file_, error);
    // An error from file_size is not reported, because on a first run the file does not exist yet.
    if (!error && before > 0 && before + line.size() + 1 > maxBytes_) rotate();
    error.clear();
    // An earlier failure, or closing a stream that was not open, leaves error bits set.
    out_.clear();
    out_.open(file_, std::ios::app);
    if (!out_) {
      warnOnce("cannot open " + file_.string());
      out_.close();
      return;
    }
    // The file is opened for appending, so lines from earlier runs count towards the limit.
    const std::uintmax_t size = std::filesystem::file_size(file_, error);
    bytes_ = error ? 0 : size;
  }
  out_ << line << '\n';
  bytes_ += line.size() + 1;
  // Flushing before the check brings out errors that would otherwise stay hidden in the buffer.
  out_.flush();
  if (!out_) {
    warnOnce("cannot write " + file_.string());
    out_.close();  // reopened on the next event
  }
}

void DesktopAnalytics::warnOnce(const std::string& why) {
  if (warned_) return;
  warned_ = true;
  warnings_ << "warning: analytics events are not recorded: " << why << '\n';
}

void FakeAnalytics::event(std::string_view name, const AnalyticsParams& params) {
  // The name is copied out of the view, so the record outlives the caller's text.
  events_.push_back({std::string(name), params});
}

}  // namespace tg
