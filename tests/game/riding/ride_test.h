#pragma once
// A riding test: the fixture scene with the bike started on chosen riding values, and the
// controls a player uses (pedal buttons, trick buttons, tilt).
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"
#include "riding_fixture.h"

namespace tg::testing {

struct RidingValues {
  int speed = 150, acc = 60, wheelie = 30, endo = 30, grip = 100;
};

struct RideTest : ::testing::Test, RidingFixture {
  BikeControl& bike() { return *scene().find("mopo")->get<BikeControl>(); }
  Object& mopo() { return *scene().find("mopo"); }
  Rigidbody& body() { return *bike().body(); }

  // Starts a free ride and waits until the controller has found its parts; `before` may
  // change the scene before its first physics step.
  void ride(RidingValues v = {}, const std::function<void(SaveStore&)>& more = {},
            const std::function<void()>& before = {}) {
    start([&](SaveStore& s) {
      s.setInt("maa", 999);
      s.setInt("arvospeed", v.speed);
      s.setInt("arvoacc", v.acc);
      s.setInt("arvowheelie", v.wheelie);
      s.setInt("arvoendo", v.endo);
      s.setInt("arvogrip", v.grip);
      if (more) more(s);
    });
    if (before) before();
    game->seconds(1.2);
  }
  // Positive leans back, as the tilt reader reports it.
  void tilt(float back) { game->input().setAcceleration({-back, 0, -1}); }
  Button& button(const char* name) { return *find(name)->get<Button>(); }
  void hold(const char* name) { button(name).pointerDown(); }
  void letGo(const char* name) { button(name).pointerUp(); }
  // Trick digits through the trick buttons "stunt0".."stunt4".
  void enter(const std::string& digits) {
    for (char d : digits) {
      std::string name = std::string("stunt") + d;
      button(name.c_str()).pointerDown();
      button(name.c_str()).pointerUp();
    }
  }
  // Rolls the bike along its heading at a display speed (3 x m/s).
  void roll(float displaySpeed) { body().setVelocity(mopo().forward() * (displaySpeed / 3.0f)); }
  void steps(long n) { game->frames(n); }
  float dt() { return game->ctx().time.deltaTime; }
  int storedCoins() { return game->store().getInt("coins"); }
  int popups(const char* name) {
    int n = 0;
    scene().forEachObject([&](Object* o) {
      if (o->name() == name && !o->destroyPending()) ++n;
    });
    return n;
  }
  std::string text(const char* name) { return find(name)->get<Text>()->text; }
};

}  // namespace tg::testing
