// The road after the world piece, on the shipped content: whichever piece the spawner lays
// down, the leapfrogging road pieces that follow it keep a street under the rider for kilometres,
// and the hand-over from the piece's road to them rides at speed without a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../support/bike_cards.h"
#include "app/runner/game_runtime.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/render_components.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"

namespace tg {
namespace {

// Every world piece's road has ended by here (metres past the spawn point).
constexpr float kPastEveryPiece = 720;
constexpr float kStep = 25;
// The hand-over is crossed at this reading of the bike's speed (72 km/h).
constexpr float kRideSpeed = 60;

struct World {
  int maa;
  const char* ground;  // the piece's ground material tells which piece it is
};

// A seed whose first draw picks the piece the fixed worlds never use (index 1, "endless2").
uint64_t seedDrawingDesert() {
  for (uint64_t s = 1;; ++s) {
    Random r(s);
    if (r.range(0, 6) == 1) return s;
  }
}

bool isRoadTag(const std::string& tag) {
  return tag == "Street" || tag == "Dirt" || tag == "Grass" || tag == "Sand";
}

bool inside(const Object* o, const Object* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

class RoadLoop : public ::testing::Test {
 protected:
  void start(const World& w, int mopo) {
    auto store = SaveStore::inMemory();
    store->setInt("maa", w.maa);
    store->setInt("mopo", mopo);
    testing::storeCard(*store, mopo);
    game_ = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
    game_->ctx().log.setSink([](LogLevel, std::string_view) {});
    if (w.maa > 6) game_->ctx().random.setSeed(seedDrawingDesert());
    game_->engine().loadNow({1, {}});
    game_->seconds(0.6);  // the road markers find the bike after 0.4 s
    Object* piece = scene().find("endless");
    ASSERT_NE(piece, nullptr);
    auto* mesh = piece->findChild("course/ground")->get<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->material()->name, w.ground) << "the spawner laid another piece";
    bike_ = scene().find("mopo");
    ASSERT_NE(bike_, nullptr);
    spawn_ = scene().find("spawnplace")->position();
    road_ = spawn_.y - 0.1f;
  }
  Scene& scene() { return game_->scene(); }
  PhysicsWorld& world() { return *PhysicsWorld::find(scene()); }
  WheelCollider* wheel(const char* name) {
    Object* o = scene().find(name);
    return o ? o->get<WheelCollider>() : nullptr;
  }

  // What is under x on the bike's line; tag "" for nothing within 60 m.
  RaycastHit under(float x) {
    RaycastHit hit;
    if (!world().raycast({x, road_ + 20, spawn_.z}, Vec3{0, -1, 0}, 60, hit)) hit.tag.clear();
    return hit;
  }

  // Puts the bike upright on the road at x, rolling forward at the given speed.
  void teleport(float x, float y, float speed) {
    bike_->setPosition({x, y + 0.1f, spawn_.z});
    bike_->setEulerAngles({0, 90, 0});
    auto* body = bike_->get<Rigidbody>();
    body->setVelocity({speed, 0, 0});
    body->setAngularVelocity({});
    for (const char* name : {"WheelFrontWheelCollider", "WheelBackWheelCollider"})
      if (WheelCollider* w = wheel(name)) w->setAngularVelocity(speed / w->radius);
  }

  // First x past the piece's last metres where the road under the line no longer belongs to it.
  float joinX() {
    const Object* piece = scene().find("endless");
    for (float x = spawn_.x + 600; x < spawn_.x + kPastEveryPiece; x += 0.25f) {
      RaycastHit hit = under(x);
      if (isRoadTag(hit.tag) && !inside(hit.object.get(), piece)) return x;
    }
    ADD_FAILURE() << "the piece's road never hands over";
    return spawn_.x + kPastEveryPiece;
  }

  std::unique_ptr<GameRuntime> game_;
  Object* bike_ = nullptr;
  Vec3 spawn_;
  float road_ = 0;
};

const World kWorlds[] = {{1, "ground_grass"},  {2, "ground_yard"},  {3, "ground_city"},  {4, "ground_forest"},
                         {5, "ground_beach"},  {6, "ground_city"},  {7, "ground_desert"}};

// The bike hops along the line 25 m a frame for 3 km; the pieces behind it must have jumped
// ahead, so under it and 800 m in front there is always road, a street at road height once the
// piece is behind.
TEST_F(RoadLoop, EveryPieceIsFollowedByStreetForKilometres) {
  for (const World& w : kWorlds) {
    SCOPED_TRACE("maa " + std::to_string(w.maa));
    start(w, 0);
    if (HasFatalFailure()) return;
    const float join = joinX();
    EXPECT_NEAR(under(join - 1).point.y, road_, 0.01f) << "the piece ends flat at its start height";
    EXPECT_NEAR(under(join + 1).point.y, road_ - 0.02f, 0.01f) << "the street goes on a hair lower";
    float lowest = road_, highest = road_;
    for (float ahead = 10; ahead <= 3000; ahead += kStep) {
      for (float look : {ahead, ahead + 800}) {
        RaycastHit hit = under(spawn_.x + look);
        ASSERT_TRUE(isRoadTag(hit.tag)) << "no road at +" << look << " m with the bike at +" << ahead
                                        << " (\"" << hit.tag << "\")";
        if (look < kPastEveryPiece) continue;
        EXPECT_EQ(hit.tag, "Street") << "at +" << look;
        lowest = std::min(lowest, hit.point.y);
        highest = std::max(highest, hit.point.y);
      }
      RaycastHit here = under(spawn_.x + ahead);
      teleport(spawn_.x + ahead, here.point.y, 0);
      game_->frames(1);
    }
    EXPECT_GT(lowest, road_ - 0.05f) << "the street beyond runs below the start";
    EXPECT_LT(highest, road_ + 0.01f) << "the street beyond rises above the start";
  }
}

// Bike 1 with the throttle open reaches speed on the street, then is put 50 m before the
// hand-over as it goes: it rides on 100 m past it, upright and without a crash. The forest
// hands over from dirt after the longest overlap, the beach after the shortest.
TEST_F(RoadLoop, TheHandOverRidesAtSpeed) {
  for (const World& w : {kWorlds[3], kWorlds[4]}) {
    SCOPED_TRACE("maa " + std::to_string(w.maa));
    start(w, 1);
    if (HasFatalFailure()) return;
    const float join = joinX();
    auto* control = bike_->get<BikeControl>();
    ASSERT_NE(control, nullptr);
    Button* gas = scene().find("Accel")->get<Button>();
    ASSERT_NE(gas, nullptr);

    // A run-up on the first street piece, set back whenever it nears the piece's end: far enough
    // short of the point where the piece would jump ahead.
    teleport(join + 10, road_ - 0.02f, 0);
    gas->pointerDown();
    for (int i = 0; i < 600 && control->drive.speed < kRideSpeed; ++i) {
      game_->frames(1);
      Vec3 p = bike_->position();
      if (p.x > join + 200) bike_->setPosition({p.x - 150, p.y, p.z});
    }
    ASSERT_GE(control->drive.speed, kRideSpeed) << "no run-up";
    ASSERT_FALSE(control->drive.crash);
    Vec3 p = bike_->position();
    bike_->setPosition({join - 50, p.y + 0.02f, p.z});

    bool crashed = false;
    float minUp = 1;
    for (int i = 0; i < 400 && bike_->position().x < join + 100; ++i) {
      game_->frames(1);
      crashed = crashed || control->drive.crash;
      minUp = std::min(minUp, dot(bike_->up(), Vec3::up()));
    }
    gas->pointerUp();
    EXPECT_FALSE(crashed);
    EXPECT_GT(control->drive.speed, kRideSpeed) << "lost speed crossing it";
    EXPECT_GT(bike_->position().x, join + 100) << "did not get 100 m past the hand-over";
    EXPECT_GT(minUp, std::cos(20 * kDeg2Rad)) << "tipped over crossing it";
    EXPECT_NEAR(bike_->position().y, road_ - 0.02f, 0.1f) << "not on the street";
    WheelHit hit;
    ASSERT_TRUE(wheel("WheelBackWheelCollider")->getGroundHit(hit));
    EXPECT_EQ(hit.tag, "Street");
  }
}

}  // namespace
}  // namespace tg
