#pragma once
// A tip that names the controls of the device played on: tilting on a phone, the keys on a
// desktop, and the keys and the controller stick while a controller is connected.
#include <string>

#include "engine/content/reflect_fwd.h"

namespace tg {

class Input;
class Text;

enum class TipDevice { Phone = 0, Keys = 1, Pad = 2 };

TipDevice tipDeviceFor(const Input& in);

class DeviceTip : public Component {
 public:
  Ref<Text> text;
  std::string phone, keys, pad;
  int shown = -1;  // the TipDevice whose words are on show

  void start() override { show(); }
  // Every frame: a controller plugged in while the tip is up changes its words.
  void update() override { show(); }
  static void reflect(TypeBuilder<DeviceTip>& t);

 private:
  void show();
};

}  // namespace tg
