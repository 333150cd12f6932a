#include "game/road/drag_rules.h"

#include <algorithm>

#include "engine/core/format.h"

namespace tg {

DragLamps dragWindowAt(float t) {
  // Lower bounds in double, upper in float, as the tree was tuned: each window holds two
  // consecutive steps of the float clock (just below 2.0 and just below 2.02).
  const double d = t;
  if (d > 1.99 && t < 2.02f) return DragLamps::Ready;
  if (d > 3.99 && t < 4.02f) return DragLamps::Set;
  if (d > 5.99 && t < 6.02f) return DragLamps::Go;
  if (d > 7.99 && t < 8.02f) return DragLamps::Clear;
  return DragLamps::None;
}

float storedDragBest(float stored) { return stored < 1 ? kNoDragTime : stored; }

std::string dragNumber(float seconds) { return formatPattern(seconds, "#.###"); }

std::string dragClockText(float sinceGo) { return dragNumber(sinceGo) + " S."; }

float shownReaction(float reaction) { return std::max(reaction, 0.01f); }

std::string dragResultText(float reaction, float lapTime, float bestBefore) {
  // "#.###" drops the zero before the point; the literal ending in "0" puts it back. A reaction
  // just under a second rounds to "1", which needs no zero in front.
  const std::string r = dragNumber(reaction);
  const bool underOne = reaction < 1 && r.starts_with('.');
  const std::string time = dragNumber(lapTime);
  if (bestBefore > lapTime)
    return "New record!\n5000" + std::string(underOne ? " coins\n\n Reaction: 0" : " coins\n\n Reaction: ") + r +
           "\n Time:" + time;
  return "Good run!\n5000" + std::string(underOne ? " coins\n\nReaction: 0" : " coins\n\n Reaction: ") + r +
         "\n Time:" + time + "\n\nRecord: " + floatText(bestBefore);
}

}  // namespace tg
