#pragma once
#include <string>
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/physics/wheel_collider.h"

namespace tg {

struct AxleInfo {
  Ref<WheelCollider> leftWheel, rightWheel;
  bool motor = false;
  bool steering = false;
  static void reflect(RecordBuilder<AxleInfo>& b);
};

// Road traffic: drives from lane marker to lane marker of its lane, easing off the motor in
// turns, and gives up (brakes and stands) when no marker lies ahead.
class vehicleScript : public Component {
 public:
  std::vector<Ref<Object>> targetsWPList;
  Ref<Object> mostClosestGO;
  float mostClosestDist = kScanRange;
  std::string nameWP_GO;
  int motorPower = 0;
  int standardMotorPower = 500;
  int brakePower = 0;
  int standardBrakePower = 1000;
  Ref<Object> playerDriver;
  std::vector<AxleInfo> axleInfos;
  float maxSteeringAngle = 30;
  Ref<Object> targetWP;
  float steering = 0;
  Vec3 dir;
  float angle = 0;

  static constexpr float kScanRange = 150;
  static constexpr float kReached = 5;
  static constexpr float kTooClose = 6;
  static constexpr float kLeftBehind = 200;

  void start() override;
  void fixedUpdate() override;
  void ScanForNextWP();
  static void ApplyLocalPositionToVisuals(WheelCollider& collider);
  static void reflect(TypeBuilder<vehicleScript>& t);

 private:
  void collectMarkers();
  // Bearing of a point in the vehicle's own frame, degrees (0 ahead, positive right).
  float bearingTo(Vec3 world) const;
};

}  // namespace tg
