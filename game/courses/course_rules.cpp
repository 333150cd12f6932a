/*
 * Turns box states, random draws and counters into fade steps, spawn plans, flight moves and
 * picture numbers. The functions keep no state and draw nothing at random themselves; the draws
 * come in as arguments. The modes 1 to 3 that pickupTouch returns are those for which pickupFlight
 * gives a move.
 */
#include "game/courses/course_rules.h"

namespace tg {

float boxFadeStep(int ishard, int level, int isparent) {
  if (ishard == 0) return level <= 0 ? 0.01f : level == 1 ? 0.02f : 0.03f;
  // Rocks and grass share their faster classes; a parent first touched hard fades slower.
  const float upper = level <= 0 ? -1.0f : level == 1 ? 0.005f : isparent == 2 ? 0.005f : 0.009f;
  if (upper >= 0) return upper;
  // In the slowest class grass loses nothing, so a touched grass box keeps its opacity; the others
  // lose 0.002 a step, about 500 steps from full opacity.
  return ishard == 2 ? 0.0f : 0.002f;
}

namespace {

// A row of three coins along z and a nitro beside it, the plan for a draw of 3 or more.
void coinRow(std::vector<ScatteredPickup>& out, int spot) {
  for (float z : {0.0f, 2.0f, -2.0f}) out.push_back({"boost0", spot, {0, 0.3f, z}});
}

void spotByDraw(std::vector<ScatteredPickup>& out, int spot, int draw) {
  if (draw == 0) {
    out.push_back({"boost2", spot, {0, 0.3f, 0}});
  } else if (draw <= 2) {
    out.push_back({"boost1", spot, {0, 0.3f, 0}});
  } else {
    coinRow(out, spot);
    out.push_back({"boost1", spot, {2, 0.3f, -2}});
  }
}

}  // namespace

// `kind` matters only when `a` is 1 or 2. For example, a 0, b 1 and c 5 give 1 + 1 + 4 = 6
// pickups, and three draws of 3 or more give 16.
std::vector<ScatteredPickup> scatterPlan(int kind, int a, int b, int c) {
  std::vector<ScatteredPickup> out;
  if (a == 0) {
    out.push_back({"boost2", 1, {0, 0.3f, 0}});
  } else if (a <= 2) {
    out.push_back({"boost1", 1, {0, 0.3f, 0}});
    if (kind == 3) out.push_back({"boost1", 4, {0, 0.3f, 0}});
  } else {
    coinRow(out, 1);
    coinRow(out, 4);
    out.push_back({"boost1", 1, {2, 0.3f, -2}});
    out.push_back({"boost1", 4, {2, 0.3f, -2}});
  }
  spotByDraw(out, 2, b);
  spotByDraw(out, 3, c);
  return out;
}

SceneryDrop sceneryFor(int ishard, int kind, int s) {
  const int k = kind < 1 ? 1 : kind > 3 ? 3 : kind;
  if (ishard == 0) return {k == 1 ? "box" : k == 2 ? "box2" : "box3", s, {0, 0, 0}};
  if (ishard == 1) return {"kivia1", 0, {-90, 0, -261.973f}};
  return {k == 1 ? "nurmikko" : k == 2 ? "nurmikko2" : "nurmikko3", 0, {0, 90, 0}};
}

Vec3 pickupFlight(int liikkuu) {
  switch (liikkuu) {
    case 1: return {0.1f, 0.1f, 0.1f};
    case 2: return {-0.1f, 0.1f, 0.1f};
    case 3: return {0.1f, 0.1f, -0.1f};
    default: return {};
  }
}

PickupTouch pickupTouch(int type, int r) {
  if (type == 1) return {r == 0 ? 1 : 2, PickupSound::Own};
  if (type >= 2) return {1, PickupSound::Own};
  if (type == 0) {
    if (r == 0) return {1, PickupSound::Coin2};
    if (r == 1) return {2, PickupSound::Own};
    return {3, PickupSound::Coin3};
  }
  return {0, PickupSound::None};
}

// Tested from the longest time down, so the first match wins. With L 2 the picture is 2 above 2, 4
// above 4, 3 above 6, 2 again above 8 and 1 above 32.
int flipBookPicture(float mytime, int L) {
  const float l = static_cast<float>(L);
  if (mytime > 16 * l) return 1;
  if (mytime > 4 * l) return 2;
  if (mytime > 3 * l) return 3;
  if (mytime > 2 * l) return 4;
  if (mytime > l) return 2;
  return 0;
}

std::string hiddenItemText(int found) { return "Hidden item!  " + std::to_string(found) + "/10"; }

}  // namespace tg
