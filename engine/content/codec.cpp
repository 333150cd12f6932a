/*
 * Converts JSON values into integers, floats, colours and template references, refusing those that
 * do not fit. Problems are reported through LoadContext::fail, which must not return: the code
 * after a failed check relies on the check having passed. colorFromJson is the exception,
 * answering with a bool so that it can be used without a LoadContext; Codec<Color>::read turns its
 * false into a failure.
 */
#include "engine/content/codec.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/content/resources.h"

namespace tg {

std::string jsonTypeName(const Json& j) { return j.type_name(); }

int intFromJson(const Json& j, LoadContext& c) {
  constexpr auto lo = std::numeric_limits<int>::min();
  constexpr auto hi = std::numeric_limits<int>::max();
  // Unsigned values come first because they also pass is_number_integer: 18446744073709551615 read
  // as a signed 64-bit number would turn into -1 and slip through the range check.
  if (j.is_number_unsigned()) {
    if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) c.fail("integer out of range: " + j.dump());
    return static_cast<int>(j.get<std::uint64_t>());
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v < lo || v > hi) c.fail("integer out of range: " + j.dump());
    return static_cast<int>(v);
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // Range first: converting an out-of-range double to int is undefined.
    if (!(d >= lo && d <= hi)) c.fail("integer out of range: " + j.dump());
    // Whole floats such as 3.0 are accepted, while 3.5 is refused rather than rounded.
    if (d != std::trunc(d)) c.fail("expected an integer, found " + j.dump());
    return static_cast<int>(d);
  }
  c.fail("expected an integer, found " + jsonTypeName(j));
}

float floatFromJson(const Json& j, LoadContext& c) {
  if (!j.is_number()) c.fail("expected a number, found " + jsonTypeName(j));
  const double d = j.get<double>();
  constexpr double hi = std::numeric_limits<float>::max();
  // The range is checked before narrowing to float. Writing it as a negated "within range" also
  // rejects NaN, for which both comparisons are false.
  if (!(d >= -hi && d <= hi)) c.fail("number out of range for a float: " + j.dump());
  return static_cast<float>(d);
}

std::string refPath(const Object* o) { return o ? o->path() : std::string(); }

// Turns two hex digits into 0 to 1: "80" is 128, giving about 0.502. The caller has already
// checked the digits, so strtol has valid input.
static float hexByte(const std::string& s, size_t at) {
  return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
}

// The output is assigned after all checks pass, so a false result leaves it unchanged. Alpha
// defaults to 1 in both forms.
bool colorFromJson(const Json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      return false;
    out = {hexByte(s, 1), hexByte(s, 3), hexByte(s, 5), s.size() == 9 ? hexByte(s, 7) : 1.0f};
    return true;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  // Array components may lie outside 0 to 1; they need only be numbers that a float can hold.
  for (const Json& e : j)
    if (!e.is_number() ||
        !(std::fabs(e.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max())))
      return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
         j.size() == 4 ? j[3].get<float>() : 1.0f};
  return true;
}

void Codec<Color>::read(const Json& j, Color& v, LoadContext& c) {
  if (!colorFromJson(j, v))
    c.fail("expected a colour [r, g, b, a], \"#rrggbb\" or \"#rrggbbaa\", found " + j.dump());
}

void Codec<TemplateRef>::read(const Json& j, TemplateRef& v, LoadContext& c) {
  // Null clears the reference, replacing any path it held before.
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) c.fail("expected a template path, found " + jsonTypeName(j));
  v.path = j.get<std::string>();
  // Existence is tested when the context asks for it and has resources; an empty path skips the
  // test.
  if (c.checkTemplates && c.resources && !v.path.empty() && !c.resources->templateExists(v.path))
    c.fail("no template \"" + v.path + "\"");
}

}  // namespace tg
