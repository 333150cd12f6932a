// The command line on arbitrary arguments (NUL-separated): options or UsageError.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/runner/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back().push_back(static_cast<char>(data[i]));
  }
  try {
    const tg::RunOptions o = tg::parseOptions(args);
    if (o.fps < 1 || (o.seconds && (!std::isfinite(*o.seconds) || *o.seconds < 0)) ||
        (o.frames && *o.frames < 1) || o.scene.index < -1)
      std::abort();  // a value the run cannot use got through
    for (const tg::StoreSeed& s : o.sets)
      if (s.kind == 'f' && !std::isfinite(s.floatValue)) std::abort();
  } catch (const tg::UsageError&) {
  }
  return 0;
}
