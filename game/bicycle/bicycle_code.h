#pragma once
// The pedal bicycle on the object "mopo": drive, brakes, steering and the wheelie angle every
// physics step (bicycle_code.cpp), and what a run shows, rewards and how it ends
// (bicycle_events.cpp). Rules live in bicycle_rules.h.
#include "engine/content/reflect_fwd.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/bicycle/bicycle_rules.h"

namespace tg {

class Rigidbody;
class WheelCollider;
class controlHub;
class pedalControls;
class cyclesound;

class bicycle_code : public Component {
 public:
  // Scene settings.
  Ref<WheelCollider> coll_frontWheel, coll_rearWheel;
  Ref<Object> meshFrontWheel, meshRearWheel;
  Ref<Object> CoM;
  float normalCoM = -0.5f;
  Ref<Object> rearPendulumn, steeringWheel, suspensionFront_down, mainparenttii;
  float frontBrakePower = 20, LegsPower = 10, airRes = 6;
  TemplateRef boostTemplate;  // the flying boost thrown at a milestone
  TemplateRef popupTemplate;  // "coinprefab"

  // Run-time records.
  BicycleDrive drive;
  BicycleRun run;
  BicyclePower power;

  void start() override;
  void fixedUpdate() override;
  void update() override;
  void onTriggerEnter(const TriggerHit& hit) override;
  void onCollisionEnter(const Collision& c) override;
  void onCollisionStay(const Collision& c) override;

  void alko1();
  void kuoleetassa();
  Routine startracee2();
  void RearSuspensionRestoration();
  void FrontSuspensionRestoration(float sprWeakness);
  // A pop-up under "Canvas" (0, -140) unless another place is given.
  void popup(const std::string& text, Vec3 local = {0, -140, 0}, int fontSize = 0);
  Rigidbody* body() const { return body_; }

  static void reflect(TypeBuilder<bicycle_code>& t);

 private:
  void findHud();
  void applyCom();
  void placeWheel(WheelCollider* c, Object* mesh, bool front);
  void wheelieAndFrontWheel(float V);
  void driveStep(float V);
  void brakes(float V);
  void steering(float H);
  void leaning(float V);
  void restart();
  Routine crashMenu();
  // Run events.
  void groundProbe();
  void wheelieMetres();
  void wheelieEnded();
  void throwBoosts(int count);
  void storeRecord();
  void loopOver();
  void meterAndSound();
  void lavaStop(bool changeReady);
  void stuntTrackFinish();
  void plainFinish();
  void touchItem(Object& item);
  void touchStreet(Object& street);
  void showPowerFill(const char* icon, float fill);

  Rigidbody* body_ = nullptr;
  Ref<controlHub> hub_;
  Ref<pedalControls> stunt_;
  Ref<Object> mount_;  // "etupaikka", where the front wheel hangs
  Vec3 frontHome_;
  float frontApd_ = 0;
  float normalFrontSpring_ = 0, normalRearSpring_ = 0;
  Vec3 meterHome_;
  bool meterFound_ = false;
  Ref<Object> lastobject_;
  bool rival_ = false;  // steered by its own hub: the meter and the sounds are the rider's
};

}  // namespace tg
