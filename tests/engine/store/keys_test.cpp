/*
 * Compares the text of built store keys with literals, family by family. The rows cover one and
 * several digits, zero, negative numbers and the limits of int, so a change in piece order,
 * padding or sign shows up as a different string.
 */
#include "engine/store/keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace tg {
namespace {

TEST(StoreKeys, EachFamilyOrdersItsPiecesExactly) {
  struct Row {
    std::string built;
    std::string expected;
  };
  // Pieces are joined without a separator: 3 and 4 end as 34, and 10 and 0 as 100. A zero that is
  // passed is written out, while a number left off adds nothing, as in 5nitroamount. INT_MIN has
  // no positive counterpart in int, so its rows would catch a conversion that negates first.
  const std::vector<Row> rows = {
      {keys::bike(3, "chassiscolor", 1), "3chassiscolor1"},
      {keys::bike(12, "chassiscolor", 1), "12chassiscolor1"},
      {keys::bike(2, "parts", 3), "2parts3"},
      {keys::bike(12, "parts", 3), "12parts3"},
      {keys::bike(2, "partspaid", 3, 4), "2partspaid34"},
      {keys::bike(13, "partspaid", 10, 0), "13partspaid100"},
      {keys::bike(5, "nitroamount"), "5nitroamount"},
      {keys::bike(0, "exhaust"), "0exhaust"},
      {keys::mopo(3, "turbo"), "mopo3turbo"},
      {keys::mopo(12, "turbo"), "mopo12turbo"},
      {keys::mopo(12, "turbopaid"), "mopo12turbopaid"},
      {keys::mopo(0, "motor"), "mopo0motor"},
      {keys::numbered("unlocked", 3), "unlocked3"},
      {keys::numbered("achidone", 12), "achidone12"},
      {keys::numbered("hiddenfound", 4), "hiddenfound4"},
      {keys::numbered("paintmoporim", 5), "paintmoporim5"},
      {keys::numbered("unlocked", 0), "unlocked0"},
      {keys::sample(6969, "positionx", 12), "6969positionx12"},
      {keys::sample(6969, "rotationw", 0), "6969rotationw0"},
      {keys::sample(6969, "positiony", 4199), "6969positiony4199"},
      // Negatives keep their sign, nothing else is inserted.
      {keys::bike(-1, "chassiscolor", 2), "-1chassiscolor2"},
      {keys::bike(-3, "partspaid", -2, -7), "-3partspaid-2-7"},
      {keys::mopo(-14, "rpm"), "mopo-14rpm"},
      {keys::numbered("unlocked", -5), "unlocked-5"},
      {keys::sample(-6969, "positionz", -1), "-6969positionz-1"},
      {keys::numbered("x", INT_MIN), "x-2147483648"},
      {keys::numbered("x", INT_MAX), "x2147483647"},
      {keys::bike(INT_MIN, "w", INT_MIN, INT_MIN), "-2147483648w-2147483648-2147483648"},
      {keys::numbered("", 7), "7"},
  };
  // A failure prints both strings, which is enough to find the row.
  for (const Row& row : rows) EXPECT_EQ(row.built, row.expected);
}

}  // namespace
}  // namespace tg
