#pragma once
// Road boxes of the bicycle worlds: they fade from the first touch and vanish in smoke; a
// parent box's first touch scatters pickups on its boost spots and drops a scenery piece.
#include "engine/content/reflect_fwd.h"

namespace tg {

class boxkatoaa : public Component {
 public:
  int koski = 0;      // 1 while fading
  int level = 0;      // fade class
  float timeria = 1;  // opacity left; gone below 0
  int isparent = 0;   // 1 until its first touch; 2 once touched with kind 3
  int ishard = 0;     // 0 boxes, 1 rocks, 2+ grass
  // Boost spots; unset ones are the children named "boostpaikka1" .. "boostpaikka4".
  Ref<Object> boostpaikka1, boostpaikka2, boostpaikka3, boostpaikka4;
  TemplateRef savu;

  void start() override;
  void fixedUpdate() override;
  void koskee() { touch(1); }
  void koskee2() { touch(2); }
  void koskee3() { touch(3); }
  static void reflect(TypeBuilder<boxkatoaa>& t);

 private:
  void touch(int kind);
  void scatter(int kind);
  void showOpacity();
  void vanish();
  Object* spot(int n) const;
  bool ownMaterials_ = false;
};

}  // namespace tg
