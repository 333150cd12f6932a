#pragma once
// The drag strip's start tree and result texts as plain rules, so the windows and the formats
// can be checked without a scene.
#include <string>

namespace tg {

// What the start tree does on a physics step whose new clock value is t.
enum class DragLamps { None, Ready, Set, Go, Clear };
DragLamps dragWindowAt(float t);

// The clock adds this float each physics step, never the measured step.
inline constexpr float kDragStep = 0.02f;
// Clock value of "Go!"; times and reactions count from it.
inline constexpr float kDragGo = 6.0f;
// A stored best below this is no record; the garage seeds this value for "no time yet".
inline constexpr float kNoDragTime = 666.0f;
inline constexpr int kDragReward = 5000;

// A best time as loaded: absent or below one second means none yet.
float storedDragBest(float stored);
// "#.###": at most three decimals, no leading zero, "" for a value that rounds to 0.
std::string dragNumber(float seconds);
// The running time display: the seconds since "Go!" followed by " S.".
std::string dragClockText(float sinceGo);
// The reaction as kept for the message: at least 0.01 s.
float shownReaction(float reaction);
// The finish panel's text; a record only when the best so far is strictly slower.
std::string dragResultText(float reaction, float lapTime, float bestBefore);

}  // namespace tg
