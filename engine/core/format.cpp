/*
 * Turns numbers into text by way of Decimal: toDecimal rounds the magnitude to a fixed number of
 * significant digits, then applyPattern or floatText lays them out. Pattern output is thus rounded
 * twice, to 7 or 15 significant digits first and to the pattern's decimals after. NaN and
 * infinities are answered before toDecimal, which can parse only finite values. rnd and
 * groupedNumber stand apart and use no Decimal.
 */
#include "engine/core/format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace tg {
namespace {

// Significant digits the runtime keeps before applying a pattern.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// |value| = 0.d1d2...dn * 10^pointPos, with digits already rounded to n significant
// digits. Zero has all-zero digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  int pointPos = 0;
};

// With 7 digits, 1234.5 prints as 1.234500e+03. Dropping the point leaves 1234500, and pointPos is
// 4, one more than the exponent, because Decimal puts the point before the first digit.
Decimal toDecimal(double v, int significant) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
  Decimal d;
  d.negative = std::signbit(v);
  const std::string_view text(buf);
  const auto e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits += c;
  }
  int exponent = 0;
  // from_chars accepts a leading '-' but not a '+', so the plus is stepped over.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  d.pointPos = exponent + 1;
  return d;
}

// Where the pattern's placeholders put forced and optional digits.
struct PatternLayout {
  int minIntDigits = 0;
  int minDecimals = 0;
  int maxDecimals = 0;
};

PatternLayout parsePattern(std::string_view pattern) {
  PatternLayout layout;
  bool seenPoint = false;
  bool seenZero = false;
  int placeholders = 0;
  for (char c : pattern) {
    if (c == '.') {
      if (seenPoint)
        throw std::invalid_argument("number pattern \"" + std::string(pattern) + "\" has two '.'");
      seenPoint = true;
      continue;
    }
    if (c != '0' && c != '#') {
      throw std::invalid_argument("number pattern \"" + std::string(pattern) +
                                  "\" may hold only '0', '#' and '.'");
    }
    ++placeholders;
    if (seenPoint) {
      ++layout.maxDecimals;
      // A '0' also forces the decimals before it: ".#0" needs two.
      if (c == '0') layout.minDecimals = layout.maxDecimals;
    } else {
      if (c == '0') seenZero = true;
      // After the first '0' a '#' counts as forced too, so "0#" asks for two whole digits.
      if (seenZero) ++layout.minIntDigits;
    }
  }
  if (placeholders == 0)
    throw std::invalid_argument("number pattern \"" + std::string(pattern) +
                                "\" has no digit placeholder");
  return layout;
}

// Adds one to a string of decimal digits; "999" becomes "1000", "" becomes "1".
void incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// Rounds half away from zero to the pattern's decimals and lays the digits out.
std::string applyPattern(const Decimal& d, const PatternLayout& layout) {
  // For 12.345 and "0.00", pointPos 2 plus 2 decimals keeps 1234; the next digit, 5, rounds it to
  // 1235, which splits into 12.35.
  const int keep = d.pointPos + layout.maxDecimals;  // digits of |v| * 10^maxDecimals
  const int count = static_cast<int>(d.digits.size());
  std::string scaled;
  char next = '0';
  if (keep > 0) {
    scaled = d.digits.substr(0, static_cast<std::size_t>(std::min(keep, count)));
    if (keep > count) scaled.append(static_cast<std::size_t>(keep - count), '0');
    if (keep < count) next = d.digits[static_cast<std::size_t>(keep)];
  } else if (keep == 0) {
    // No digit is kept, but the first one can still round up: 0.6 under "0" becomes 1. With a
    // negative keep the value is too small for that, and next stays '0'.
    next = d.digits[0];
  }
  if (next >= '5') incrementDigits(scaled);

  const auto decimals = static_cast<std::size_t>(layout.maxDecimals);
  // Pads so the split has enough characters: 0.05 under "0.00" keeps only "5", which becomes "05".
  if (scaled.size() < decimals) scaled.insert(0, decimals - scaled.size(), '0');
  std::string whole = scaled.substr(0, scaled.size() - decimals);
  std::string fraction = scaled.substr(scaled.size() - decimals);

  // Tested after rounding, so -0.4 under "0" gives "0" without a minus sign.
  const bool isZero = scaled.find_first_not_of('0') == std::string::npos;
  whole.erase(0, whole.find_first_not_of('0'));
  const auto minWhole = static_cast<std::size_t>(layout.minIntDigits);
  if (whole.size() < minWhole) whole.insert(0, minWhole - whole.size(), '0');
  const auto minFraction = static_cast<std::size_t>(layout.minDecimals);
  while (fraction.size() > minFraction && fraction.back() == '0') fraction.pop_back();

  std::string out;
  if (d.negative && !isZero) out += '-';
  out += whole;
  if (!fraction.empty()) out += '.' + fraction;
  return out;
}

// Text for the values that have no digits; empty when v is finite.
std::string nonFiniteText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  return {};
}

}  // namespace

// Rounds to the nearest int with ties going to the even one: 2.5 gives 2, 3.5 gives 4, -2.5 gives
// -2. NaN gives 0, and values beyond int are clamped first because casting them would be
// undefined.
int rnd(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return INT_MAX;
  if (v <= -2147483648.0f) return INT_MIN;
  float whole = std::floor(v);
  const float rest = v - whole;  // exact for floats
  if (rest > 0.5f || (rest == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) whole += 1.0f;
  return static_cast<int>(whole);
}

// The "#" pattern forces no digit, so a value that rounds to zero gives an empty string.
std::string formatWhole(float v) {
  const auto wide = static_cast<double>(v);
  if (!std::isfinite(wide)) return nonFiniteText(wide);
  return applyPattern(toDecimal(wide, kFloatDigits), parsePattern("#"));
}

// The pattern is parsed first, so a bad one throws even when v is NaN or infinite.
std::string formatPattern(double v, std::string_view pattern) {
  const PatternLayout layout = parsePattern(pattern);
  if (!std::isfinite(v)) return nonFiniteText(v);
  return applyPattern(toDecimal(v, kDoubleDigits), layout);
}

// Groups only 1000 to 99999999, as in "1 234 567"; negative and larger numbers come back plain.
std::string groupedNumber(long long v) {
  std::string digits = std::to_string(v);
  if (v < 1000 || v > 99'999'999) return digits;
  // Working from the right keeps the positions still to come valid after each insert.
  for (auto at = static_cast<long long>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), 1, ' ');
  }
  return digits;
}

std::string floatText(float v) {
  const auto wide = static_cast<double>(v);
  if (!std::isfinite(wide)) return nonFiniteText(wide);
  if (v == 0.0f) return "0";

  Decimal d = toDecimal(wide, kFloatDigits);
  // Zero has already returned, so a nonzero digit remains after trimming.
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  const int exponent = d.pointPos - 1;
  std::string out = d.negative ? "-" : "";

  // The exponent is read after rounding to 7 digits. 0.0001 and 1234567 print in full, while
  // 0.00001 becomes "1E-05" and 10000000 becomes "1E+07".
  if (exponent > -5 && exponent < kFloatDigits) {
    if (exponent < 0) {
      out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + d.digits;
      return out;
    }
    const auto whole = static_cast<std::size_t>(d.pointPos);
    // Restores the trimmed whole-number zeros: 1500 is held as "15" with pointPos 4.
    if (d.digits.size() <= whole) return out + d.digits + std::string(whole - d.digits.size(), '0');
    return out + d.digits.substr(0, whole) + '.' + d.digits.substr(whole);
  }

  out += d.digits[0];
  if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + tail;
}

}  // namespace tg
