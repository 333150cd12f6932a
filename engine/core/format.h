#pragma once

// Number rounding and number-to-text rules shared by prices, payouts, stats and every
// number the game shows. They follow the phone runtime the game was tuned on, so that
// a payout or a label comes out the same digit for digit.

#include <string>
#include <string_view>

namespace tg {

// Nearest integer in single precision, exact halves to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2). NaN gives 0; values beyond the int
// range give INT_MIN / INT_MAX.
int rnd(float v);

// The whole-number pattern "#": halves away from zero (2.5 -> "3", -2.5 -> "-3"),
// and a value that rounds to 0 gives an empty string. The float is first taken at
// its 7 significant decimal digits, as the runtime does, so 2.4999998f (shown as
// 2.5 everywhere else) prints "3".
std::string formatWhole(float v);

// Custom numeric patterns made of '0' (forced digit), '#' (optional digit) and at
// most one '.', e.g. "#", "#.#", "#.##", "#.###", "0", "00", "0.0", "0.00".
// - the value is taken at 15 significant digits, then rounded half away from zero
//   to as many decimals as the pattern has placeholders after the '.';
// - decimals up to the last '0' after the '.' are always printed, later ones only
//   when non-zero; no '.' is printed when no decimal remains;
// - every integer digit is printed; the integer part is padded with zeros to the
//   number of placeholders from the first '0' before the '.' (so 0.5 with "#.#"
//   gives ".5" and 0 with "#" gives "");
// - a negative value that rounds to zero prints without '-'.
// NaN and infinities print "NaN", "Infinity", "-Infinity".
// Throws std::invalid_argument for any other character or a second '.'.
std::string formatPattern(double v, std::string_view pattern);

// Coin amounts: 1 000 .. 99 999 999 get a single ASCII space between groups of three
// digits counted from the right ("1 234", "12 345 678"); smaller values, negatives
// and 100 000 000 or more are plain digits.
std::string groupedNumber(long long v);

// The default text of a float: rounded to 7 significant digits, trailing zeros and
// a trailing '.' dropped. Fixed notation is used when the decimal exponent of that
// rounded value is between -5 and 7 (exclusive), otherwise exponent notation with a
// sign and at least two exponent digits: 1e-5 -> "1E-05", 12345678 -> "1.234568E+07",
// 1e8 -> "1E+08", 1234567 -> "1234567", 0.0001 -> "0.0001". Negative zero prints "0";
// NaN and infinities print "NaN", "Infinity", "-Infinity".
std::string floatText(float v);

}  // namespace tg
