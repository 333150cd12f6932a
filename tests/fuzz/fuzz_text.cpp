// The text helpers: number formats, colours, web addresses and template paths. The
// first byte picks the helper, the rest is its input.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/content/codec.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"
#include "engine/platform/services/web_address.h"

namespace {

// Copies the next bytes of the input into a T and drops them from rest. Short input is allowed: 3
// bytes for an 8-byte double fill its first 3 and leave the others zero. Any bit pattern can
// result, NaN and infinity included, and T must be trivially copyable.
template <class T>
T takeNumber(std::string_view& rest) {
  T value{};
  const std::size_t n = rest.size() < sizeof value ? rest.size() : sizeof value;
  std::memcpy(&value, rest.data(), n);
  rest.remove_prefix(n);
  return value;
}

void templatePath(std::string_view path) {
  static const tg::TypeRegistry registry;
  static const tg::Resources resources("/content", registry);
  const std::filesystem::path file = resources.templateFile(path);
  // An empty result is how a path is refused, which is a valid outcome.
  if (file.empty()) return;
  // An accepted path must stay inside the content folder.
  const std::string text = file.lexically_normal().string();
  // Searching backwards from position 0 makes this a prefix test. Normalising first matters:
  // "/content/resources/../x" would pass as written but becomes "/content/x" and aborts.
  if (text.rfind("/content/resources/", 0) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The selector byte must exist before data[0] is read.
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 8) {
    case 0: {
      const double v = takeNumber<double>(rest);
      try {
        tg::formatPattern(v, rest);
      } catch (const std::invalid_argument&) {
      }
      break;
    }
    case 1:
      tg::formatWhole(takeNumber<float>(rest));
      break;
    case 2:
      tg::floatText(takeNumber<float>(rest));
      break;
    case 3:
      tg::groupedNumber(takeNumber<long long>(rest));
      break;
    case 4:
      tg::rnd(takeNumber<float>(rest));
      break;
    case 5: {
      tg::Color color;
      // Parsing without exceptions turns malformed text into a discarded value, which is skipped.
      const tg::Json j = tg::Json::parse(rest, nullptr, false);
      if (!j.is_discarded()) tg::colorFromJson(j, color);
      break;
    }
    case 6:
      tg::isWebAddress(rest);
      break;
    default:
      templatePath(rest);
      break;
  }
  return 0;
}
