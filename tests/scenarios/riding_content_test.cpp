// The shipped riding content, run for real: every bike of the catalogue spawns in scene 1,
// settles on its wheels on the road, and its rider holds the bars; every world piece puts a
// long road under the bike's line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/runner/game_runtime.h"
#include "engine/content/resources.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/render_components.h"
#include "game/garage/rendertiedot.h"
#include "game/riding/bike_control.h"

namespace tg {
namespace {

// Where the spawner puts a world piece (its contract with the pieces).
const Vec3 kPiecePosition{391.18f, -26.1f, 41.8f};
constexpr float kPieceYaw = -90;

struct Ride {
  std::unique_ptr<GameRuntime> game;
  Scene& scene() { return game->scene(); }
  Object* find(const char* name) { return scene().find(name); }
};

Ride startRide(int mopo, int maa, int helmet = 0) {
  auto store = SaveStore::inMemory();
  store->setInt("mopo", mopo);
  store->setInt("maa", maa);
  store->setInt("helmet", helmet);
  // The riding values the garage's bike card stores before every ride.
  store->setInt("arvospeed", 120);
  store->setInt("arvoacc", 60);
  store->setInt("arvowheelie", 50);
  store->setInt("arvoendo", 50);
  store->setInt("arvogrip", 80);
  Ride r;
  r.game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
  r.game->ctx().log.setSink([](LogLevel, std::string_view) {});
  r.game->engine().loadNow({1, {}});
  return r;
}

// What a wheel collider stands on; tag "" in the air.
WheelHit groundHit(Object* holder) {
  auto* wc = holder ? holder->get<WheelCollider>() : nullptr;
  WheelHit hit;
  if (!wc || !wc->getGroundHit(hit)) hit.tag.clear();
  return hit;
}

bool isRoadTag(const std::string& tag) {
  return tag == "Street" || tag == "Dirt" || tag == "Grass" || tag == "Sand";
}

// Checks shared by every spawn: the bike stands on its wheels on the road, level, facing its way.
void expectStandingOnRoad(Ride& ride, Vec3 heading) {
  Object* bike = ride.find("mopo");
  ASSERT_NE(bike, nullptr);
  Object* front = ride.find("WheelFrontWheelCollider");
  Object* back = ride.find("WheelBackWheelCollider");
  ASSERT_NE(front, nullptr);
  ASSERT_NE(back, nullptr);
  WheelHit underFront = groundHit(front), underBack = groundHit(back);
  EXPECT_TRUE(isRoadTag(underFront.tag)) << "front wheel on \"" << underFront.tag << "\"";
  EXPECT_TRUE(isRoadTag(underBack.tag)) << "rear wheel on \"" << underBack.tag << "\"";
  // The bike's origin is its ground line: it rests within a few centimetres of the road top.
  float road = underBack.point.y;
  EXPECT_NEAR(underFront.point.y, road, 0.02f) << "both wheels on the same flat road";
  EXPECT_GT(bike->position().y, road - 0.06f) << "sank into the road";
  EXPECT_LT(bike->position().y, road + 0.12f) << "floating above the road";
  float spawnRoad = ride.find("spawnplace")->position().y - 0.1f;
  EXPECT_NEAR(road, spawnRoad, 0.2f) << "landed on the road at the spawn point, not something below";
  EXPECT_GT(dot(bike->up(), Vec3::up()), std::cos(5 * kDeg2Rad)) << "rolled or pitched";
  EXPECT_GT(dot(bike->forward(), heading), std::cos(3 * kDeg2Rad)) << "turned off its heading";
  auto* body = bike->get<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_LT(body->velocity().length(), 0.3f) << "still moving after two seconds";
}

class EveryBike : public ::testing::TestWithParam<int> {};

TEST_P(EveryBike, SettlesOnItsWheelsWithTheRiderOnTheBars) {
  const int index = GetParam();
  const int helmet = index % 9;
  Ride ride = startRide(index, 1, helmet);
  ride.game->seconds(2.0);

  Object* bike = ride.find("mopo");
  ASSERT_NE(bike, nullptr);
  auto* card = bike->get<rendertiedot>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->mopo, index) << "the card names its own bike";
  auto* control = bike->get<BikeControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->ride.ready, 1) << "set-up finished: bones, anchors and the flame holder were found";
  EXPECT_NE(control->links.tuli.get(), nullptr);
  EXPECT_NE(control->bones.lefthandle.get(), nullptr);
  EXPECT_NE(control->bones.takapenkkipaikka.get(), nullptr);
  expectStandingOnRoad(ride, Vec3{1, 0, 0});

