#pragma once
// The back key in the garage (Escape, or a controller's back button): it closes the panel on
// top, as its own close button would, and with no panel open asks whether to quit.
#include <string>
#include <vector>

#include "engine/content/reflect_fwd.h"

namespace tg {

// On the garage canvas, beside its PanelStack.
class garageback : public Component {
 public:
  std::vector<std::string> closebuttons;  // the names a panel's close button may have
  std::string quitpanel = "quitmenu";

  void update() override;
  // Closes the top panel or opens the quit question.
  void back();
  void quitgame();
  void stay();
  static void reflect(TypeBuilder<garageback>& t);

 private:
  Object* closeButtonOf(Object& panel) const;
};

}  // namespace tg
