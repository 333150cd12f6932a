#pragma once
// The motorbike controller: holds one bike's riding records (bike_records.h), applies the riding
// rules (bike_rules.h) each step and does what needs the scene. Set-up lives in
// bike_control_setup.cpp; the drive, balance and scoring steps in their own files; the speed and
// angle bars and the engine layers are shown by the readers in bike_readers.h.
#include <array>
#include <cstdint>
#include <string>

#include "engine/content/reflect_fwd.h"
#include "game/riding/bike_records.h"
#include "game/riding/bike_settings.h"

namespace tg {

class Rigidbody;
class Text;
class Animator;
class WheelCollider;
struct WheelHit;
class bikespawn;
class SaveStore;

class BikeControl : public Component {
 public:
  // Settings records (template values).
  BikeSetting bikeSetting;
  BikeWheels bikeWheels;
  BikeSounds bikeSounds;
  BikeParticles bikeParticles;

  // Riding state, one record per concern; registered under the members' flat names.
  DriveState drive;
  BalanceState balance;
  DriftState drift;
  ScoreState score;
  TrickState trick;
  RideState ride;
  SceneLinks links;
  HudState hud;
  RiderBones bones;

  std::array<WheelComponent, 2> wheels;
  // Dust and skid effect of each wheel, made on its first ground contact (slots 0 and 1 used).
  std::array<Ref<Object>, 4> wheelParticles;

  // Trick buttons: cyan at half opacity while idle, red after a wrong sequence.
  static constexpr Color kTrickIdle{0, 1, 1, 0.5f};
  static constexpr Color kTrickWrong{1, 0, 0, 0.5f};

  void awake() override;
  void start() override;

  // Builds the collider object "<wheel name>WheelCollider" for a wheel.
  WheelComponent SetWheelComponent(Object* wheel, Object* axle, bool driven, float maxSteer, float pos_y);
  void laskearvoo();
  // The physics step (drive, balance decision, scoring) and the frame logic (angles).
  void fixedUpdate() override;
  void update() override;
  void ShiftUp();
  void ShiftDown();
  // Trick entry: one digit from a trick button; showing the buttons; paying a finished trick.
  void createstuntnew(const std::string& numbersz);
  void createstunt();
  void tekiuuenstuntin();
  // Exhaust pop (bound through the camera's button) and the turbo's flame.
  void paukkuu();
  void paukkuuturbo();
  // The bike's own engine pitch factor (1 for a bike outside the catalogue).
  float enginePitchFactor() const;
  Routine findparts2();
  Rigidbody* body() const { return body_; }
  // A fall ends the ride for good: from then on the bike neither drives, shifts nor pays, and
  // nothing is measured or recorded while the end-of-ride panel is open.
  void endRide();
  bool rideEnded() const { return rideEnded_; }

  static void reflect(TypeBuilder<BikeControl>& t);

 private:
  void configureWheelCollider(WheelCollider& c) const;
  void showFlame();
  void findSceneReferences();
  void manualGearbox(const SaveStore& st);
  // What is left of the physics step and the frame once the ride has ended.
  void lieStill();
  void holdUprightAfterRide();

  // Drive (bike_control_drive.cpp).
  void throttlePush();
  void coastingPush();
  void measureSpeed();
  void releaseAfterCrash();
  void automaticGearbox();
  void wheelStep(size_t index, float& sum, int& driven, float dt);
  void swapWheelColliders(const WheelComponent& w) const;
  void brakesAndSlip(WheelComponent& w, WheelCollider& c, bool rear);
  void rearStiffness(WheelCollider& c) const;
  void torqueFactor();
  void spinWheel(WheelComponent& w, const WheelCollider& c, float dt);
  void groundContact(size_t index, const WheelHit& hit, float dt);
  void noGroundContact(size_t index);
  bool surfaceKinds(size_t index, const WheelHit& hit);
  void wheelEffects(size_t index, bool surface, float sidewaysSlip, float dt);
  void visualSuspension(WheelComponent& w, const WheelHit& hit);
  void driftState(size_t index);
  void driftTurn();
  void endDrift();
  Object* dustFor(size_t index);
  void driveTorque(float eff);
  void driftStart();

  // Balance (bike_control_balance.cpp).
  void tiltDecision(float dt);
  void tooFastHint(bool leaningBack);
  void readTilt();
  void placeRearWheel();
  void rearWheelToMain2();
  void angleBar(float value);
  void angleBarMax(float maxValue);
  void angleBarFill(Color c);
  void limits();
  void fall();
  void integrateAngles(float dt);
  void leanBackFrame(float dt);
  void levelBodies();
  void readFlipRotate();
  void showAngles();

  // Scoring and tricks (bike_control_scoring.cpp).
  void wheelieMeasurement();
  void recordWheelieSpeed();
  void endoMeasurement();
  void payWheelie();
  void payEndo();
  void payDrift();
  int payIn(std::int64_t amount);
  void coinPopup(float amount);
  void showCoins();
  void showDistance(float d);
  void setText(const Ref<Text>& t, const std::string& s);
  bikespawn* spawner() const;
  Animator* riderAnimator() const;
  void setRiderAnimator(bool on);
  void trickEntryTimeout();
  void trickPose();
  void poseBones(int which);
  void learnTrickButtons();
  void showTrickButtons(bool show);
  void paintTrickButtons(Color c);
  bool bothWheelsDown() const;

  Rigidbody* body_ = nullptr;
  // Where each trick button sits while shown; hiding moves it far to the right of that.
  std::array<Vec3, 5> trickButtonHome_{};
  bool trickButtonsKnown_ = false;
  bool rideEnded_ = false;
};

}  // namespace tg
