/*
 * Runs a small scene and checks two components that move objects by themselves as game time
 * passes. A marker inside a road piece shifts the whole piece forward when the bike is far enough
 * past the marker; a pinned object returns to a fixed place. The tests move the bike or the pin by
 * hand, step the game and read the positions.
 */
#include <gtest/gtest.h>

#include "game/progress/course_pieces.h"
#include "progress_fixture.h"

namespace tg {
namespace {

using testing::ContentGame;

constexpr const char* kCourse = R"({"objects": [
  {"name": "mopo"},
  {"name": "helmet"},
  {"name": "piece", "position": [0, 2, 3], "children": [
    {"name": "marker", "position": [10, 0, 0], "components": [{"type": "tarkastuspiste"}]}]},
  {"name": "pin", "position": [5, 5, 5], "rotation": [20, 40, 10], "components": [{"type": "tyontopiste"}]}]})";

TEST(CoursePieces, RoadPieceJumpsAheadOnceTheBikeIsTwoHundredMetresPast) {
  ContentGame g;
  g.content.scene("course", kCourse);
  g.start("course", [](SaveStore&) {});
  Object* bike = g.find("mopo");
  Object* piece = g.find("piece");
  // The marker sits 10 ahead of its piece, so the bike is 490 past it, well over 200.
  bike->setPosition({500, 0, 0});
  g.game->seconds(0.3);
  EXPECT_EQ(piece->position().x, 0) << "the marker waits 0.4 s for the bike";
  g.game->seconds(0.2);
  EXPECT_EQ(g.find("marker")->get<tarkastuspiste>()->ready, 1);
  EXPECT_FLOAT_EQ(piece->position().x, 1199);
  EXPECT_FLOAT_EQ(piece->position().y, 2);
  EXPECT_FLOAT_EQ(piece->position().z, 3);
  // The distance counts from the marker, not from the piece: at 1408 the bike is already 209 past
  // the piece, and nothing moves.
  bike->setPosition({1199 + 10 + 199, 0, 0});  // marker at 1209, bike 199 past it
  g.game->frames(2);
  EXPECT_FLOAT_EQ(piece->position().x, 1199);
  bike->setPosition({1199 + 10 + 201, 0, 0});
  g.game->frames(1);
  EXPECT_FLOAT_EQ(piece->position().x, 2398);
}

TEST(CoursePieces, PinnedMarkerStaysUprightAtItsPlaceKeepingItsHeading) {
  ContentGame g;
  g.content.scene("course", kCourse);
  g.start("course", [](SaveStore&) {});
  Object* pin = g.find("pin");
  EXPECT_EQ(pin->position(), (Vec3{0, 1, 0}));
  const Vec3 e = pin->eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  // Of the rotation 20, 40, 10 only the turn around y is kept.
  EXPECT_NEAR(e.y, 40, 1e-3);
  pin->setPosition({3, 3, 3});
  g.game->seconds(1.1);
  EXPECT_EQ(pin->position(), (Vec3{0, 1, 0}));
  EXPECT_EQ(pin->get<tyontopiste>()->ready, 1);
  // The field is called mopo but refers to the helmet object, not to the one named "mopo".
  EXPECT_EQ(pin->get<tyontopiste>()->mopo.get(), g.find("helmet"));
}

}  // namespace
}  // namespace tg
