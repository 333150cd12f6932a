/*
 * Pins the sign and order rules of the matrices by pushing single points through them, and checks
 * separately which name a key code gets. The view test puts points at known distances ahead of,
 * right of and above a turned camera and reads those distances back.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "engine/platform/window/window.h"
#include "engine/render/mat4.h"

namespace tg {
namespace {

TEST(Mat4View, MirrorsTheGamesForwardIntoGlsLookDirection) {
  // A camera at (1, 2, 3) turned right by 90 degrees looks along +x in the game.
  Quat turn = Quat::euler(0, 90, 0);
  Mat4 v = Mat4::view({1, 2, 3}, turn);
  Vec3 ahead = v.transformPoint(Vec3{1, 2, 3} + turn.forward() * 5);
  EXPECT_NEAR(ahead.x, 0, 1e-5f);
  EXPECT_NEAR(ahead.z, -5, 1e-5f) << "GL looks down -z";
  Vec3 right = v.transformPoint(Vec3{1, 2, 3} + turn.right() * 2);
  EXPECT_NEAR(right.x, 2, 1e-5f) << "right stays right on screen";
  Vec3 up = v.transformPoint(Vec3{1, 4, 3});
  EXPECT_NEAR(up.y, 2, 1e-5f);
  // Projection and its inverse round-trip.
  Mat4 p = Mat4::perspective(60, 16.0f / 9, 0.3f, 100) * v;
  // This point is 3 units ahead of the camera, between the clip distances. The round trip needs
  // transformPoint to divide by w both ways, and the looser tolerance takes up the added rounding.
  Vec3 world{4, 1, 5};
  Vec3 back = p.inverse().transformPoint(p.transformPoint(world));
  EXPECT_NEAR(distance(back, world), 0, 1e-3f);
}

TEST(Mat4Trs, PlacesScalesAndTurns) {
  // Scale has to work before rotation: turned first, the point would have no x left to stretch and
  // would end at z -1.
  Mat4 m = Mat4::trs({1, 0, 0}, Quat::euler(0, 90, 0), {2, 1, 1});
  Vec3 p = m.transformPoint({1, 0, 0});  // scaled to 2, turned to -z, moved by +x
  EXPECT_NEAR(p.x, 1, 1e-5f);
  EXPECT_NEAR(p.z, -2, 1e-5f);
}

TEST(WindowKeys, GameNamesForKeys) {
  struct Case {
    int key;
    const char* name;
  };
  // Escape and Android's back key share one name, and a key the game has no name for gives an
  // empty string.
  for (Case c : {Case{SDLK_UP, "up"}, {SDLK_ESCAPE, "escape"}, {SDLK_AC_BACK, "escape"}, {SDLK_SPACE, "space"},
                 {SDLK_a, "a"}, {SDLK_z, "z"}, {SDLK_0, "0"}, {SDLK_9, "9"}, {SDLK_F11, "f11"}, {SDLK_F1, "f1"},
                 {SDLK_CAPSLOCK, ""}})
    EXPECT_EQ(keyNameFor(c.key), c.name);
}

}  // namespace
}  // namespace tg
