#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tg {

enum class LogLevel { Debug, Info, Warning, Error };

// The debug log. Lines go to stderr unless a sink is set (tests capture them).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  void write(LogLevel level, std::string_view text);
  void debug(std::string_view t) { write(LogLevel::Debug, t); }
  void info(std::string_view t) { write(LogLevel::Info, t); }
  void warning(std::string_view t) { write(LogLevel::Warning, t); }
  void error(std::string_view t) { write(LogLevel::Error, t); }
  void setSink(Sink s) { sink_ = std::move(s); }
  void setQuiet(bool q) { quiet_ = q; }

 private:
  Sink sink_;
  bool quiet_ = false;
};

}  // namespace tg
