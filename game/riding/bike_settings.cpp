/*
 * Gives the members of the bike settings records the string names under which a RecordBuilder
 * knows them. The reflect functions are static and read no instance: they hand over pairs of a
 * name and a member pointer. Records nest, since BikeSetting holds a list of HitGround and
 * BikeWheels holds a ConnectWheel and a WheelSetting, so an inner record's names are given in its
 * own reflect.
 */
#include "game/riding/bike_settings.h"

#include "engine/content/codec.h"

namespace tg {

// The compiler checks the member pointers but not the strings. Renaming a member forces an edit
// here, while its string can stay as it is, so the outside name does not have to change with it.
void HitGround::reflect(RecordBuilder<HitGround>& b) {
  b.field("tag", &HitGround::tag)
      .field("grounded", &HitGround::grounded)
      .field("brakeSound", &HitGround::brakeSound)
      .field("groundSound", &HitGround::groundSound)
      .field("brakeColor", &HitGround::brakeColor);
}

// A member added to the struct is not picked up by itself; it needs its own entry in this chain.
// Default values are not given here but in the struct, next to each member.
void BikeSetting::reflect(RecordBuilder<BikeSetting>& b) {
  b.field("hitGround", &BikeSetting::hitGround)
      .field("MainBody", &BikeSetting::MainBody)
      .field("MainBody2", &BikeSetting::MainBody2)
      .field("bikeSteer", &BikeSetting::bikeSteer)
      .field("maxWheelie", &BikeSetting::maxWheelie)
      .field("speedWheelie", &BikeSetting::speedWheelie)
      .field("speedWheelie2", &BikeSetting::speedWheelie2)
      .field("bikePower", &BikeSetting::bikePower)
      .field("shiftPower", &BikeSetting::shiftPower)
      .field("brakePower", &BikeSetting::brakePower)
      .field("shiftDownRPM", &BikeSetting::shiftDownRPM)
      .field("shiftUpRPM", &BikeSetting::shiftUpRPM)
      .field("idleRPM", &BikeSetting::idleRPM)
      .field("stiffness", &BikeSetting::stiffness)
      .field("automaticGear", &BikeSetting::automaticGear)
      .field("gears", &BikeSetting::gears)
      .field("LimitBackwardSpeed", &BikeSetting::LimitBackwardSpeed)
      .field("LimitForwardSpeed", &BikeSetting::LimitForwardSpeed);
}

void ConnectWheel::reflect(RecordBuilder<ConnectWheel>& b) {
  b.field("wheelFront", &ConnectWheel::wheelFront)
      .field("wheelBack", &ConnectWheel::wheelBack)
      .field("AxleFront", &ConnectWheel::AxleFront)
      .field("AxleBack", &ConnectWheel::AxleBack);
}

void WheelSetting::reflect(RecordBuilder<WheelSetting>& b) {
  b.field("Radius", &WheelSetting::Radius)
      .field("Weight", &WheelSetting::Weight)
      .field("Distance", &WheelSetting::Distance);
}

// Both members are records themselves, so a wheel's radius sits one level down, as Radius inside
// setting.
void BikeWheels::reflect(RecordBuilder<BikeWheels>& b) {
  b.field("wheels", &BikeWheels::wheels).field("setting", &BikeWheels::setting);
}

void BikeSounds::reflect(RecordBuilder<BikeSounds>& b) {
  b.field("IdleEngine", &BikeSounds::IdleEngine)
      .field("LowEngine", &BikeSounds::LowEngine)
      .field("HighEngine", &BikeSounds::HighEngine)
      .field("switchGear", &BikeSounds::switchGear);
}

void BikeParticles::reflect(RecordBuilder<BikeParticles>& b) {
  b.field("brakeParticleTemplate", &BikeParticles::brakeParticleTemplate);
}

}  // namespace tg
