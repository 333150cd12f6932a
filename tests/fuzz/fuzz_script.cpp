// The script reader on arbitrary text: it returns commands or throws ScriptError.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/runner/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    for (const tg::ScriptCommand& command : tg::parseScript(text, "fuzz.txt")) {
      // Every accepted time must be one a run can reach.
      if (!std::isfinite(command.at) || command.at < 0) std::abort();
    }
  } catch (const tg::ScriptError&) {
  }
  return 0;
}