  // The rider sits on the bike, ragdoll off, hands on the grips and the right foot on its peg.
  Object* player = ride.find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->parent() != nullptr) << "still on the bike";
  Object* pelvis = ride.find(" Pelvis");
  ASSERT_NE(pelvis, nullptr);
  EXPECT_EQ(player->child(0)->child(0), pelvis) << "the fall pushes Player/<child0>/<child0>";
  ASSERT_NE(pelvis->get<Rigidbody>(), nullptr);
  EXPECT_TRUE(pelvis->get<Rigidbody>()->isKinematic());
  EXPECT_GT(pelvis->position().y, bike->position().y + 0.5f) << "sits above the wheels";
  Object* leftGrip = ride.find("Lefthandle");
  Object* rightGrip = ride.find("Righthandle");
  ASSERT_NE(leftGrip, nullptr);
  ASSERT_NE(rightGrip, nullptr);
  EXPECT_LT(distance(ride.find(" L Hand")->position(), leftGrip->position()), 0.02f);
  EXPECT_LT(distance(ride.find(" R Hand")->position(), rightGrip->position()), 0.02f);
  EXPECT_LT(distance(ride.find(" R Foot")->position(), ride.find("Rightfootpeg")->position()), 0.02f);
  EXPECT_LT(distance(ride.find(" L Foot")->position(), ride.find("Leftfootpeg")->position()), 0.05f);

  // The hands follow the grips through the IK, not just through the rest pose.
  Vec3 moved = leftGrip->localPosition() + Vec3{0.02f, 0.05f, -0.04f};
  leftGrip->setLocalPosition(moved);
  ride.game->frames(1);
  EXPECT_LT(distance(ride.find(" L Hand")->position(), leftGrip->position()), 0.01f) << "IK follows the grip";

  // One second in, the helmet loader dressed the rider and took the loading cover away.
  EXPECT_EQ(ride.find("loadingwindow"), nullptr);
  Object* head = ride.find(" Head");
  ASSERT_NE(head, nullptr);
  ASSERT_EQ(head->childCount(), 4u);
  int shape = helmet == 0 ? 0 : helmet <= 3 ? 1 : helmet <= 6 ? 2 : 3;
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(head->child(i)->activeSelf(), static_cast<int>(i) == shape) << "head child " << i;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryBike, ::testing::Range(0, 14));

// World numbers that name a piece: which piece it is shows in its ground's material.
TEST(WorldNumbers, SpawnTheirPieceAndTheBikeLandsOnTheRoad) {
  struct Row {
    int maa;
    const char* ground;  // nullptr: no world piece
  };
  const Row rows[] = {{1, "ground_grass"}, {2, "ground_yard"},   {3, "ground_city"},  {4, "ground_forest"},
                      {5, "ground_beach"}, {6, "ground_city"},   {1000, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.maa);
    Ride ride = startRide(row.maa % 14, row.maa);
    ride.game->seconds(2.0);
    Object* piece = ride.find("endless");
    if (row.ground) {
      ASSERT_NE(piece, nullptr);
      Object* ground = piece->findChild("course/ground");
      ASSERT_NE(ground, nullptr);
      auto* mesh = ground->get<MeshRenderer>();
      ASSERT_NE(mesh, nullptr);
      ASSERT_NE(mesh->material(), nullptr);
      EXPECT_EQ(mesh->material()->name, row.ground);
      expectStandingOnRoad(ride, Vec3{1, 0, 0});
    } else {
      EXPECT_EQ(piece, nullptr);
      expectStandingOnRoad(ride, Vec3{0, 0, 1});  // the side-on strip runs along +z
    }
  }
}

// Every piece, placed as the spawner places it, has road under the bike's line from the spawn
// point on for hundreds of metres, with no step a wheel could not roll over.
TEST(WorldPieces, CarryALongRoadAlongTheBikesLine) {
  Ride ride = startRide(14, 1000);  // no bike, no piece: an empty riding scene
  ride.game->frames(1);
  Vec3 spawn = ride.find("spawnplace")->position();
  for (const char* path : {"endless", "endless2", "endless3", "endless4", "endless5", "endless6"}) {
    SCOPED_TRACE(path);
    Object* piece = ride.game->resources().instantiate(ride.scene(), path);
    piece->setPosition(kPiecePosition);
    piece->setLocalEulerAngles({0, kPieceYaw, 0});
    ride.game->frames(1);
    PhysicsWorld* world = PhysicsWorld::find(ride.scene());
    ASSERT_NE(world, nullptr);
    float last = spawn.y - 0.1f;
    int road = 0, offStreet = 0;
    // From 10 m on: the side-on strip crosses the spawn point.
    for (float x = 10; x <= 600; x += 2.5f) {
      RaycastHit hit;
      Vec3 from{spawn.x + x, spawn.y + 30, spawn.z};
      ASSERT_TRUE(world->raycast(from, Vec3{0, -1, 0}, 60, hit)) << "nothing under x +" << x;
      if (!isRoadTag(hit.tag)) continue;  // past the finish the ground goes on
      ++road;
      if (hit.tag != "Street") ++offStreet;
      EXPECT_LT(std::fabs(hit.point.y - last), 0.7f) << "a step at x +" << x;
      EXPECT_GT(hit.point.y, spawn.y - 0.2f) << "below the start at x +" << x;
      EXPECT_LT(hit.point.y, spawn.y + 8) << "too high at x +" << x;
      last = hit.point.y;
    }
    EXPECT_GT(road * 2.5f, 500) << "the road runs for at least 500 m";
    RaycastHit start;
    ASSERT_TRUE(world->raycast(spawn + Vec3{0.5f, 5, 0}, Vec3{0, -1, 0}, 10, start));
    EXPECT_NEAR(start.point.y, spawn.y - 0.1f, 0.02f) << "the road starts just under the spawn point";
    EXPECT_GT(offStreet, 0) << "every course has a stretch off the street";
    ride.scene().destroy(piece);
    ride.game->frames(1);
  }
}

}  // namespace
}  // namespace tg
