/*
 * Plays the button sound, then moves the referenced panel to the local origin to open it or to
 * hiddenAt to close it. With no panel set, just the sound plays; the panel itself is moved, not
 * deactivated.
 */
#include "game/shell/panel_switch.h"

#include "engine/content/by_name.h"
#include "engine/content/registry.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace tg {

namespace {
void pressSound(Scene& s) { callOp(s, "sound1", "sound1", "soitabuttonpush"); }
}  // namespace

void panelswitch::open() {
  pressSound(scene());
  if (Object* p = panel.get()) p->setLocalPosition({0, 0, 0});
}

void panelswitch::close() {
  pressSound(scene());
  if (Object* p = panel.get()) p->setLocalPosition(hiddenAt);
}

void panelswitch::reflect(TypeBuilder<panelswitch>& t) {
  t.field("panel", &panelswitch::panel)
      .field("hiddenAt", &panelswitch::hiddenAt)
      .op("open", &panelswitch::open)
      .op("close", &panelswitch::close);
}

}  // namespace tg
