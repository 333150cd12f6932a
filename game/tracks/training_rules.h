#pragma once
// The trick drill's rules, free of any scene: which tricks are drawn, when a held trick counts,
// how the target clock runs out, and the texts it shows.
#include <string>
#include <string_view>

namespace tg::training {

// The world number the garage's training button writes; at 1000 or more the riding
// controller keeps the drill.
inline constexpr int kWorld = 2000;

inline constexpr float kTargetSeconds = 15;
inline constexpr double kWaitAfterMiss = 3;  // seconds to the next target after a fail or time-out
inline constexpr double kWaitAfterHit = 2;
inline constexpr double kLinkDelay = 1;  // the bike is looked up one second after the start
inline constexpr float kStep = 0.02f;    // the clock runs down by one physics step
inline constexpr int kHeldSteps = 90;    // a trick held past this many physics steps is judged
inline constexpr int kEasyTargets = 4;   // drawn from the easy four while fewer hits in a row
inline constexpr int kTricks = 9;
inline constexpr int kPraises = 5;

enum class Verdict { None, Hit, Wrong };

// What a frame makes of the bike's trick. Only a trick still being posed is judged: one that
// was cut short by landing keeps its hold count, and that count must not score a target shown
// after it.
Verdict judgeTrick(int target, int trick, int heldSteps, bool posing);

// How many tricks the next draw picks from (draws are uniform in 0 .. this - 1).
int drawRange(int hitsInARow);
// The target a draw gives: the four easy tricks (0, 6, 8, 2) until four hits in a row, then
// the trick of that number.
int targetForDraw(int hitsInARow, int draw);

// One physics step of the target clock; true once the time is up.
bool clockStep(float& secondsLeft);

std::string_view trickName(int trick);  // "" outside 0..8
std::string targetText(int trick);      // "Target: Superman"
std::string_view praiseText(int draw);  // one of five, by a draw in 0..4
std::string timeLeftText(float secondsLeft);  // "Time left: 12"
// The trick's buttons by their captions (which count from 1), "5 4 1 2 3"; "" for none.
std::string buttonCaptions(int trick);

}  // namespace tg::training
