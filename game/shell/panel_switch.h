#pragma once
// A button that opens or closes one garage window the menu numbers do not cover: the window
// slides on screen and off it like every garage panel.
#include "engine/content/reflect_fwd.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tg {

class panelswitch : public Component {
 public:
  Ref<Object> panel;
  Vec3 hiddenAt{9990, 0, 0};

  void open();
  void close();
  static void reflect(TypeBuilder<panelswitch>& t);
};

}  // namespace tg
