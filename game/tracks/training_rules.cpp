/*
 * Turns plain numbers into the drill's decisions and texts and keeps no state: the streak, the
 * clock and the random draw belong to the caller. drawRange() and targetForDraw() have to be given
 * the same streak, since both use it to choose between the easy table and the full trick list.
 */
#include "game/tracks/training_rules.h"

#include <array>

#include "engine/core/format.h"
#include "game/riding/bike_rules.h"

namespace tg::training {

namespace {
constexpr std::array<int, kEasyTargets> kEasy = {0, 6, 8, 2};
constexpr std::array<std::string_view, kTricks> kNames = {
    "Legs wide open", "Hand up",        "Superman",        "Legs on bar", "One knee",
    "Sit on knees",   "Back foot rest", "Passenger stand", "Flamingo"};
constexpr std::array<std::string_view, kPraises> kPraise = {"Good!", "Nice!", "Yea!", "Cool!", "Wow!"};

template <class T, size_t N>
const T& pick(const std::array<T, N>& from, int i) {
  // An index outside the array falls back to entry 0.
  return from[i >= 0 && static_cast<size_t>(i) < N ? static_cast<size_t>(i) : 0];
}
}  // namespace

Verdict judgeTrick(int target, int trick, int heldSteps, bool posing) {
  // The hold must pass the limit: 90 steps give None, 91 are judged.
  if (!posing || heldSteps <= kHeldSteps) return Verdict::None;
  return trick == target ? Verdict::Hit : Verdict::Wrong;
}

// Streaks 0 to 3 draw from four tricks, 4 and up from nine.
int drawRange(int hitsInARow) { return hitsInARow <= kEasyTargets - 1 ? kEasyTargets : kTricks; }

int targetForDraw(int hitsInARow, int draw) {
  if (drawRange(hitsInARow) == kEasyTargets) return pick(kEasy, draw);
  return draw >= 0 && draw < kTricks ? draw : 0;
}

bool clockStep(float& secondsLeft) {
  secondsLeft -= kStep;
  // Exactly zero still counts as time left.
  return secondsLeft < 0;
}

std::string_view trickName(int trick) { return trick >= 0 && trick < kTricks ? pick(kNames, trick) : ""; }

std::string targetText(int trick) { return "Target: " + std::string(trickName(trick)); }

std::string_view praiseText(int draw) { return pick(kPraise, draw); }

std::string timeLeftText(float secondsLeft) { return "Time left: " + formatPattern(secondsLeft, "0"); }

std::string buttonCaptions(int trick) {
  const TrickSequence* t = trickSequence(trick);
  if (!t) return "";
  std::string out;
  for (char digit : t->digits) {
    if (!out.empty()) out += ' ';
    // Shifts the character by one, so digits 43012 read "5 4 1 2 3".
    out += static_cast<char>(digit + 1);
  }
  return out;
}

}  // namespace tg::training
