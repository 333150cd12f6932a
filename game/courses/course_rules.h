#pragma once
// The courses' rules as plain functions, so each table can be checked without a scene.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tg {

// Opacity a touched road box loses per physics step, by world style (`ishard`: 0 boxes,
// 1 rocks, 2 grass, 3+ as rocks), fade class (`level`) and parent state (2 = first touched
// with kind 3).
float boxFadeStep(int ishard, int level, int isparent);

// One pickup a parent box scatters: its template, the boost spot (1..4) and the offset from
// the spot's world position.
struct ScatteredPickup {
  std::string templ;
  int spot = 1;
  Vec3 offset;
  bool operator==(const ScatteredPickup&) const = default;
};

// What a parent box's first touch of `kind` (1..3) scatters for the draws a (spots 1 and 4),
// b (spot 2) and c (spot 3), each in 0..19.
std::vector<ScatteredPickup> scatterPlan(int kind, int a, int b, int c);

// The scenery piece dropped on a parent box, and how it is turned.
struct SceneryDrop {
  std::string templ;
  int child = 0;  // the box's child it stands on
  Vec3 euler;
};
SceneryDrop sceneryFor(int ishard, int kind, int s);

// A pickup's move per physics step in its own axes for a flight mode (1..3); zero otherwise.
Vec3 pickupFlight(int liikkuu);

// What touching a pickup does: the flight mode it takes and which sound plays.
enum class PickupSound { None, Own, Coin2, Coin3 };
struct PickupTouch {
  int liikkuu = 0;
  PickupSound sound = PickupSound::Own;
};
PickupTouch pickupTouch(int type, int r);

// The flip-book picture (1..4) a counter value shows with frame length L, 0 = no change.
int flipBookPicture(float mytime, int L);

// The hidden item's pop-up text.
std::string hiddenItemText(int found);

}  // namespace tg
