/*
 * Steers a wheeled vehicle along the lane markers that share one name. start aims at the nearest
 * marker, and each fixed step feeds the wheels the steering and power worked out in the step
 * before, then computes new ones from the target's direction. Coming close to the target triggers
 * ScanForNextWP, which picks the next marker or puts the brakes on. The vehicle is destroyed when
 * its target disappears or the rider is too far away.
 */
#include "game/road/vehicle_script.h"

#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/scene.h"
#include "game/road/road_rules.h"

namespace tg {

void AxleInfo::reflect(RecordBuilder<AxleInfo>& b) {
  b.field("leftWheel", &AxleInfo::leftWheel)
      .field("rightWheel", &AxleInfo::rightWheel)
      .field("motor", &AxleInfo::motor)
      .field("steering", &AxleInfo::steering);
}

// Inactive and dying markers are left out. Both scans dereference the list without a check, so
// they rebuild it just before use.
void vehicleScript::collectMarkers() {
  targetsWPList.clear();
  scene().forEachObject([this](Object* o) {
    if (o->name() == nameWP_GO && o->activeInHierarchy() && !o->destroyPending()) targetsWPList.push_back(refTo(o));
  });
}

// A point at local x 1, z 1 gives 45 degrees; one straight behind gives 180 either way.
float vehicleScript::bearingTo(Vec3 world) const {
  Vec3 local = object().inverseTransformPoint(world);
  return std::atan2(local.x, local.z) * 57.29578f;
}

void vehicleScript::start() {
  // Any other name falls back to the right lane, and this must happen before the markers are
  // collected by name.
  if (nameWP_GO != "laneR1" && nameWP_GO != "laneL1") nameWP_GO = "laneR1";
  motorPower = standardMotorPower;
  mostClosestDist = kScanRange;
  collectMarkers();
  Vec3 here = object().position();
  for (const Ref<Object>& m : targetsWPList) {
    float d = distance(m->position(), here);
    // Takes the nearest marker within 150 in any direction, even behind. If none is found and no
    // target was set beforehand, the first fixed step destroys the vehicle.
    if (d < mostClosestDist) {
      mostClosestDist = d;
      targetWP = m;
    }
  }
  playerDriver = refTo(scene().find("mopo"));
}

void vehicleScript::fixedUpdate() {
  for (AxleInfo& axle : axleInfos) {
    for (WheelCollider* w : {axle.leftWheel.get(), axle.rightWheel.get()}) {
      if (!w) continue;
      if (axle.steering) w->steerAngle = steering;
      if (axle.motor) {
        w->motorTorque = static_cast<float>(motorPower);
        w->brakeTorque = static_cast<float>(brakePower);
      }
      ApplyLocalPositionToVisuals(*w);
    }
  }
  Object* target = targetWP.get();
  if (!target || target->destroyPending()) {
    scene().destroy(&object());
    return;
  }
  Vec3 here = object().position();
  dir = object().inverseTransformDirection(target->position() - here);
  angle = std::atan2(dir.x, dir.z) * 57.29578f;
  steering = road::steeringFor(angle, maxSteeringAngle);
  motorPower = road::motorPowerFor(standardMotorPower, steering);
  // Comes after the power is computed, so a scan that gives up brakes the wheels from the next
  // step on.
  if (distance(target->position(), here) < kReached) ScanForNextWP();
  Object* rider = playerDriver.get();
  if (!rider) return;  // no rider this step: the check waits for the next one
  if (distance(rider->position(), here) > kLeftBehind) scene().destroy(&object());
}

void vehicleScript::ScanForNextWP() {
  collectMarkers();
  // Cleared first, so an earlier pick cannot pass for a result of this scan.
  mostClosestGO = {};
  mostClosestDist = kScanRange;
  Vec3 here = object().position();
  for (const Ref<Object>& m : targetsWPList) {
    float d = distance(m->position(), here);
    float bearing = bearingTo(m->position());
    // A marker counts as reached under 5, and the minimum of 6 keeps that same marker from being
    // chosen again. The bearing test keeps the front half: of markers at 4, 40 and 60 ahead, the
    // one at 40 wins.
    if (d > kTooClose && d < mostClosestDist && bearing > -90 && bearing < 90) {
      mostClosestDist = d;
      mostClosestGO = m;
    }
  }
  if (mostClosestGO) {
    targetWP = mostClosestGO;
  } else {
    // Clears the base that motorPowerFor works from. Finding a marker later does not restore it or
    // release the brake.
    standardMotorPower = 0;
    brakePower = standardBrakePower;
  }
}

// Copies the collider's computed pose to its first child, so the visible wheel follows steering
// and suspension.
void vehicleScript::ApplyLocalPositionToVisuals(WheelCollider& collider) {
  Object* visual = collider.object().child(0);
  if (!visual) return;
  Vec3 p;
  Quat q;
  collider.getWorldPose(p, q);
  visual->setPosition(p);
  visual->setRotation(q);
}

void vehicleScript::reflect(TypeBuilder<vehicleScript>& t) {
  t.field("targetsWPList", &vehicleScript::targetsWPList)
      .field("mostClosestGO", &vehicleScript::mostClosestGO)
      .field("mostClosestDist", &vehicleScript::mostClosestDist)
      .field("nameWP_GO", &vehicleScript::nameWP_GO)
      .field("motorPower", &vehicleScript::motorPower)
      .field("standardMotorPower", &vehicleScript::standardMotorPower)
      .field("brakePower", &vehicleScript::brakePower)
      .field("standardBrakePower", &vehicleScript::standardBrakePower)
      .field("playerDriver", &vehicleScript::playerDriver)
      .field("axleInfos", &vehicleScript::axleInfos)
      .field("maxSteeringAngle", &vehicleScript::maxSteeringAngle)
      .field("targetWP", &vehicleScript::targetWP)
      .field("steering", &vehicleScript::steering)
      .field("dir", &vehicleScript::dir)
      .field("angle", &vehicleScript::angle);
}

}  // namespace tg
