/*
 * Plays rides through the test fixture and checks what tricks, wheelies, endos and drifts pay. A
 * test usually starts a ride with chosen save values, writes the balance angles, distances or
 * trick state straight into the bike's public fields, and lets steps or a direct update carry the
 * change through the game. It then reads the result back from the save store, the score fields,
 * the screen texts and the popups. Order matters throughout: a wheelie or endo must first be seen
 * running, then be given its distance, and finally be levelled, because the payout happens on
 * landing.
 */
#include <functional>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "game/riding/bike_animation.h"
#include "game/riding/controls.h"
#include "ride_test.h"

namespace tg {
namespace {

using testing::RideTest;
using testing::RidingValues;

// Button colours are compared exactly, so these must match the game's values channel by channel,
// including the half opacity.
constexpr Color kIdle{0, 1, 1, 0.5f};
constexpr Color kWrong{1, 0, 0, 0.5f};

// Helpers shared by the scoring tests. They look objects up by name at each call, so they hold no
// pointer from one ride to the next.
struct ScoringTest : RideTest {
  void rideWith(int coins, int multiplier = 0) {
    ride({}, [&](SaveStore& s) {
      s.setInt("coins", coins);
      // A multiplier of 0 leaves the key out of the save altogether, so a test can also run with
      // what a save without it gives.
      if (multiplier) s.setInt("coinskerroin", multiplier);
    });
  }
  Object* trickButton(int i) { return find("stuntplace3a")->child(static_cast<size_t>(i)); }
  // Shown means laid out in a row 60 units apart: x is 0, 60, 120, 180 and 240. This is not the
  // opposite of buttonsHidden, since buttons at other places satisfy neither.
  bool buttonsShown() {
    for (int i = 0; i < 5; ++i)
      if (trickButton(i)->localPosition() != Vec3(static_cast<float>(i * 60), 0, 0)) return false;
    return true;
  }
  // Hiding moves the buttons far off to the side instead of deactivating them, so the position is
  // what tells.
  bool buttonsHidden() {
    for (int i = 0; i < 5; ++i)
      if (trickButton(i)->localPosition().x < 9000) return false;
    return true;
  }
  Color buttonColor(int i) { return trickButton(i)->get<Image>()->color; }
  // Popups from earlier payouts may still be in the scene, so the last one visited that is not
  // about to be destroyed wins. Returns an empty string when there is none.
  std::string lastCoinPopup() {
    std::string out;
    scene().forEachObject([&](Object* o) {
      if (o->name() == "coinpopup" && !o->destroyPending()) out = o->child(0)->get<Text>()->text;
    });
    return out;
  }
  Animator& animator() { return *find("Player")->get<Animator>(); }
  // A wheelie that holds itself while tricks are entered.
  void holdWheelie(float angle = 35) {
    // The flag is set along with the angle so that the wheelie lasts over many steps; the single
    // step lets the game notice it.
    bike().balance.keulii = 1;
    bike().balance.Wheelie = angle;
    steps(1);
  }
};

TEST_F(ScoringTest, AWheeliePaysByItsDistanceAndSetsTheRecord) {
  struct Row {
    float distance;
    int multiplier;
    int pay;
    const char* popup;
  };
  // The pay is 3.9 coins per unit of distance times the multiplier, rounded: 100 gives 390, or 780
  // at multiplier 2, and 0.4 gives 1.56, which becomes 2.
  const Row rows[] = {{100, 1, 390, "390\nCoins"}, {100, 2, 780, "780\nCoins"}, {0.4f, 1, 2, "2\nCoins"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.distance << " x" << r.multiplier);
    rideWith(1000, r.multiplier);
    BikeControl& b = bike();
    // The first step must see the raised wheel, because the payout needs a wheelie that was
    // already running; the assertion below stops the row if that did not happen.
    b.balance.Wheelie = 20;
    steps(1);
    ASSERT_EQ(b.score.eturengasoliylhaal, 1);
    // A leftover combo count is planted here so that its return to 0 on landing proves something.
    b.score.howmanytrick = 4;
    // The distance is overwritten after the wheelie has begun, so the pay does not depend on how
    // far the bike really rolled.
    b.score.mytime = r.distance;
    b.balance.Wheelie = 0;
    steps(1);
    EXPECT_EQ(storedCoins(), 1000 + r.pay) << "written at once";
    EXPECT_EQ(b.score.coins, 1000 + r.pay);
    EXPECT_EQ(b.score.roundcoins, r.pay);
    EXPECT_EQ(text("coins"), std::to_string(1000 + r.pay));
    EXPECT_EQ(lastCoinPopup(), r.popup);
    EXPECT_EQ(b.score.howmanytrick, 0) << "the combo ends with the wheelie";
    // The running total is kept in thousandths of the wheelie's distance, so 100 adds 0.1, while
    // the record keeps the distance as it is.
    EXPECT_FLOAT_EQ(game->store().getFloat("totalwheelies"), r.distance * 0.001f);
    EXPECT_FLOAT_EQ(game->store().getFloat("myrecord"), r.distance);
    EXPECT_EQ(popups("recordpopup"), 1);
    EXPECT_EQ(b.score.mytime, 0.0f);
    EXPECT_FLOAT_EQ(b.score.roundwheelie, r.distance);
  }
}

// The trophies' top wheelie speed: km/h from the speed bar's three units per m/s, kept at its best.
TEST_F(ScoringTest, AWheelieKeepsItsTopSpeedInKilometresAnHour) {
  rideWith(0);
  BikeControl& b = bike();
  Rigidbody* body = b.object().get<Rigidbody>();
  ASSERT_NE(body, nullptr);
  const auto rideAt = [&](float metresPerSecond, float wheelie) {
    // Speed and angle are both written again right before the step, so each call measures its own
    // pair and not what the previous ride left behind.
    body->setVelocity({0, 0, metresPerSecond});
    b.balance.Wheelie = wheelie;
    steps(1);
  };
  rideAt(25, 20);
  const int top = game->store().getInt("fastest");
  // 25 m/s times 3.6 is 90 km/h. The tolerance leaves room for the step changing the velocity and
  // for the whole number in the store.
  EXPECT_NEAR(top, 90, 3) << "25 m/s on the back wheel";
  rideAt(10, 20);
  EXPECT_EQ(game->store().getInt("fastest"), top) << "a slower wheelie keeps the best";
  rideAt(50, 0);
  EXPECT_EQ(game->store().getInt("fastest"), top) << "speed on both wheels does not count";
}

TEST_F(ScoringTest, AWheelieShortOfTheRecordPaysWithoutARecord) {
  // The stored record of 150 is above the 100 ridden below, so the landing still pays 390 but must
  // leave the record and its popup alone.
  ride({}, [](SaveStore& s) { s.setFloat("myrecord", 150); });
  bike().balance.Wheelie = 20;
  steps(1);
  bike().score.mytime = 100;
  bike().balance.Wheelie = 0;
  steps(1);
  EXPECT_EQ(storedCoins(), 390);
  EXPECT_FLOAT_EQ(game->store().getFloat("myrecord"), 150);
  EXPECT_EQ(popups("recordpopup"), 0);
}

TEST_F(ScoringTest, AnEndoPaysByItsDistanceUnlessATrickRuns) {
  struct Row {
    int multiplier;
    int pay;
  };
  // An endo pays 4.9 per unit of distance: 10 gives 49, and 98 at multiplier 2.
  for (Row r : {Row{1, 49}, Row{2, 98}}) {
    SCOPED_TRACE(r.multiplier);
    rideWith(0, r.multiplier);
    BikeControl& b = bike();
    b.balance.Endo = -10;
    // Calling update directly runs the scoring without a physics step in between, so the angle and
    // distance just written are the ones it sees.
    b.update();
    EXPECT_EQ(b.score.takaengasoliylhaal, 1);
    EXPECT_TRUE(buttonsShown()) << "the trick buttons show in an endo";
    b.score.mytime2 = 10;
    b.balance.Endo = 0;
    b.update();
    EXPECT_EQ(storedCoins(), r.pay);
    EXPECT_EQ(lastCoinPopup(), std::to_string(r.pay) + "\nCoins");
    EXPECT_FLOAT_EQ(game->store().getFloat("myrecord2"), 10);
    EXPECT_EQ(text("current wheelie"), "");
    EXPECT_TRUE(buttonsHidden());
  }
  // Goes on with the ride of the last row, whose balance is already 98. With a trick marked as
  // running, levelling the bike must neither add to that nor clear the distance.
  BikeControl& b = bike();
  b.balance.Endo = -10;
  b.update();
  b.score.mytime2 = 10;
  b.trick.stunt = 1;
  b.balance.Endo = 0;
  b.update();
  EXPECT_EQ(storedCoins(), 98) << "no pay while a trick runs";
  EXPECT_EQ(b.score.mytime2, 10.0f) << "the distance carries into the next endo";
}

// A balance near the int limit stops there instead of wrapping round to a negative one,
// whatever pays: a wheelie, an endo at a large multiplier, a drift, a trick combo.
TEST_F(ScoringTest, EveryPayoutStopsTheBalanceAtTheIntLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Row {
    const char* what;
    int coins, multiplier;
    // The payouts call the fixture's steps and so capture the test itself, which a plain function
    // pointer could not hold.
    std::function<void(BikeControl&)> pay;
  };
  // Each row starts where its payout must go past the limit: 390 coins with room for 100, 49
  // million with room for 1, 13 with no room, and a trick's pay multiplied by the limit itself,
  // where the product alone is already too large for an int.
  const Row rows[] = {
      {"wheelie", kMax - 100, 1,
       [&](BikeControl& b) {
         b.balance.Wheelie = 20;
         steps(1);
         b.score.mytime = 100;
         b.balance.Wheelie = 0;
         steps(1);
       }},
      {"endo", kMax - 1, 1000000,
       [&](BikeControl& b) {
         b.balance.Endo = -10;
         b.update();
         b.score.mytime2 = 10;
         b.balance.Endo = 0;
         b.update();
       }},
      {"drift", kMax, 1,
       [&](BikeControl& b) {
         b.drift.suttas = 1;
         b.drift.suttauslaskuri = 12.6f;
         steps(1);
       }},
      {"trick", 0, kMax,
       [&](BikeControl& b) {
         // Finishes the trick by a direct call, without entering digits or waiting out its two
         // seconds.
         b.score.howmanytrick = 3;
         b.trick.randomstunt = 3;
         b.tekiuuenstuntin();
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    rideWith(r.coins, r.multiplier);
    BikeControl& b = bike();
    r.pay(b);
    EXPECT_EQ(storedCoins(), kMax);
    EXPECT_EQ(b.score.coins, kMax);
    // The round's own earnings must stay positive too, which a wrapped payout would break even if
    // the balance were right.
    EXPECT_GT(b.score.roundcoins, 0);
    EXPECT_EQ(text("coins"), std::to_string(kMax));
  }
}

// What runs when the rider falls is lost with the ride; the held accelerator, the gear keys and
// the reset button no longer move the bike.
TEST_F(ScoringTest, AFallLosesWhatWasRunningAndTheBikeNeitherDrivesShiftsNorIsReset) {
  rideWith(100);
  BikeControl& b = bike();
  // The accelerator is never released in this test, so the zero motor torque below comes from the
  // ended ride and not from a lifted key.
  hold("Accel");
  steps(150);
  b.balance.keulii = 1;
  b.balance.Wheelie = 35;
  steps(1);
  // A distance and a running trick are both pending when the rider falls, so either of them could
  // still show up in the balance if it were paid.
  b.score.mytime = 50;
  b.trick.stunt = 1;
  b.trick.randomstunt = 3;
  find("Player")->get<BikeAnimation>()->kaatuunytt();
  steps(400);  // past the rider's rest: the bike is set upright
  EXPECT_TRUE(b.rideEnded());
  // The crash flag is down again by now while the ride stays ended, so the checks below cannot be
  // passing merely because the bike still counts as crashed.
  EXPECT_FALSE(b.drive.crash);
  EXPECT_EQ(storedCoins(), 100) << "neither the wheelie nor the trick was paid";
  EXPECT_EQ(b.score.roundcoins, 0);
  EXPECT_EQ(game->store().getFloat("myrecord"), 0.0f);
  EXPECT_TRUE(buttonsHidden());
  EXPECT_EQ(text("current wheelie"), "") << "the lost distance is not shown";
  const int gear = b.drive.currentGear;
  b.ShiftUp();
  b.ShiftDown();
  EXPECT_EQ(b.drive.currentGear, gear);
  // With the ride over, the wheels get no drive and the full brake power, which holds the bike
  // where it stands.
  for (const WheelComponent& w : b.wheels) {
    EXPECT_EQ(w.collider->motorTorque, 0.0f);
    EXPECT_EQ(w.collider->brakeTorque, b.bikeSetting.brakePower);
  }
  BikeCamera& cam = *find("Main Camera")->get<BikeCamera>();
  const Vec3 at = mopo().position();
  cam.RestBike();
  steps(50);
  EXPECT_EQ(cam.restTime, 0.0f) << "the reset button does nothing";
  EXPECT_LT(distance(mopo().position(), at), 0.1f);
}

TEST_F(ScoringTest, TheDistanceTextRoundsHalvesUpAndShowsNothingForZero) {
  struct Row {
    float distance;
    const char* shown;
  };
  // The number is rounded first and left blank when it comes to zero, but the unit stays: 0.4
  // shows as " M", while 2.5 goes up to 3 and 12.4 down to 12.
  const Row rows[] = {{0.4f, " M"}, {2.5f, "3 M"}, {12.4f, "12 M"}};
  ride();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.distance);
    bike().balance.Endo = -10;
    // Keeps the bike's own travel out of the distance planted on the next line.
    bike().drive.speed = 0;
    bike().score.mytime2 = r.distance;
    bike().update();
    EXPECT_EQ(text("current wheelie"), r.shown);
  }
}

TEST_F(ScoringTest, ADriftPaysItsPointsAndKeepsTheLongestDistance) {
  ride();
  BikeControl& b = bike();
  b.drift.suttas = 1;  // a drift that has just ended
  b.drift.suttauslaskuri = 12.6f;
  b.drift.suttauslaskuri2 = 30.4f;
  // The factor of 3 does not raise this payout, since 12.6 points still pay 13 coins; it only has
  // to fall back to 1 when the drift ends.
  b.drift.driftauskerroin = 3;
  steps(1);
  EXPECT_EQ(storedCoins(), 13);
  // The stored best is a whole number, so 30.4 is kept as 30, while the round's figure keeps its
  // fraction.
  EXPECT_EQ(game->store().getInt("driftmeter"), 30);
  EXPECT_FLOAT_EQ(b.score.rounddrifting, 30.4f);
  EXPECT_EQ(b.drift.driftauskerroin, 1);
  EXPECT_EQ(b.drift.suttauslaskuri, 0.0f);
  EXPECT_EQ(lastCoinPopup(), "13\nCoins");
}

TEST_F(ScoringTest, SequencesStartTheirTrickAndOnlyZeroOneAndThreeWorkInAnEndo) {
  struct Row {
    const char* digits;
    int trick;
    bool inEndo;
  };
  // Some sequences end in another one: "3012" ends in "12", and "1032" in "32". The rows therefore
  // also show that the whole entry decides the trick and not its last digits.
  const Row rows[] = {{"1032", 0, true}, {"32", 1, true},   {"43012", 2, false},
                      {"3012", 3, true}, {"412", 4, false}, {"342", 5, false},
                      {"02", 6, false},  {"12", 7, false},  {"132", 8, false}};
  ride();
  BikeControl& b = bike();
  for (const Row& r : rows) {
    for (float endo : {0.0f, -10.0f}) {
      SCOPED_TRACE(::testing::Message() << r.digits << " at endo " << endo);
      // The same ride serves all rows, so the running trick and the digits of the previous entry
      // are cleared by hand; otherwise the new digits would join the old ones.
      b.trick.stunt = 0;
      b.trick.temppustring.clear();
      b.balance.Endo = endo;
      enter(r.digits);
      // With the bike level in this sense, endo 0, all nine sequences are taken; at -10 just those
      // marked in the table are.
      const bool accepted = endo == 0 || r.inEndo;
      EXPECT_EQ(b.trick.stunt, accepted ? 1 : 0);
      if (accepted) {
        EXPECT_EQ(b.trick.randomstunt, r.trick);
        EXPECT_TRUE(buttonsHidden());
        EXPECT_EQ(b.trick.temppustring, r.digits);
      } else {
        EXPECT_EQ(b.trick.temppustring, "") << "a wrong sequence is cleared";
        for (int i = 0; i < 5; ++i) EXPECT_EQ(buttonColor(i), kWrong);
      }
      EXPECT_FALSE(animator().enabled()) << "entering digits frees the bones";
    }
  }
}

TEST_F(ScoringTest, AnUnfinishedEntryTimesOutAfterOneSecond) {
  ride();
  // No trick has this sequence, so it turns the buttons red and is cleared, which is why the next
  // digit stands alone as "3".
  enter("42");
  EXPECT_EQ(buttonColor(0), kWrong);
  enter("3");
  EXPECT_EQ(bike().trick.temppustring, "3");
  // Fifty steps of 0.02 s make exactly one second, which is still in time; the step after it
  // clears the entry and gives the buttons their idle colour back.
  steps(50);
  EXPECT_EQ(bike().trick.temppustring, "3");
  EXPECT_EQ(buttonColor(4), kWrong);
  steps(1);
  EXPECT_EQ(bike().trick.temppustring, "");
  EXPECT_EQ(bike().trick.laskeetemppua, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(buttonColor(i), kIdle);
  enter("444444");
  EXPECT_EQ(bike().trick.temppustring, "") << "more than five digits start over";
}

TEST_F(ScoringTest, ThreeTricksInOneWheeliePayTheComboAndShowIt) {
  ride();
  BikeControl& b = bike();
  holdWheelie();
  EXPECT_TRUE(buttonsShown()) << "a wheelie above 30 shows the buttons";
  struct Row {
    const char* digits;
    int pay;
    const char* combo;
  };
  // The pays add up to 40, 115 and 195. The combo text stays empty for the first trick and counts
  // from the second.
  const Row rows[] = {{"32", 40, ""}, {"1032", 75, "2X"}, {"3012", 80, "3X"}};
  int coins = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.digits);
    enter(r.digits);
    ASSERT_EQ(b.trick.stunt, 1);
    // A hundred steps are the full two seconds and must not pay yet; the payout comes on the step
    // after them.
    steps(100);
    EXPECT_EQ(storedCoins(), coins) << "a trick pays after two seconds";
    EXPECT_FALSE(animator().enabled()) << "the pose owns the bones";
    steps(1);
    coins += r.pay;
    EXPECT_EQ(storedCoins(), coins);
    EXPECT_EQ(b.trick.stunt, 0);
    EXPECT_TRUE(animator().enabled());
    EXPECT_EQ(text("timetogold3"), r.combo);
    EXPECT_EQ(lastCoinPopup(), std::to_string(r.pay) + "\nCoins");
    // The buttons need one more step after the payout before they return.
    steps(1);
    EXPECT_TRUE(buttonsShown()) << "shown again for the next trick";
  }
  EXPECT_EQ(b.score.roundtrick, 3);
  EXPECT_EQ(b.score.howmanytrick, 3);
  EXPECT_EQ(game->store().getInt("combo"), 3);
  EXPECT_EQ(game->store().getInt("stuntsrecord"), 3) << "the trophies count every trick";
  b.balance.keulii = 0;
  b.balance.Wheelie = 0;
  steps(1);
  EXPECT_EQ(text("timetogold3"), "") << "landing clears the combo";
  EXPECT_EQ(b.score.howmanytrick, 0);
}

TEST_F(ScoringTest, ATrickStillRunningWhenTheBikeIsLevelIsLost) {
  ride();
  BikeControl& b = bike();
  holdWheelie();
  enter("32");
  // Leaves the landing without any distance to pay, so coins could come only from the trick.
  b.score.mytime = 0;
  b.balance.keulii = 0;
  b.balance.Wheelie = 0;
  steps(1);
  EXPECT_EQ(b.trick.stunt, 0);
  // Runs past the hundred steps a trick takes, so a payout that was merely delayed would be caught
  // as well.
  steps(120);
  EXPECT_EQ(storedCoins(), 0) << "neither the trick nor an empty wheelie pays";
  EXPECT_TRUE(buttonsHidden());
}

TEST_F(ScoringTest, TrickPosesMoveTheBonesToTheirTargets) {
  ride();
  holdWheelie();
  Object* lHand = find(" L Hand");
  Object* leftHandle = find("Lefthandle");
  Object* rThigh = find(" R Thigh");
  const Quat thighTarget = Quat::euler(23.9f, -189.2f, -48.2f);
  const Quat thighBefore = rThigh->localRotation();
  enter("12");  // trick 7
  steps(1);
  EXPECT_LT(angleBetween(rThigh->localRotation(), slerp(thighBefore, thighTarget, 0.1f)), 0.01f)
      << "spherical, a tenth of the way each step";
  // Eighty steps in all, each closing a tenth of the gap, leave 0.9 to the power of 80, about 0.02
  // percent of it. The trick is still running then, as it lasts a hundred steps.
  steps(79);
  // World positions are blended by direction and length, good to a few millimetres.
  const float near = 0.01f;
  const Vec3 lift{0, 0.05f, 0};
  EXPECT_LT(distance(lHand->position(), leftHandle->position() + lift), near) << "hands on the raised handles";
  EXPECT_LT(distance(find(" R Foot")->position(), find("backseatgizmo")->position()), near);
  EXPECT_LT(distance(find(" L Foot")->position(), find("backseatgizmo")->position()), near);
  EXPECT_LT(distance(find(" Pelvis")->localPosition(), Vec3(0.088f, 0.039f, 0.7f)), 1e-3f);
  EXPECT_LT(angleBetween(rThigh->localRotation(), thighTarget), 0.1f);
  // Brings the trick to 110 steps, past its end, so the next sequence starts from a finished one.
  steps(30);

  holdWheelie();
  enter("412");  // trick 4: hands on the handles without the lift
  steps(80);
  EXPECT_LT(distance(lHand->position(), leftHandle->position()), near);
  EXPECT_LT(distance(find(" R Hand")->position(), find("Righthandle")->position()), near);
  steps(30);

  holdWheelie();
  Object* rCalf = find(" R Calf");
  const Quat calfTarget = Quat::euler(-65, 0, 0);
  // Taken before the digits are entered, since the first blending step is measured from this
  // rotation.
  const Quat calfBefore = rCalf->localRotation();
  enter("1032");  // trick 0 turns by linear interpolation
  steps(1);
  EXPECT_LT(angleBetween(rCalf->localRotation(), nlerp(calfBefore, calfTarget, 0.1f)), 0.01f);
  steps(80);
  EXPECT_LT(angleBetween(rCalf->localRotation(), calfTarget), 0.1f);
}

TEST_F(ScoringTest, TheCameraControlSurfaceForwardsToTheBike) {
  ride();
  BikeCamera& cam = *find("Main Camera")->get<BikeCamera>();
  BikeControl& b = bike();
  EXPECT_EQ(cam.ready, 1);
  cam.BikeAccelForward(1);
  cam.BikeAccelBack(-1);
  EXPECT_EQ(b.drive.accelFwd, 1.0f);
  EXPECT_EQ(b.drive.accelBack, -1.0f);
  cam.BikeShift2(true);
  EXPECT_TRUE(b.drive.shift2);
  cam.BikeStunt();
  EXPECT_TRUE(buttonsShown()) << "createstunt shows the buttons";
  cam.BikeStuntnew("3");
  EXPECT_EQ(b.trick.temppustring, "3");
  // Calling it a second time also drops the digit entered in between.
  cam.BikeStunt();
  EXPECT_EQ(b.trick.temppustring, "");
  cam.gearupp();
  EXPECT_EQ(b.drive.currentGear, 1);
  steps(30);
  cam.BikeAccelForward(0);
  cam.BikeAccelBack(0);
  // Read afresh, because the gear may have changed by itself during the thirty steps under
  // acceleration.
  int gear = b.drive.currentGear;
  cam.geardownn();
  EXPECT_EQ(b.drive.currentGear, gear - 1);

  // Speed and engine speed are set beforehand, so that the camera's camshaftmaara is the one thing
  // that differs between the two calls.
  b.drive.speed = 30;
  b.drive.motorRPM = 3500;
  cam.checkpauke();
  EXPECT_EQ(b.drive.paukkui, 0) << "the pop button needs camshaftmaara 5";
  cam.camshaftmaara = 5;
  cam.checkpauke();
  EXPECT_EQ(b.drive.paukkui, 1);

  // Stops the bike so that the upward speed checked below comes from the shove.
  body().setVelocity({0, 0, 0});
  cam.RestBike();
  EXPECT_EQ(cam.restTime, 2.0f);
  steps(1);
  EXPECT_GT(body().velocity().y, 1.0f) << "shoved upwards";
  const float restAfterOneFrame = cam.restTime;
  EXPECT_NEAR(restAfterOneFrame, 2 - dt(), 1e-4f);
  // The refused call must leave the countdown untouched; starting it over would put it back at 2.
  cam.RestBike();
  EXPECT_EQ(cam.restTime, restAfterOneFrame) << "once per two seconds";
}

TEST_F(ScoringTest, TheTiltReaderReportsTheDeviceTilt) {
  ride();
  tilt(0.4f);
  steps(1);
  EXPECT_FLOAT_EQ(find("Main Camera")->get<gyro>()->gyropower, 0.4f);
  // The reading reaches the camera's component after one step and the bike only after a second
  // one.
  EXPECT_TRUE(game->input().gyroEnabled());
  steps(1);
  EXPECT_FLOAT_EQ(bike().drive.kallistusarvo, 0.4f) << "read by the physics step";
}

}  // namespace
}  // namespace tg
