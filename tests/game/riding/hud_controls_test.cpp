// The riding HUD's own components: button layouts, expert mode, pressed colours, the pedals
// and the pedal indicator.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"
#include "game/riding/button_feedback.h"
#include "game/riding/button_layout.h"
#include "game/riding/expert_mode.h"
#include "game/riding/pedal_indicator.h"
#include "ride_test.h"

namespace tg {
namespace {

// Markers where the four layouts put the pedals and the trick row, the layout switch with its
// text, a gear button group and the riding scene's expert-mode check.
const char* kHud = R"(,
  {"name": "accelplace", "position": [500, -200, 0]},
  {"name": "Brakeplace", "position": [-500, -200, 0]},
  {"name": "accel2place", "position": [500, -20, 0]},
  {"name": "Brake2place", "position": [-500, -20, 0]},
  {"name": "stuntplacea1", "position": [0, -290, 0]},
  {"name": "stuntplacea2", "position": [10, -280, 0]},
  {"name": "layouttext", "components": [{"type": "Text"}]},
  {"name": "layoutswitch", "components": [{"type": "buttonlayout"}]},
  {"name": "gearbutton", "children": [{"name": "gearupbutton", "components": [{"type": "gearchange", "isup": 1}]},
                                      {"name": "geardownbutton", "components": [{"type": "gearchange"}]}]},
  {"name": "expertcheck", "components": [{"type": "expertmodee"}]},
  {"name": "pedal", "components": [{"type": "Image", "color": [0.2, 0.4, 0.6, 1]}, {"type": "nappivari", "childtoo": 1}],
   "children": [{"name": "pedalface", "components": [{"type": "Image"}]}]},
  {"name": "Stick", "components": [{"type": "pedalgas", "rotateympyraa": "Stick/wheel"}],
   "children": [{"name": "wheel"}]})";

// The stored bike index is one below the number in the template name, as 0 loads mopo1duke125. The
// tests that store mopo 3 therefore need this extra template, which reuses the shared bike's
// content.
struct HudTest : testing::RideTest {
  HudTest() {
    content.templ("freestylemopot/mopo4buell", testing::kTestBike);
    content.scene("1", testing::ridingScene(kHud));
  }
  // The world number is set first, so a seed can still replace it.
  void startWith(const std::function<void(SaveStore&)>& seed) {
    start([&](SaveStore& s) {
      s.setInt("maa", 999);
      seed(s);
    });
  }
  buttonlayout& layouts() { return *find("layoutswitch")->get<buttonlayout>(); }
  // Gives the world position, which lets buttons and markers be compared even when their parents
  // differ. The object must exist, as the result of find is not checked.
  Vec3 at(const char* name) { return find(name)->position(); }
};

TEST_F(HudTest, EachLayoutPutsThePedalsAndTricksOnItsMarkers) {
  struct Case {
    int layout;
    const char* accel;
    const char* brake;
    const char* tricks;
    Vec3 offset;
  };
  // Layouts 1 and 3 are the mirror images of 0 and 2: the same two pedal markers with the sides
  // swapped. The upper layouts also shift the trick row away from its marker: layout 2 puts it at
  // (0, -290) + (-40, 40) = (-40, -250), layout 3 at (10, -280) + (40, 40) = (50, -240).
  const Case cases[] = {{0, "accelplace", "Brakeplace", "stuntplacea1", {0, 0, 0}},
                        {1, "Brakeplace", "accelplace", "stuntplacea2", {0, 0, 0}},
                        {2, "accel2place", "Brake2place", "stuntplacea1", {-40, 40, 0}},
                        {3, "Brake2place", "accel2place", "stuntplacea2", {40, 40, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    // Each case starts a new game, so the layout comes from the store at start and not from
    // nextlayout().
    startWith([&](SaveStore& s) { s.setInt("layout", c.layout); });
    EXPECT_EQ(layouts().layoutis, c.layout);
    EXPECT_EQ(at("Accel"), at(c.accel));
    EXPECT_EQ(at("Brake"), at(c.brake));
    EXPECT_EQ(at("stuntplace3a"), at(c.tricks) + c.offset);
    // The player sees numbers from 1 while the store counts from 0, so stored layout 3 reads
    // "layout:4".
    EXPECT_EQ(text("layouttext"), "Button\nlayout:" + std::to_string(c.layout + 1));
  }
}

TEST_F(HudTest, NoStoredLayoutIsTheFirstAndNextWrapsAndIsStored) {
  startWith([](SaveStore&) {});
  EXPECT_EQ(text("layouttext"), "Button\nlayout:1");
  EXPECT_EQ(at("Accel"), at("accelplace"));
  EXPECT_FALSE(game->store().hasKey("layout")) << "showing a layout is not choosing one";
  // Starting from 0, four presses pass through 1, 2 and 3 and wrap to 0, with the store updated
  // after each press.
  for (int expected : {1, 2, 3, 0}) {
    layouts().nextlayout();
    EXPECT_EQ(layouts().layoutis, expected);
    EXPECT_EQ(game->store().getInt("layout"), expected);
    // The marker name comes from the game's own table here. The test above is the one that pins
    // the names in it.
    EXPECT_EQ(at("Accel"), at(buttonPlaces(expected).accel));
  }
  // An absent key and a stored 0 can both read as 0, so hasKey is what shows that the wrap back to
  // the first layout was saved.
  EXPECT_TRUE(game->store().hasKey("layout"));
  EXPECT_EQ(text("layouttext"), "Button\nlayout:1");
}

TEST_F(HudTest, AStoredLayoutOutOfRangeFallsBackToTheFirst) {
  // Valid layouts are 0 to 3. A value of 7 must become 0 before it is used to choose markers.
  startWith([](SaveStore& s) { s.setInt("layout", 7); });
  EXPECT_EQ(layouts().layoutis, 0);
  EXPECT_EQ(at("Accel"), at("accelplace"));
  EXPECT_EQ(text("layouttext"), "Button\nlayout:1");
}

TEST_F(HudTest, GearButtonsExistOnlyInExpertModeOnBikesThatShiftByHand) {
  struct Case {
    bool expertKey;
    int expert, mopo;
    bool kept;
  };
  // The group survives when expert mode is 1 and the bike can be shifted by hand. Bike 0 loses it
  // even in expert mode, and a missing expertmode key counts as off, the same as a stored 0.
  for (Case c : {Case{true, 1, 3, true}, Case{true, 1, 0, false}, Case{true, 0, 3, false}, Case{false, 0, 3, false}}) {
    SCOPED_TRACE(::testing::Message() << "expertmode " << (c.expertKey ? std::to_string(c.expert) : "absent")
                                      << ", bike " << c.mopo);
    startWith([&](SaveStore& s) {
      s.setInt("mopo", c.mopo);
      if (c.expertKey) s.setInt("expertmode", c.expert);
    });
    game->frames(1, 0.0);  // removals happen at the end of a frame
    EXPECT_EQ(find("gearbutton") != nullptr, c.kept);
    EXPECT_EQ(find("gearupbutton") != nullptr, c.kept) << "the whole group goes";
    EXPECT_EQ(find("expertcheck")->get<expertmodee>()->paalla, c.expertKey ? c.expert : 0);
  }
  EXPECT_TRUE(expertmodee::automaticOnly(23));
  EXPECT_TRUE(expertmodee::automaticOnly(25));
}

TEST_F(HudTest, RidingSceneExpertCheckNeverStoresOrLeaves) {
  startWith([](SaveStore& s) {
    s.setInt("mopo", 3);
    s.setInt("expertmode", 1);
  });
  find("expertcheck")->get<expertmodee>()->click();  // ready 0: not the garage's switch
  // The frame gives a scene change asked for by the click the chance to take effect before the
  // scene index is read.
  game->frames(1, 0.0);
  EXPECT_EQ(game->ctx().scene->id().index, 1);
  EXPECT_EQ(game->store().getInt("expertmode"), 1);
}

TEST_F(HudTest, GearButtonsShiftTheBikeUpAndDown) {
  ride({}, [](SaveStore& s) {
    s.setInt("mopo", 3);
    // Without expert mode on a bike that shifts by hand the gear buttons would be removed, and the
    // lookups below would find nothing to press.
    s.setInt("expertmode", 1);
  });
  BikeControl& b = bike();
  const int gear = b.drive.currentGear;
  find("gearupbutton")->get<gearchange>()->changegear();
  EXPECT_EQ(b.drive.currentGear, gear + 1);
  // The up-shift starts a delay during which the box takes no further shift. Clearing it lets the
  // down-shift be tested at once, without stepping time.
  b.drive.shiftDelay = 0;
  find("geardownbutton")->get<gearchange>()->changegear();
  EXPECT_EQ(b.drive.currentGear, gear);
}

TEST_F(HudTest, PressedButtonsGreyAndTheirFaceTurnsLightBlue) {
  startWith([](SaveStore&) {});
  nappivari& n = *find("pedal")->get<nappivari>();
  Image& own = *find("pedal")->get<Image>();
  Image& face = *find("pedalface")->get<Image>();
  // This stored colour is what a release puts back, so it has to be taken before the first press
  // changes the image.
  EXPECT_EQ(n.mycolor, (Color{0.2f, 0.4f, 0.6f, 1})) << "captured at start";
  n.clicknow();
  EXPECT_EQ(n.pressed, 1);
  EXPECT_EQ(own.color, nappivari::kPressed);
  EXPECT_EQ(face.color, nappivari::kPressed);
  n.clicknow2();
  EXPECT_EQ(n.pressed, 0);
  EXPECT_EQ(own.color, (Color{0.2f, 0.4f, 0.6f, 1}));
  // The button returns to its captured colour, but its face gets a fixed one on release, whatever
  // colour it had before the press.
  EXPECT_EQ(face.color, (Color{6, 161, 255, 0.5f}));
  // The face is painted white first, so any write to it during the press would show.
  n.childtoo = 0;
  face.color = Color::white();
  n.clicknow();
  EXPECT_EQ(face.color, Color::white()) << "only with childtoo 1";
}

TEST_F(HudTest, BothPedalsHeldMeanThrottleAndBrakeTogether) {
  ride();
  hold("Accel");
  hold("Brake");
  // No step has run yet, so these values are written by the press itself. The brake is stored as a
  // negative number, -1 when fully pressed.
  EXPECT_EQ(bike().drive.accelFwd, 1.0f);
  EXPECT_EQ(bike().drive.accelBack, -1.0f);
  // The brake flag is worked out from the two pedal values in the physics step, so it can be read
  // only after one has run.
  steps(1);
  EXPECT_TRUE(bike().drive.brake) << "the controller reads both as the rear brake";
  letGo("Accel");
  letGo("Brake");
  EXPECT_EQ(bike().drive.accelFwd, 0.0f);
  EXPECT_EQ(bike().drive.accelBack, 0.0f);
}

TEST_F(HudTest, PedalIndicatorSpinsByTheDistanceTurnedAndSilencesWhenStill) {
  startWith([](SaveStore&) {});
  Object& stick = *find("Stick");
  pedalgas& p = *stick.get<pedalgas>();
  AudioSource& sound = *find("sound1")->get<AudioSource>();
  game->seconds(0.1);
  EXPECT_EQ(p.speed, 0.0f);
  // The indicator measures the straight distance from its last position: sqrt(30² + 40²) = 50. The
  // wheel turns by half of that, 25 degrees.
  stick.setPosition({30, 40, 0});
  game->seconds(0.1);
  EXPECT_NEAR(p.speed, 50.0f, 1e-3f);
  EXPECT_EQ(p.lastPosition, (Vec3{30, 40, 0}));
  EXPECT_NEAR(find("wheel")->localEulerAngles().z, 25.0f, 1e-2f);
  // The sound is started by hand, so finding it stopped afterwards shows that the indicator
  // silenced it for lack of movement.
  sound.play();
  game->seconds(0.1);  // no movement since the last look
  EXPECT_EQ(p.speed, 0.0f);
  EXPECT_FALSE(sound.isPlaying());
}

}  // namespace
}  // namespace tg
