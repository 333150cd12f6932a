#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/contact.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"

namespace tg {

class Object;
class Scene;
struct Context;

// The per-frame hooks a component type overrides; the scene's passes visit only those.
enum HookBits : unsigned {
  kHookFixedUpdate = 1,
  kHookUpdate = 2,
  kHookLateUpdate = 4,
  kHookOnGui = 8,
  kAllHooks = 15,
};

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
  unsigned hooks() const { return hooks_; }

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
  unsigned hooks_ = kAllHooks;  // a type not known at compile time is visited by every pass
};

// Which hooks T overrides, from the types of &T::hook: a hook T does not declare (itself or
// through a base) still names Component's. Unreachable or overloaded names count as overridden.
template <class T>
constexpr unsigned hookMaskOf() {
  using Hook = void (Component::*)();
  unsigned m = kAllHooks;
  if constexpr (requires { &T::fixedUpdate; })
    if constexpr (std::is_same_v<decltype(&T::fixedUpdate), Hook>) m &= ~unsigned{kHookFixedUpdate};
  if constexpr (requires { &T::update; })
    if constexpr (std::is_same_v<decltype(&T::update), Hook>) m &= ~unsigned{kHookUpdate};
  if constexpr (requires { &T::lateUpdate; })
    if constexpr (std::is_same_v<decltype(&T::lateUpdate), Hook>) m &= ~unsigned{kHookLateUpdate};
  if constexpr (requires { &T::onGui; })
    if constexpr (std::is_same_v<decltype(&T::onGui), Hook>) m &= ~unsigned{kHookOnGui};
  return m;
}

}  // namespace tg
