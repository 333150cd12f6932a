/*
 * Feeds controller and keyboard events to a ControllerMap and checks what comes out on each side.
 * Presses of on-screen buttons go to the RecordingPresser, which collects them as strings until
 * take() empties it, while stick values and the back key end up in Input. The map remembers what
 * is held from one call to the next, so the order of the events matters. The parameterized test at
 * the end gives fromJson faulty JSON and searches the error text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/input/controller_map.h"
#include "engine/input/input.h"

namespace tg {
namespace {

using Events = std::vector<std::string>;

// The map comes from the project's own controller.json, so changing a mapping or a tilt value
// there means changing the expectations here.
struct MapTest : ::testing::Test {
  ControllerMap map = ControllerMap::load(std::filesystem::path(TG_SOURCE_DIR) / "content" / "config" /
                                          "controller.json");
  RecordingPresser presser;
  Input in;
};

TEST_F(MapTest, ContentMapsTheRidingButtons) {
  EXPECT_EQ(map.target("righttrigger"), "Accel");
  EXPECT_EQ(map.target("lefttrigger"), "Brake");
  // One button may drive several targets, and targets() keeps all of them in order, where target()
  // gives a single name.
  EXPECT_EQ(map.targets("start"), (std::vector<std::string>{"resumebutton", "pausebutton"}));
  EXPECT_EQ(map.target("back"), "key:escape");
  EXPECT_EQ(map.target("guide"), "");
  EXPECT_FLOAT_EQ(map.tilt().limit, 0.6f);
  EXPECT_FLOAT_EQ(map.tilt().rampSeconds, 0.3f);
  EXPECT_FLOAT_EQ(map.tilt().forwardRampSeconds, 1.0f);
}

TEST_F(MapTest, ButtonsPressOnceAndReleaseOnce) {
  map.buttonEvent("a", true, presser, in);
  map.buttonEvent("a", true, presser, in);  // a repeated down is still one press
  // Nothing is mapped to this button, so its press must leave no event behind.
  map.buttonEvent("guide", true, presser, in);
  map.buttonEvent("a", false, presser, in);
  map.buttonEvent("a", false, presser, in);
  EXPECT_EQ(presser.take(), (Events{"press trick0", "release trick0"}));
}

TEST_F(MapTest, BackButtonIsTheBackKey) {
  map.buttonEvent("back", true, presser, in);
  EXPECT_TRUE(in.backPressed());
  map.buttonEvent("back", false, presser, in);
  EXPECT_FALSE(in.key("escape"));
  map.buttonEvent("back", true, presser);  // no Input given: skipped, not misrouted
  EXPECT_TRUE(presser.events.empty());
}

TEST_F(MapTest, TriggersPressWithHysteresisAndReportTheirValue) {
  // The climb to 0.9 gives one press, the fall to 0 one release and the jump to 0.6 a second
  // press. The values in between must add no events, yet Input has to show each of them unchanged.
  for (float v : {0.1f, 0.4f, 0.55f, 0.9f, 0.4f, 0.35f, 0.2f, 0.0f, 0.6f}) {
    map.axisEvent("righttrigger", v, presser, in);
    EXPECT_FLOAT_EQ(in.stick("righttrigger"), v);
  }
  EXPECT_EQ(presser.take(), (Events{"press Accel", "release Accel", "press Accel"}));
  map.axisEvent("leftx", -0.7f, presser, in);
  EXPECT_FLOAT_EQ(in.stick("leftx"), -0.7f);
  EXPECT_TRUE(presser.events.empty());
}

TEST_F(MapTest, MappedKeysFollowKeyEdgesIncludingATap) {
  in.setKey("up", true);
  map.keyEdges(in, presser);
  // keyEdges has to run before endFrame, which clears the pressed flag it looks for.
  in.endFrame();
  map.keyEdges(in, presser);  // still held: nothing new
  in.setKey("up", false);
  map.keyEdges(in, presser);
  in.endFrame();
  in.tapKey("3");
  map.keyEdges(in, presser);
  in.endFrame();
  // A tapped key lets go in endFrame, so the release shows up only in this extra call; without it
  // trick2 would stay pressed.
  map.keyEdges(in, presser);
  EXPECT_EQ(presser.take(), (Events{"press Accel", "release Accel", "press trick2", "release trick2"}));
}

TEST_F(MapTest, ASceneChangeForgetsWhatWasHeld) {
  map.buttonEvent("x", true, presser, in);
  // Forgetting drops the held button without sending a release, so the later button-up finds
  // nothing to let go.
  map.forgetHeld();
  map.buttonEvent("x", false, presser, in);
  EXPECT_EQ(presser.take(), (Events{"press trick2"})) << "no release reaches the new scene";
}

struct BadMap {
  const char* json;
  // A fragment that has to occur somewhere in the error text, not the whole message.
  const char* message;
};

class MapErrors : public ::testing::TestWithParam<BadMap> {};

TEST_P(MapErrors, NameTheEntry) {
  // The error must also carry the source name handed to fromJson. An exception of another type
  // isn't caught here and fails the test.
  try {
    ControllerMap::fromJson(nlohmann::json::parse(GetParam().json), "controller.json");
    FAIL() << "accepted " << GetParam().json;
  } catch (const ContentError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find(GetParam().message), std::string::npos) << m;
    EXPECT_NE(m.find("controller.json"), std::string::npos) << m;
  }
}

// Each entry breaks one rule. With triggerPress 0.3 and triggerRelease 0.5, for example, the
// release point lies above the press point, and the message has to say that it belongs below.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapErrors,
    ::testing::Values(BadMap{R"({"buttons": {"triger": "Accel"}})", "unknown controller button \"triger\""},
                      BadMap{R"({"buttons": {"a": 3}})", "target"},
                      BadMap{R"({"buttons": {"a": "key:"}})", "needs a key name"},
                      BadMap{R"({"keys": {"up": "key:w"}})", "on-screen button"},
                      BadMap{R"({"buton": {}})", "unknown key \"buton\""},
                      BadMap{R"({"triggerPress": 0.3, "triggerRelease": 0.5})", "below"},
                      BadMap{R"({"tilt": {"limit": 2}})", "out of range"},
                      BadMap{R"({"tilt": {"stickAxis": "sideways"}})", "stickAxis"},
                      BadMap{R"({"tilt": {"speed": 1}})", "unknown key \"speed\""}));

}  // namespace
}  // namespace tg
