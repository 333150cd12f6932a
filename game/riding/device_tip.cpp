/*
 * Chooses the wording of a control tip from the device in use and writes it to the text only when
 * that device changes. Both start() and update() go through show(), which asks tipDeviceFor() and
 * compares the answer with the remembered `shown`.
 */
#include "game/riding/device_tip.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"

namespace tg {

// The tilt sensor is tested first, so a phone with a controller connected still gets the phone
// words.
TipDevice tipDeviceFor(const Input& in) {
  if (in.hasTiltSensor()) return TipDevice::Phone;
  return in.controllerConnected() ? TipDevice::Pad : TipDevice::Keys;
}

// Without an input object the tip falls back to the keys wording.
void DeviceTip::show() {
  const Input* in = ctx().input;
  const TipDevice device = in ? tipDeviceFor(*in) : TipDevice::Keys;
  if (static_cast<int>(device) == shown) return;
  shown = static_cast<int>(device);
  if (Text* t = text.get()) t->text = device == TipDevice::Phone ? phone : device == TipDevice::Pad ? pad : keys;
}

void DeviceTip::reflect(TypeBuilder<DeviceTip>& t) {
  t.field("text", &DeviceTip::text)
      .field("phone", &DeviceTip::phone)
      .field("keys", &DeviceTip::keys)
      .field("pad", &DeviceTip::pad)
      .field("shown", &DeviceTip::shown);
}

}  // namespace tg
