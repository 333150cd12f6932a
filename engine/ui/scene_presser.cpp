/*
 * Passes named presses and releases to the matching button of the context's current scene, doing
 * nothing when the context, scene, object or Button is absent.
 */
#include "engine/ui/scene_presser.h"

#include "engine/core/context.h"
#include "engine/ui/widgets.h"

namespace tg {

namespace {
Button* buttonNamed(Context* ctx, const std::string& name) {
  Object* o = ctx && ctx->scene ? ctx->scene->find(name) : nullptr;
  return o ? o->get<Button>() : nullptr;
}
}  // namespace

void ScenePresser::press(const std::string& objectName) {
  if (Button* b = buttonNamed(ctx_, objectName)) b->pointerDown();
}

void ScenePresser::release(const std::string& objectName) {
  if (Button* b = buttonNamed(ctx_, objectName)) b->pointerUp();
}

}  // namespace tg
