/*
 * Carries the controller's records to the sliders, fill colours and audio sources. Both components
 * find BikeControl on their own object at each callback and do nothing while it is missing or
 * disabled; the sound also needs a ride that is ready and not ended. The HUD only reads the
 * records, while the sound step writes Pitch, PitchDelay and shiftTime back.
 */
#include "game/riding/bike_readers.h"

#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"
#include "game/riding/bike_rules.h"

namespace tg {

namespace {
constexpr float kRedBelowTop = 20;  // speed-bar units
}  // namespace

void BikeHud::lateUpdate() {
  if (const BikeControl* bike = object().get<BikeControl>(); bike && bike->isActiveAndEnabled()) show(*bike);
}

void BikeHud::show(const BikeControl& bike) {
  showSpeed(bike);
  showAngle(bike);
}

void BikeHud::showAngle(const BikeControl& bike) {
  const HudState& h = bike.hud;
  if (Slider* s = bike.links.angleslidervalue.get(); s && h.angleShown) {
    s->maxValue = h.angleMax;
    s->setValueWithoutNotify(h.angleValue);
  }
  if (Image* img = bike.links.anglesliderchildcolor.get(); img && h.angleFilled) img->color = h.angleFill;
}

void BikeHud::showSpeed(const BikeControl& bike) {
  const float speed = bike.drive.speed;
  Object* bar = bike.links.speedslider.get();
  if (!bar) return;
  if (auto* s = bar->get<Slider>()) s->setValueWithoutNotify(speed);
  Object* area = bar->child(1);
  // With a top speed of 200 the fill turns red above 180; exactly 180 is still green.
  if (Object* fill = area ? area->child(0) : nullptr)
    if (auto* img = fill->get<Image>())
      img->color = speed > static_cast<float>(bike.ride.maxspeed) - kRedBelowTop ? Color::red() : Color::green();
}

void BikeEngineSound::fixedUpdate() {
  BikeControl* bike = object().get<BikeControl>();
  if (bike && bike->isActiveAndEnabled() && !bike->rideEnded() && bike->ride.ready == 1) step(*bike);
}

void BikeEngineSound::step(BikeControl& bike) {
  DriveState& d = bike.drive;
  d.Pitch = enginePitch(d.motorRPM, bike.bikeSetting, bike.enginePitchFactor());
  d.shiftTime = moveTowards(d.shiftTime, 0, 0.1f);
  const BikeSounds& sounds = bike.bikeSounds;
  // The target falls as pitch rises: 0.6 at pitch 1.2, and 0 at 1.8.
  if (AudioSource* idle = sounds.IdleEngine.get()) idle->setVolume(lerpf(idle->volume(), 1.8f - d.Pitch, 0.1f));
  // PitchDelay still holds the previous step's pitch, so this means rising pitch or open throttle.
  // A running shiftTime forces the low layer, which gives the dip during a gear change.
  const bool revving = (d.Pitch > d.PitchDelay || d.accel > 0) && d.shiftTime == 0;
  const float highTarget = revving ? 0.5f : 0.0f, lowTarget = revving ? 0.0f : 0.5f;
  if (AudioSource* high = sounds.HighEngine.get()) {
    high->setVolume(lerpf(high->volume(), highTarget, 0.2f));
    high->setPitch(d.Pitch);
  }
  if (AudioSource* low = sounds.LowEngine.get()) {
    low->setVolume(lerpf(low->volume(), lowTarget, 0.2f));
    low->setPitch(d.Pitch);
  }
  // Must stay last, or the comparison above would never see a rise.
  d.PitchDelay = d.Pitch;
}

}  // namespace tg
