/*
 * Prints how the bike drops and settles on its wheels, first with the rider and then without; it
 * asserts nothing, so its result is the printed table.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"
#include "riding_fixture.h"

namespace tg {
namespace {
struct Explore : ::testing::Test, testing::RidingFixture {};
TEST_F(Explore, Settle) {
  for (int enabled = 0; enabled < 2; ++enabled) {
  start([](SaveStore& s) { s.setInt("maa", 999); s.setInt("arvospeed", 100); s.setInt("arvoacc", 60);
    s.setInt("arvowheelie", 40); s.setInt("arvoendo", 40); s.setInt("arvogrip", 100); });
  BikeControl& b = *scene().find("mopo")->get<BikeControl>();
  // With its control switched off, the bike moves by physics alone.
  b.setEnabled(false);
  // The second pass removes the rider, so the two tables can be compared.
  if (enabled) { scene().destroy(scene().find("Player")); }
  for (int i = 0; i < 100; ++i) {
    game->frames(1);
    if (i < 40) {
      Vec3 p = scene().find("mopo")->position();
      Vec3 v = b.body()->velocity();
      std::printf("%d %3d y %.3f vy %.3f vx %.3f grounded %d/%d comp %.3f\n", enabled, i, double(p.y), double(v.y), double(v.x),
        b.wheels[0].collider->isGrounded(), b.wheels[1].collider->isGrounded(), double(b.wheels[1].collider->sim().compression));
    }
  }
  }
}
}  // namespace
}  // namespace tg
