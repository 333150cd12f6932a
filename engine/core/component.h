#pragma once
#include <functional>
#include <string>

#include "engine/core/contact.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"

namespace tg {

class Object;
class Scene;
struct Context;

// Base of every behaviour attached to an object. The scene calls the hooks in the order the
// frame loop documents; a hook is only called while the component is enabled and its object
// is active in the hierarchy (awake and onDestroy excepted).
class Component : public Referable {
 public:
  ~Component() override = default;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onGui() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(const TriggerHit&) {}
  virtual void onTriggerStay(const TriggerHit&) {}
  virtual void onTriggerExit(const TriggerHit&) {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  Object& object() const { return *object_; }
  Scene& scene() const;
  Context& ctx() const;
  // Registered type name ("" for types created outside the registry).
  const std::string& typeName() const { return typeName_; }

  RoutineId startRoutine(Routine r);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  void invoke(std::function<void()> fn, double delay);
  void invokeRepeating(std::function<void()> fn, double firstDelay, double period);
  void cancelInvoke();

  // Engine bookkeeping.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Object;
  friend class Scene;
  Object* object_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
  bool destroyPending_ = false;
};

}  // namespace tg
