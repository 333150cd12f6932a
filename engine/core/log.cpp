/*
 * Hands each line to the sink if one is set, otherwise prints it to stderr, where the quiet flag
 * drops debug lines.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace tg {

void Log::write(LogLevel level, std::string_view text) {
  if (sink_) {
    sink_(level, text);
    return;
  }
  if (quiet_ && level == LogLevel::Debug) return;
  static constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
  std::fprintf(stderr, "[%s] %.*s\n", kNames[static_cast<int>(level)],
               static_cast<int>(text.size()), text.data());
}

}  // namespace tg
