/*
 * Keeps a component's enabled state and hands its routines and timers to the scene's scheduler,
 * passing the component along as their owner. Apart from isActiveAndEnabled and setEnabled, the
 * methods follow object_ without a null check, so they need a component already attached to an
 * object.
 */
#include "engine/core/component.h"

#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace tg {

Scene& Component::scene() const { return object_->scene(); }
Context& Component::ctx() const { return object_->scene().ctx(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!object_ || !object_->activeInHierarchy()) return;
  // enabledCalled_ keeps onEnable and onDisable paired. It changes before the hook runs, so a
  // setEnabled call made inside the hook sees the new state.
  if (on && !enabledCalled_) {
    enabledCalled_ = true;
    onEnable();
    scene().componentEnabled(this);
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    onDisable();
  }
}

RoutineId Component::startRoutine(Routine r) { return scene().scheduler().start(this, std::move(r)); }
void Component::stopRoutine(RoutineId id) { scene().scheduler().stop(id); }
void Component::stopAllRoutines() { scene().scheduler().stopAll(this); }

void Component::invoke(std::function<void()> fn, double delay) {
  scene().scheduler().invoke(this, std::move(fn), delay);
}
void Component::invokeRepeating(std::function<void()> fn, double firstDelay, double period) {
  scene().scheduler().invokeRepeating(this, std::move(fn), firstDelay, period);
}
void Component::cancelInvoke() { scene().scheduler().cancelTimers(this); }

}  // namespace tg
