/*
 * Turns a back press into one of two actions. Each update polls the input; on a press, the open
 * panels are walked from last to first, and the first with a visible close button has that button
 * clicked, so its own closing steps run. If none has one, the quit question slides to the local
 * origin, where its answers either request the quit or move it away again.
 */
#include "game/shell/garage_back.h"

#include <algorithm>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/named_widgets.h"
#include "engine/ui/panel_stack.h"
#include "engine/ui/widgets.h"

namespace tg {

namespace {
const Vec3 kQuitHidden{9990, 0, 0};

// Nearest first, so a panel's own close button wins over one of a panel inside it.
Object* shownButtonNamed(Object& o, const std::vector<std::string>& names) {
  for (Object* child : o.children())
    if (isOnScreen(*child) && child->get<Button>() &&
        std::find(names.begin(), names.end(), child->name()) != names.end())
      return child;
  // Children that are not on screen are not searched, so a button below a hidden one is not found.
  for (Object* child : o.children())
    if (isOnScreen(*child))
      if (Object* found = shownButtonNamed(*child, names)) return found;
  return nullptr;
}
}  // namespace

void garageback::update() {
  if (ctx().input && ctx().input->backPressed()) back();
}

Object* garageback::closeButtonOf(Object& panel) const { return shownButtonNamed(panel, closebuttons); }

void garageback::back() {
  if (auto* stack = object().get<PanelStack>()) {
    std::vector<Object*> open = stack->openChildren();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      if (Object* close = closeButtonOf(**it)) {
        close->get<Button>()->click();
        return;
      }
  }
  // Also reached when panels are open but none shows a button from closebuttons, or when this
  // object has no PanelStack.
  moveLocal(scene(), quitpanel, {0, 0, 0});
}

// The store is committed on the way out, as at the end of every frame.
void garageback::quitgame() { ctx().quitRequested = true; }

void garageback::stay() { moveLocal(scene(), quitpanel, kQuitHidden); }

void garageback::reflect(TypeBuilder<garageback>& t) {
  t.field("closebuttons", &garageback::closebuttons)
      .field("quitpanel", &garageback::quitpanel)
      .op("back", &garageback::back)
      .op("quitgame", &garageback::quitgame)
      .op("stay", &garageback::stay);
}

}  // namespace tg
