// Desktop keys and controller buttons press the on-screen buttons a finger would: through the
// input layer and the controller map, the first of several buttons that is shown, and the
// key labels beside the buttons.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/input/controller_map.h"
#include "engine/ui/canvas.h"
#include "engine/ui/key_hints.h"
#include "engine/ui/scene_presser.h"
#include "ride_test.h"

namespace tg {
namespace {

// Reads the configuration file from the source tree through TG_SOURCE_DIR, so tests built on it
// check the real key assignments and fail when an edit to that file changes them.
ControllerMap shippedMap() {
  return ControllerMap::load(std::filesystem::path(TG_SOURCE_DIR) / "content" / "config" / "controller.json");
}

using KeyRideTest = testing::RideTest;

// The key goes through the game's own input, so one step must run before the button and the drive
// values react. Checking both proves that the key presses the on-screen button and that the button
// drives the pedal.
TEST_F(KeyRideTest, HoldingWHoldsTheAcceleratorLikeAThumb) {
  ride();
  game->input().setKey("w", true);
  steps(1);
  EXPECT_TRUE(button("Accel").pressed());
  EXPECT_EQ(bike().drive.accelFwd, 1.0f);
  game->input().setKey("w", false);
  steps(1);
  EXPECT_FALSE(button("Accel").pressed());
  EXPECT_EQ(bike().drive.accelFwd, 0.0f);
}

TEST_F(KeyRideTest, ControllerTriggersHoldThePedals) {
  ride();
  // The triggers press and release at different levels: 0.9 presses, 0.4 keeps a pressed trigger
  // down and 0.1 lets it go. The left trigger stays at 0.8 throughout, so accelBack must still be
  // -1 after the right one is released.
  game->padAxis("righttrigger", 0.9f);
  game->padAxis("lefttrigger", 0.8f);
  steps(1);
  EXPECT_EQ(bike().drive.accelFwd, 1.0f);
  EXPECT_EQ(bike().drive.accelBack, -1.0f);
  game->padAxis("righttrigger", 0.4f);
  steps(1);
  EXPECT_EQ(bike().drive.accelFwd, 1.0f) << "between the two thresholds the trigger stays pressed";
  game->padAxis("righttrigger", 0.1f);
  steps(1);
  EXPECT_EQ(bike().drive.accelFwd, 0.0f);
  EXPECT_EQ(bike().drive.accelBack, -1.0f);
}

// A pause button on screen and the pause panel, with its resume button, parked off-screen.
const char* kMenus = R"(,
  {"name": "menus", "components": [{"type": "Canvas"}], "children": [
    {"name": "pausebutton", "position": [560, 300, 0],
     "components": [{"type": "UiRect", "size": [80, 80]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "gamemenu", "position": [9990, 0, 0], "components": [{"type": "UiRect", "size": [600, 400]}],
     "children": [{"name": "resumepart", "components": [{"type": "UiRect", "size": [600, 400]}], "children": [
       {"name": "resumebutton", "components": [{"type": "UiRect", "size": [200, 80]}, {"type": "Image"},
                                               {"type": "Button"}]}]}]}]})";

// Drives the map and presser directly with its own Input instead of the game's, so a key acts only
// when a test calls key() and no game frame has to run between checks.
struct ShownButtonTest : ::testing::Test, testing::RidingFixture {
  ControllerMap map = shippedMap();
  ScenePresser presser;
  Input keys;

  // The order matters: scene "1" must be replaced before start() loads it, and the presser can
  // only take its context once start() has created the game. The shown test looks the scene up at
  // the time of each query, so it sees panels that a test moves or deactivates later.
  ShownButtonTest() {
    content.scene("1", testing::ridingScene(kMenus));
    start([](SaveStore& s) { s.setInt("maa", 999); });
    presser.setContext(&game->ctx());
    map.setShownTest([this](const std::string& n) { return buttonShown(scene(), n); });
  }
  Object& menu() { return *scene().findPath("menus/gamemenu"); }
  Button& pause() { return *find("pausebutton")->get<Button>(); }
  Button& resume() { return *find("resumebutton")->get<Button>(); }
  // Acts as one whole input frame. endFrame() closes it, so the next call handles only its own key
  // change.
  void key(const char* k, bool down) {
    keys.setKey(k, down);
    map.keyEdges(keys, presser);
    keys.endFrame();
  }
};

TEST_F(ShownButtonTest, PausePressesPauseThenResumeWhileThePanelIsShown) {
  // Both keys run the same cycle. The panel is back at x = 9990 when a pass ends, so the second
  // key starts from the same state as the first.
  for (const char* k : {"p", "escape"}) {
    SCOPED_TRACE(k);
    key(k, true);
    EXPECT_TRUE(pause().pressed());
    EXPECT_FALSE(resume().pressed()) << "parked off-screen: not pressable";
    key(k, false);
    EXPECT_FALSE(pause().pressed());

    menu().setLocalPosition({0, 0, 0});  // what pausing does
    key(k, true);
    EXPECT_TRUE(resume().pressed());
    EXPECT_FALSE(pause().pressed()) << "still on screen, but the resume button comes first";
    // The target has to be remembered from the press. Choosing again on release would find only
    // the pause button shown and would leave the resume button held down.
    menu().setLocalPosition({9990, 0, 0});  // resuming hides the panel while the key is down
    key(k, false);
    EXPECT_FALSE(resume().pressed()) << "the release reaches the button that was pressed";
    EXPECT_FALSE(pause().pressed());
  }
}

TEST_F(ShownButtonTest, AnInactivePartIsNotShownAndNothingShownPressesNothing) {
  menu().setLocalPosition({0, 0, 0});
  // The panel itself is on screen here, but an inactive parent still hides the resume button, so
  // the press falls through to the next name in the list, the pause button. Once that is inactive
  // too, the key has no target left.
  find("resumepart")->setActive(false);  // the crash message without the pause part
  key("p", true);
  EXPECT_TRUE(pause().pressed());
  key("p", false);
  find("pausebutton")->setActive(false);
  key("p", true);
  EXPECT_FALSE(resume().pressed());
  key("p", false);
  EXPECT_FALSE(buttonShown(scene(), "nosuchbutton"));
  EXPECT_FALSE(buttonShown(scene(), "menus")) << "not a button";
}

// Controller buttons arrive through buttonEvent() rather than keyEdges(), yet they must choose
// between pause and resume by the same shown test.
TEST_F(ShownButtonTest, TheControllerStartButtonFollowsTheSameRule) {
  map.buttonEvent("start", true, presser, keys);
  EXPECT_TRUE(pause().pressed());
  map.buttonEvent("start", false, presser, keys);
  menu().setLocalPosition({0, 0, 0});
  map.buttonEvent("start", true, presser, keys);
  EXPECT_TRUE(resume().pressed());
  map.buttonEvent("start", false, presser, keys);
  EXPECT_FALSE(resume().pressed());
}

TEST_F(ShownButtonTest, KeyLabelsAppearOnlyWhenTheDesktopTurnsThemOn) {
  // Labels are children added to the buttons during sceneLoaded(), so after setEnabled(true) the
  // test reports the scene again before it looks for them.
  KeyHints hints(&map);
  hints.sceneLoaded(game->ctx(), scene());
  EXPECT_EQ(find("Accel")->findChild(KeyHints::kLabelName), nullptr) << "off unless a desktop asks";
  hints.setEnabled(true);
  hints.sceneLoaded(game->ctx(), scene());
  Object* label = find("Accel")->findChild(KeyHints::kLabelName);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->get<Text>()->text, "W/Up");
  EXPECT_NE(find("resumebutton")->findChild(KeyHints::kLabelName), nullptr) << "hidden buttons get theirs too";
  EXPECT_EQ(find("stunt0")->findChild(KeyHints::kLabelName), nullptr) << "no key presses it";
}

TEST(KeyTargets, AListNeedsToKnowWhatIsShown) {
  // Here "p" has a list of targets and "q" a single one; the two differ when no shown test has
  // been set.
  ControllerMap m = ControllerMap::fromJson(nlohmann::json::parse(R"({"keys": {"p": ["b1", "b2"], "q": "b3"}})"),
                                            "controller.json");
  RecordingPresser p;
  Input in;
  in.tapKey("p");
  in.tapKey("q");
  m.keyEdges(in, p);
  // With no shown test the map can't tell which list entry is visible, so "p" presses nothing,
  // while the single target b3 is pressed without asking.
  EXPECT_EQ(p.take(), (std::vector<std::string>{"press b3"})) << "an unknown screen presses no list entry";
  in.endFrame();
  m.keyEdges(in, p);
  // Drops the recorded release of b3, so that the next comparison holds only what "p" does.
  p.take();
  m.setShownTest([](const std::string& n) { return n == "b2"; });
  in.tapKey("p");
  m.keyEdges(in, p);
  in.endFrame();
  m.keyEdges(in, p);
  EXPECT_EQ(p.take(), (std::vector<std::string>{"press b2", "release b2"}));
  // Once a shown test is set it also governs single targets: it accepts only b2, so "q" no longer
  // presses b3.
  in.tapKey("q");  // b3 is not on screen now
  m.keyEdges(in, p);
  EXPECT_TRUE(p.take().empty());
}

TEST(KeyTargets, BadListsNameTheEntry) {
  // Each row pairs a faulty map with a fragment its error must contain. The message must also
  // carry the file name handed to fromJson(), so that a content author can find the entry.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"keys": {"p": []}})", "empty"},
      {R"({"buttons": {"start": ["pausebutton", "key:escape"]}})", "only name on-screen buttons"},
      {R"({"keys": {"p": ["pausebutton", 3]}})", "target"}};
  for (auto [json, message] : bad) {
    SCOPED_TRACE(json);
    try {
      ControllerMap::fromJson(nlohmann::json::parse(json), "controller.json");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("controller.json"), std::string::npos) << e.what();
    }
  }
}

TEST(KeyTargets, ShippedMapCoversTheRidingButtons) {
  // Turns the map round, from button to keys. Since "p" and "escape" both list pause and resume,
  // both buttons get the caption "P/Esc".
  const auto byButton = shippedMap().keysByButton();
  const std::pair<const char*, const char*> expected[] = {
      {"Accel", "W/Up"},         {"Brake", "S/Down"},         {"trick0", "1"},       {"trick4", "5"},
      {"gearupbutton", "G"},     {"geardownbutton", "F"},     {"resetbutton", "R"},  {"layoutbutton", "L"},
      {"viewbutton", "C"},       {"pausebutton", "P/Esc"},    {"resumebutton", "P/Esc"}};
  for (auto [name, caption] : expected) {
    SCOPED_TRACE(name);
    // Stops here if the button is missing, because at() below would throw.
    ASSERT_TRUE(byButton.count(name));
    EXPECT_EQ(KeyHints::caption(byButton.at(name)), caption);
  }
  // Resume must come first: the pause button stays on screen behind the open panel, so in the
  // reverse order it would win and resume could not be reached.
  EXPECT_EQ(shippedMap().targets("start"), (std::vector<std::string>{"resumebutton", "pausebutton"}));
}

}  // namespace
}  // namespace tg
