// The riding HUD on the shipped content says what is true: the speed as a number in every
// riding scene, a clock that stops with the run, no pop-up over the result panel, no running
// metres while paused, and tips in the words of the device played on.
#include <gtest/gtest.h>

#include "campaign_ride.h"
#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "game/riding/bike_animation.h"
#include "game/riding/coinprefab.h"
#include "game/riding/device_tip.h"

namespace tg {
namespace {

using campaign::levelStore;
using campaign::Ride;
using campaign::textOf;

// Builds the time prefix of a script line on the unscaled clock, which keeps running while the
// ride is paused, so a click can be scheduled in either state. With the clock at 4 and later at
// 0.05 the line begins "at 4.05 ", and the trailing space lets the command be appended directly.
std::string at(Ride& ride, double later) {
  return "at " + floatText(static_cast<float>(ride.game().ctx().time.unscaledTime + later)) + " ";
}

TEST(RidingHud, EveryRidingSceneShowsTheSpeedAsANumber) {
  struct Case {
    int scene, maa;
  };
  // Each stored "maa" is paired with the riding scene it belongs to: 1 rides in scene 1, while 10,
  // 11 and 12 ride in scenes 2, 3 and 4.
  for (const Case c : {Case{1, 1}, Case{2, 10}, Case{3, 11}, Case{4, 12}}) {
    SCOPED_TRACE(::testing::Message() << "scene " << c.scene);
    Ride ride(levelStore(c.maa, 0, 1));
    // Accel is never released, so the bike is still under throttle when the speed is read. The
    // bound of 20 below keeps a standing bike's "0" from passing for a working readout.
    ride.play("at 1.2 press Accel\n");
    ride.game().engine().loadNow({c.scene, {}});
    ride.game().seconds(4, Ride::kDt);
    BikeControl* bike = ride.bike();
    ASSERT_NE(bike, nullptr);
    EXPECT_GT(bike->drive.speed, 20.0f);
    // The cast cuts the fraction off instead of rounding, so a speed of 37.9 has to read "37".
    EXPECT_EQ(textOf(ride.game().scene(), "speedtext"), std::to_string(static_cast<int>(bike->drive.speed)));
  }
}

// Level 1 won with a long wheelie: the wheelie's coin and record pop-ups come with the panel.
TEST(RidingHud, AWonLevelsPanelIsOpaqueUncoveredAndItsClockStands) {
  Ride ride(levelStore(1, 0, 1));
  // The lean back is strong at first to lift the front wheel, then eased to -0.2 to hold it up for
  // about six seconds, and levelled at 9.6.
  ride.play("at 2.0 tilt -0.5\nat 2.1 press Accel\nat 3.1 tilt -0.2\nat 9.6 tilt 0\n");
  ride.game().engine().loadNow({1, {}});
  const campaign::LevelRide r = ride.until(60);
  ASSERT_TRUE(r.won);
  Scene& s = ride.game().scene();
  Object* panel = s.find("gamemenu");
  const UiBox panelBox = *uiBoxOf(*panel);
  const UiBox screen = canvasOf(*panel)->box();
  int popups = 0;
  // Only direct children of the Canvas are looked at, and those without a coinprefab are skipped.
  // A pop-up must clear the panel and also lie wholly within the canvas box, so pushing it off the
  // edge does not count as making room.
  for (Object* o : s.find("Canvas")->children()) {
    if (!o->get<coinprefab>()) continue;
    ++popups;
    const UiBox b = *uiBoxOf(*o);
    EXPECT_FALSE(b.overlaps(panelBox)) << o->name() << " covers the panel";
    EXPECT_TRUE(b.x >= screen.x && b.right() <= screen.right() && b.y >= screen.y && b.top() <= screen.top())
        << o->name() << " is off screen";
  }
  // Without this count the loop above would pass just as well with no pop-up on the canvas at all.
  EXPECT_GE(popups, 2) << "the last wheelie's coins and its record";
  // The two parts are searched for among inactive objects too, because the panel need not show
  // both at once.
  for (Object* o : {panel, s.findIncludingInactive("resumepart"), s.findIncludingInactive("levelcompletepart")})
    EXPECT_EQ(o->get<Image>()->color.a, 1.0f) << o->name() << " is see-through";

  const std::string clock = textOf(s, "tracktarget2");
  // 700 coarse frames of 0.1 s are enough here, since nothing is steered any more. The wait is
  // longer than the whole time limit, so a clock still counting would show another text by the
  // end, whatever it stood at when the level was won.
  ride.game().seconds(70, 0.1);  // past the level's 65 s
  EXPECT_EQ(textOf(s, "tracktarget2"), clock);
  EXPECT_EQ(s.find("Player")->get<BikeAnimation>()->kaatui, 0);
}

// "tracktarget2" is the same label that carries the clock in level 1. In free ride, "maa" 999, it
// has to be empty even after five seconds of riding.
TEST(RidingHud, FreeRideShowsNoCountdown) {
  Ride ride(levelStore(999, 0, 1));
  ride.play("at 1.2 press Accel\n");
  ride.game().engine().loadNow({1, {}});
  ride.game().seconds(5, Ride::kDt);
  EXPECT_EQ(textOf(ride.game().scene(), "tracktarget2"), "");
}

TEST(RidingHud, APausedRideShowsNoRunningMetres) {
  Ride ride(levelStore(999, 0, 1));
  ride.play("at 1.2 tilt -0.5\nat 1.3 press Accel\nat 2.3 tilt -0.2\n");
  ride.game().engine().loadNow({1, {}});
  ride.game().seconds(4, Ride::kDt);
  Scene& s = ride.game().scene();
  // This has to hold before the pause: with no wheelie under way the label could be empty anyway,
  // and the check after the click would prove nothing.
  ASSERT_TRUE(textOf(s, "current wheelie").ends_with(" M")) << "a wheelie is under way";
  // Script times are absolute, so a line added in mid-ride needs the current clock in front. The
  // 0.05 s puts the click a few frames ahead of now.
  ride.play(at(ride, 0.05) + "click pausebutton\n");
  ride.game().seconds(1, Ride::kDt);
  EXPECT_EQ(textOf(s, "current wheelie"), "");
  ride.play(at(ride, 0.05) + "click resumebutton\n");
  // The click comes 0.05 s into this stretch, which leaves about a quarter of a second of riding
  // for the label to be written again.
  ride.game().seconds(0.3, Ride::kDt);
  EXPECT_TRUE(textOf(s, "current wheelie").ends_with(" M")) << "the wheelie goes on";
}

// Level 3's panel, on a desktop, with a controller, and on a phone (a tilting script).
TEST(RidingHud, TheTutorialNamesTheControlsOfTheDevice) {
  struct Case {
    const char* device;
    bool controller;
    const char* script;
    TipDevice shown;
    const char* words;
  };
  // The device is told by what the game has seen: nothing for the keyboard, a connected controller
  // for the pad, and a tilt event for the phone. The phone's tilt is 0, so the event itself counts
  // and not its size.
  const Case cases[] = {
      {"keyboard", false, "", TipDevice::Keys, "lean forward with D or Right"},
      {"controller", true, "", TipDevice::Pad, "lean forward with D, Right or by pushing the left stick"},
      {"phone", false, "at 0.1 tilt 0\n", TipDevice::Phone, "tilt the phone forward"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    Ride ride(levelStore(3, 0, 3));
    ride.game().input().setControllerConnected(c.controller);
    ride.play(c.script);
    ride.game().engine().loadNow({1, {}});
    ride.game().seconds(1, Ride::kDt);
    Object* tip = ride.game().scene().find("maatutorial3");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->get<DeviceTip>()->shown, static_cast<int>(c.shown));
    const std::string body = textOf(ride.game().scene(), "body");
    EXPECT_NE(body.find(c.words), std::string::npos) << body;
    EXPECT_NE(body.find("drift"), std::string::npos) << "level 3 is a drift level: " << body;
    EXPECT_EQ(body.find("trick"), std::string::npos) << body;
    // Only the keyboard row goes on to plug in a controller, after the panel is already up. The
    // tip has to follow within one frame, without the scene being loaded again.
    if (c.shown == TipDevice::Keys) {
      ride.game().input().setControllerConnected(true);
      ride.game().frames(1, Ride::kDt);
      EXPECT_EQ(tip->get<DeviceTip>()->shown, static_cast<int>(TipDevice::Pad)) << "a controller plugged in";
    }
  }
}

}  // namespace
}  // namespace tg
