/*
 * Plain data records for one motorbike: its ground reactions, engine and gearing numbers, wheels,
 * sounds and particles. They carry their defaults in place, so a record that nothing fills in
 * still holds usable numbers, while its object references start unset. WheelComponent differs from
 * the others in having no reflect function.
 */
#pragma once
// The per-bike settings records a motorbike template fills in.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/reflect_fwd.h"

namespace tg {

// A forward declaration is enough, because WheelComponent only stores a pointer to it.
class WheelCollider;

// One surface kind the wheels react to.
struct HitGround {
  std::string tag = "street";
  bool grounded = false;
  std::string brakeSound, groundSound;  // clip names
  Color brakeColor = Color::white();
  static void reflect(RecordBuilder<HitGround>& b);
};

struct BikeSetting {
  // Starts empty, so code that looks up a surface here must cope with finding no entry.
  std::vector<HitGround> hitGround;
  Ref<Object> MainBody, MainBody2, bikeSteer;
  float maxWheelie = 40;
  float speedWheelie = 30;
  float speedWheelie2 = 30;
  float bikePower = 120;
  float shiftPower = 150;
  float brakePower = 8000;
  float shiftDownRPM = 1500;
  float shiftUpRPM = 4000;
  float idleRPM = 700;
  float stiffness = 1;
  bool automaticGear = true;
  // One negative entry comes first, then five positive ones falling from 9 to 2.5. The list can be
  // given another length, so take the count from size().
  std::vector<float> gears = {-10, 9, 6, 4.5f, 3, 2.5f};
  float LimitBackwardSpeed = 60;
  float LimitForwardSpeed = 220;
  static void reflect(RecordBuilder<BikeSetting>& b);
};

struct ConnectWheel {
  Ref<Object> wheelFront, wheelBack, AxleFront, AxleBack;
  static void reflect(RecordBuilder<ConnectWheel>& b);
};

struct WheelSetting {
  float Radius = 0.3f;
  float Weight = 1000;
  float Distance = 0.2f;  // visual suspension travel up and down from rest
  static void reflect(RecordBuilder<WheelSetting>& b);
};

struct BikeWheels {
  ConnectWheel wheels;
  WheelSetting setting;
  static void reflect(RecordBuilder<BikeWheels>& b);
};

struct BikeSounds {
  Ref<AudioSource> IdleEngine, LowEngine, HighEngine, switchGear;
  static void reflect(RecordBuilder<BikeSounds>& b);
};

struct BikeParticles {
  TemplateRef brakeParticleTemplate;
  static void reflect(RecordBuilder<BikeParticles>& b);
};

// Built at set-up, one per wheel.
struct WheelComponent {
  Ref<Object> wheel, axle;
  // A plain pointer, unlike the Ref members around it: the struct does not own the collider, and
  // nothing here resets the pointer when the collider goes away.
  WheelCollider* collider = nullptr;
  Ref<Object> colliderObject;
  Vec3 startPos;
  float rotation = 0;
  float maxSteer = 0;
  bool drive = false;
  float pos_y = 0;
};

}  // namespace tg
