/*
 * Runs the number-to-text and rounding functions through tables of inputs and expected results,
 * chosen at the boundaries: halves, carries into a new digit, signed zero, range limits, NaN and
 * infinity. Two rounding rules stand side by side: rnd takes a half to the even neighbour, while
 * formatWhole and formatPattern take it away from zero. The row loops use EXPECT, so a failing row
 * is reported and the later ones still run.
 */
#include "engine/core/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace tg {
namespace {

constexpr float floatNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float floatInf = std::numeric_limits<float>::infinity();

TEST(Format, RndRoundsHalvesToEvenAndSaturates) {
  struct Row {
    float in;
    int out;
  };
  // The half is judged exactly: 0.49999997 gives 0, although adding 0.5 to it in float arithmetic
  // already rounds up to 1. 2147483520 is the largest float below 2^31 and converts unchanged;
  // 2147483648 is one above INT_MAX and saturates. NaN has no nearest integer and is pinned to 0.
  const std::vector<Row> rows = {
      {0.0f, 0},
      {-0.0f, 0},
      {0.5f, 0},
      {1.5f, 2},
      {2.5f, 2},
      {3.5f, 4},
      {-0.5f, 0},
      {-1.5f, -2},
      {-2.5f, -2},
      {0.49999997f, 0},
      {0.50000006f, 1},
      {2.4f, 2},
      {2.6f, 3},
      {-2.6f, -3},
      {999.5f, 1000},
      {1000.5f, 1000},
      {8388607.5f, 8388608},
      {16777216.0f, 16777216},
      {2147483520.0f, 2147483520},
      {2147483648.0f, INT_MAX},
      {1e20f, INT_MAX},
      {-2147483648.0f, INT_MIN},
      {-1e20f, INT_MIN},
      {floatInf, INT_MAX},
      {-floatInf, INT_MIN},
      {floatNaN, 0},
  };
  for (const Row& row : rows) EXPECT_EQ(rnd(row.in), row.out) << "rnd(" << row.in << ")";
}

TEST(Format, WholeRoundsHalvesAwayAndHidesZero) {
  struct Row {
    float in;
    std::string out;
  };
  // Text is empty when the rounded value is zero, so 0.49 disappears while 0.5 becomes 1. The
  // seven-digit step also shows in large values: 123456789 is held as the float 123456792, is cut
  // to 1234568 and filled up with two zeros, giving 123456800.
  const std::vector<Row> rows = {
      {0.0f, ""},
      {-0.0f, ""},
      {0.3f, ""},
      {-0.3f, ""},
      {0.49f, ""},
      {0.5f, "1"},
      {-0.5f, "-1"},
      {1.5f, "2"},
      {2.5f, "3"},
      {-2.5f, "-3"},
      {2.4f, "2"},
      {12.0f, "12"},
      {999.0f, "999"},
      {1000.0f, "1000"},
      {1234.5f, "1235"},
      // Taken at 7 significant digits first: these read as 2.5 and 1234568.
      {2.4999998f, "3"},
      {1234567.5f, "1234568"},
      {99999999.0f, "100000000"},
      {123456789.0f, "123456800"},
      {floatNaN, "NaN"},
      {floatInf, "Infinity"},
      {-floatInf, "-Infinity"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(formatWhole(row.in), row.out) << "formatWhole(" << row.in << ")";
}

TEST(Format, PatternPlacesForcedAndOptionalDigits) {
  struct Row {
    double in;
    const char* pattern;
    std::string out;
  };
  // A # place is written when it has something to show, a 0 place is forced: 0.5 under "#.#" is
  // ".5", 3 under "0.0" is "3.0". The sign is settled after rounding, so -0.04 under "0.0" loses
  // its minus and -0.05 becomes "-0.1". A carry may add a digit the pattern does not list, as
  // 99.96 becoming "100.0" does.
  const std::vector<Row> rows = {
      {0.0, "#", ""},
      {-0.4, "#", ""},
      {2.5, "#", "3"},
      {-2.5, "#", "-3"},
      {1234567.0, "#", "1234567"},
      {0.0, "#.###", ""},
      {12.3456, "#.###", "12.346"},
      {12.3, "#.###", "12.3"},
      {12.0, "#.###", "12"},
      {0.0004, "#.###", ""},
      {0.0005, "#.###", ".001"},
      {-0.0004, "#.###", ""},
      {0.5, "#.#", ".5"},
      {-0.5, "#.#", "-.5"},
      {-1.25, "#.#", "-1.3"},
      {1.25, "#.#", "1.3"},
      {0.94, "#.#", ".9"},
      // Taken at 15 significant digits: the stored doubles of 0.95 and 1.005 lie just
      // below the half, but round as the numbers written.
      {0.95, "#.#", "1"},
      {9.96, "#.#", "10"},
      {-0.04, "#.#", ""},
      {1.005, "#.##", "1.01"},
      {3.10, "#.##", "3.1"},
      {0.125, "#.##", ".13"},
      {3.0, "0.0", "3.0"},
      {0.0, "0.0", "0.0"},
      {-0.04, "0.0", "0.0"},
      {-0.05, "0.0", "-0.1"},
      {0.25, "0.0", "0.3"},
      {99.96, "0.0", "100.0"},
      {2.0, "0.00", "2.00"},
      {2.345, "0.00", "2.35"},
      {-2.345, "0.00", "-2.35"},
      {0.0, "0", "0"},
      {0.4, "0", "0"},
      {0.5, "0", "1"},
      {-0.5, "0", "-1"},
      {123.0, "0", "123"},
      {0.0, "00", "00"},
      {5.0, "00", "05"},
      {123.0, "00", "123"},
      {1e20, "#", "100000000000000000000"},
      {std::nan(""), "0.0", "NaN"},
      {-std::numeric_limits<double>::infinity(), "#", "-Infinity"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(formatPattern(row.in, row.pattern), row.out)
        << row.in << " with \"" << row.pattern << '"';
  }
}

TEST(Format, PatternRejectsUnknownCharacters) {
  // An empty pattern and a lone point offer no digit place, and a second point is ambiguous, so
  // these throw just as foreign characters do. A bad pattern never falls back to some default
  // text.
  for (const char* bad : {"", ".", "#.#.#", "#,##", "0%", "abc"}) {
    EXPECT_THROW(formatPattern(1.0, bad), std::invalid_argument) << '"' << bad << '"';
  }
}

TEST(Format, GroupedNumberSpacesOnlyInsideItsRange) {
  struct Row {
    long long in;
    std::string out;
  };
  // Spaces appear from 1000 up to 99999999; 100000000 and negative numbers are written without
  // them. LLONG_MIN has no positive counterpart in long long, so code that negated it to get at
  // the digits would overflow.
  const std::vector<Row> rows = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1 000"},
      {1234, "1 234"},
      {12345, "12 345"},
      {123456, "123 456"},
      {1234567, "1 234 567"},
      {12345678, "12 345 678"},
      {99999999, "99 999 999"},
      {100000000, "100000000"},
      {1234567890123LL, "1234567890123"},
      {-1, "-1"},
      {-1234, "-1234"},
      {LLONG_MIN, "-9223372036854775808"},
  };
  for (const Row& row : rows) EXPECT_EQ(groupedNumber(row.in), row.out) << row.in;
}

TEST(Format, FloatTextIsShortestOfSevenDigits) {
  struct Row {
    float in;
    std::string out;
  };
  // Seven significant digits are kept and trailing zeros dropped. Exponent form begins below
  // 0.0001 and at eight digits before the point: 9999999 stays plain, 12345678 becomes
  // 1.234568E+07. The exponent carries a sign and at least two digits. The largest float is about
  // 3.40282347E+38, so its seventh digit stays 3.
  const std::vector<Row> rows = {
      {666.0f, "666"},
      {9.8765f, "9.8765"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {-2.5f, "-2.5"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {100.0f, "100"},
      {0.0001f, "0.0001"},
      {0.00012345f, "0.00012345"},
      {1e-5f, "1E-05"},
      {-1.5e-7f, "-1.5E-07"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      {12345678.0f, "1.234568E+07"},
      {1e8f, "1E+08"},
      {3.4028235e38f, "3.402823E+38"},
      {123.456f, "123.456"},
      {floatNaN, "NaN"},
      {-floatInf, "-Infinity"},
  };
  for (const Row& row : rows) EXPECT_EQ(floatText(row.in), row.out) << row.in;
}

}  // namespace
}  // namespace tg
