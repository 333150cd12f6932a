#pragma once
// The bicycle scene's spawner: the first-ride hint and the bicycle "mopo" + index, named "mopo".
#include <string>

#include "engine/content/reflect_fwd.h"

namespace tg {

class spawnaaja : public Component {
 public:
  int maa = 0;
  int mopo = 0;
  TemplateRef hintTemplate;  // the pop-up the first-ride hint is written on
  void start() override;
  void spawnaamopo();
  static void reflect(TypeBuilder<spawnaaja>& t);
};

// The bicycle ride's own scene actions: start from the garage's rider panel, ride again from
// the end panel.
class pyoranaloitus : public Component {
 public:
  std::string kohde = "bicycle";  // the scene a start loads
  void aloita();
  void uudestaan();
  void jatka();
  void tallille();
  static void reflect(TypeBuilder<pyoranaloitus>& t);
};

}  // namespace tg
