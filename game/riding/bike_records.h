#pragma once
// The motorbike controller's state, one record per concern. The rules (bike_rules.h) read and
// step these records without a scene; BikeControl and the small reader components hold and
// show them. Registered under their flat names, so scenes, scripts and dumps see no records.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tg {

class Object;
class Text;
class Slider;
class Image;

// Pedals, tilt and the drive train: what the physics step reads and writes each step.
struct DriveState {
  // Inputs.
  float accelFwd = 0;
  float accelBack = 0;
  float accel = 0;
  bool brake = false;
  float kallistusarvo = 0;
  float kallistusarvo2 = 0;
  bool shift = false, shift2 = false, shifting = false;
  bool handBrake = false;  // kept for the hand-brake button; the ride never reads it

  // Gearbox and engine.
  float speed = 0;  // speed-bar units: three times metres per second
  int currentGear = 0;
  bool NeutralGear = true;
  float shiftDelay = 0;  // game time before which no shift is taken, s
  float shiftTime = 0;
  float motorRPM = 0, wantedRPM = 0;
  float curTorque = 100;
  float powerShift = 100;
  std::vector<float> efficiencyTable = {0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f,
                                        1.0f, 0.95f, 0.8f, 0.7f, 0.6f, 0.5f, 0.45f, 0.4f,
                                        0.36f, 0.33f, 0.3f, 0.2f, 0.1f, 0.05f};
  float efficiencyTableStep = 250;  // rpm per table entry

  // Tyres.
  float slip = 0;
  float w_rotate = 0;
  bool grounded = true;
  bool crash = false;
  float omastiffness = 1.2f;

  // Engine sound and exhaust pops.
  float Pitch = 0, PitchDelay = 0;
  int paukkui = 0;
  float paukkuitimer = 0;
};

// Wheelie and endo angles in degrees, and the tail-scrape and pause timers (physics steps).
struct BalanceState {
  float Wheelie = 0;
  float Endo = 0;
  float flipRotate = 0;
  float keulakulma = -24;  // the steering head's resting pitch
  int keulii = 0;
  int tailsoi = 0, mykillertimer = 0, olipaussil = 0;
  float paussitimer = 0, wheelieoli = 0;
};

// A drift (or wheel-spin) running, its counters and the grip that starts one.
struct DriftState {
  int suttaa = 0, suttas = 0;
  float suttauslaskuri = 0, suttauslaskuri2 = 0, suttauslopetuslaskuri = 0;
  int driftauskerroin = 1;
  int grip = 100;
};

// This ride's distances and payouts, the saved records and the coin and experience multipliers.
struct ScoreState {
  float mytime = 0, mytime2 = 0, totalwheelies = 0, myrecord = 0, myrecord2 = 0;
  int coins = 0, roundcoins = 0, roundtrick = 0;
  float roundwheelie = 0, roundendo = 0, rounddrifting = 0;
  int howmanytrick = 0, comborecord = 0, driftausmeterrecord = 0;
  int eturengasoliylhaal = 0, takaengasoliylhaal = 0;
  int coinskerroin = 1, expkerroin = 1, exp = 0;
};

// The trick being entered on the buttons and the one being posed.
struct TrickState {
  int stunt = 0, randomstunt = 0, mytime4 = 0;
  std::string temppustring;
  int laskeetemppua = 0, temppukeskenlaskuri = 0;
};

// The level, the bike and the riding values the garage set for this ride.
struct RideState {
  int ready = 0;
  int maa = 0, mopo = 0;
  float haastetimer = 0;   // level clock, s
  bool levelOver = false;  // won or fallen: the level clock stands still
  int acc = 50, wheeliearvo = 50, endoarvo = 50, speedarvo = 60, maxspeed = 10;
};

// The HUD widgets and scene objects the ride talks to, found at set-up.
struct SceneLinks {
  Ref<Object> cameraa, speedslider, angleslider, stuntparentnew, sound1, bikespawnObject, playerr,
      wheelbackkii, mymain2, wheelbackkipaikka, tuli, landingtext;
  Ref<Text> cointext, currentwheelie, combotext, tracktargettext1, tracktargettext2;
  Ref<Slider> angleslidervalue;
  Ref<Image> anglesliderchildcolor;
};

// What the angle bar shows, as the balance step last decided it; BikeHud paints it. Not
// registered: it is the bar's own state, not the ride's.
struct HudState {
  float angleMax = 110;  // degrees
  float angleValue = 0;  // degrees
  Color angleFill;
  bool angleShown = false;   // value and top decided at least once
  bool angleFilled = false;  // fill decided at least once
};

// Rider bones and the bike's anchors that the trick poses move, found one second after start.
struct RiderBones {
  Ref<Object> stuntosa1, stuntosa2, stuntosa3, stuntosa4, stuntosa5, stuntosa5b, stuntosa6,
      stuntosa7, stuntosa7b, stuntosa8, stuntosa10kasi2, stuntosa11, stuntosa12;
  Ref<Object> lefthandle, righthandle, takajalkatappi1, takajalkatappi2, takapenkkipaikka;
};

}  // namespace tg
