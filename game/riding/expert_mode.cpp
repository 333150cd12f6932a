/*
 * Applies the stored expert setting when a scene starts and, where the component is armed, stores
 * a new choice. start() keeps the gear buttons only if the setting is 1 and the stored bike can be
 * shifted by hand.
 */
#include "game/riding/expert_mode.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"

namespace tg {

namespace {
Toggle* sceneToggle(Scene& s) {
  Object* o = s.find("Toggle");
  return o ? o->get<Toggle>() : nullptr;
}
}  // namespace

void expertmodee::start() {
  paalla = ctx().store().getInt("expertmode");
  bool keepGears = false;
  if (paalla == 1) {
    // Shown without firing its change bindings: starting is not a choice by the player.
    if (Toggle* t = sceneToggle(scene())) t->setIsOnWithoutNotify(true);
    // With the setting at 1 and bike 23 stored, automaticOnly() is true and the buttons still go.
    keepGears = !automaticOnly(ctx().store().getInt("mopo"));
  }
  if (!keepGears)
    if (Object* g = scene().find("gearbutton")) scene().destroy(g);
}

// A missing toggle is stored as 0.
void expertmodee::click() {
  if (ready != 1) return;
  Toggle* t = sceneToggle(scene());
  ctx().store().setInt("expertmode", t && t->isOn() ? 1 : 0);
  ctx().loadScene(0);
}

void expertmodee::reflect(TypeBuilder<expertmodee>& t) {
  t.field("paalla", &expertmodee::paalla).field("ready", &expertmodee::ready).op("click", &expertmodee::click);
}

}  // namespace tg
