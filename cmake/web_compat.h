#pragma once
// Pieces of the C++20 library that Emscripten 3.1.6's libc++ lacks, filled in for the web
// build only (forced in with -include; the desktop build never sees this file).
#include <version>
#include <cstring>
#include <type_traits>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

// No floating-point from_chars: parsed with strtod, which reads the "C" locale only here.
// Like from_chars it takes no leading blanks or '+'.
namespace tg::web_compat {
template <class T>
std::from_chars_result parseFloating(const char* first, const char* last, T& value) {
  if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n')
    return {first, std::errc::invalid_argument};
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = static_cast<T>(v);
  return {stop, std::errc()};
}
}  // namespace tg::web_compat

namespace std {
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return tg::web_compat::parseFloating(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return tg::web_compat::parseFloating(first, last, value);
}
}  // namespace std
