#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scheduler.h"

namespace tg {

struct Context;
class Scene;

// A per-scene service that plugs into the frame loop (the physics world, for one).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // After every fixedUpdate pass: step the simulation and deliver its events.
  virtual void fixedStep(Scene&) {}
  // After the frame's fixed steps, before any update (interpolated poses for drawing).
  virtual void beforeUpdate(Scene&) {}
  // After lateUpdate, before drawing.
  virtual void lateUpdate(Scene&) {}
  // Before any object of the scene is deleted, with the subtree root being deleted.
  virtual void objectRemoving(Object&) {}
  virtual void componentRemoving(Component&) {}
};

struct SceneId {
  int index = -1;
  std::string name;
  std::string text() const { return name.empty() ? std::to_string(index) : name; }
};

class Scene {
 public:
  Scene(Context& ctx, SceneId id);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Context& ctx() const { return ctx_; }
  const SceneId& id() const { return id_; }
  Scheduler& scheduler() { return scheduler_; }

  // Creates an object. With adopt false it stays outside the live scene (no awake, inactive in
  // the hierarchy) until adopt() is called on its root; loaders use that to fill fields first.
  Object* create(std::string name, Object* parent = nullptr, bool adopt = true);
  void adopt(Object* root);
  // Deferred: the object and its subtree disappear at the end of the frame.
  void destroy(Object* o);
  void destroy(Component* c);
  // Removes everything pending now (end of frame).
  void flushDestroyed();

  const std::vector<Object*>& roots() const { return roots_; }
  size_t objectCount() const { return owned_.size(); }

  // Lookups skip objects being removed. find and findWithTag see only active objects.
  Object* find(std::string_view name) const;
  Object* findLast(std::string_view name) const;
  Object* findIncludingInactive(std::string_view name) const;
  // '/' separated path from a root, inactive objects included.
  Object* findPath(std::string_view path) const;
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    for (Object* r : roots_)
      if (T* t = r->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Object* r : roots_) r->collectInChildren<T>(out, includeInactive);
    return out;
  }
  // Preorder walk over every object, inactive ones included.
  template <class F>
  void forEachObject(F&& f) const {
    for (Object* r : roots_) walk(r, f);
  }
  // Preorder walk over an object and its subtree, inactive ones included.
  template <class F>
  static void forEachInSubtree(Object& root, F&& f) {
    walk(&root, f);
  }
  // Every component of an object and its subtree, in the same order.
  template <class F>
  static void forEachComponentInSubtree(Object& root, F&& f) {
    forEachInSubtree(root, [&](Object* o) {
      for (const auto& c : o->components()) f(*c);
    });
  }

  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  void addSystem(std::unique_ptr<SceneSystem> s) { systems_.push_back(std::move(s)); }

  // Frame loop passes.
  void startPending();
  void fixedUpdate();
  void stepSystems();
  void update();
  void lateUpdate();
  void onGui();

  // Called by Object and Component.
  void componentAdded(Component* c);
  void componentEnabled(Component* c);
  void rootAdded(Object* o);
  void rootRemoved(Object* o);

 private:
  template <class F>
  static void walk(Object* o, F& f) {
    f(o);
    for (Object* c : o->children()) walk(c, f);
  }
  enum Pass { kFixedPass, kUpdatePass, kLatePass, kGuiPass, kPassCount };
  template <class F>
  void eachLive(Pass pass, F&& f);
  void removeSubtree(Object* o);
  void forgetComponent(Component* c);

  Context& ctx_;
  SceneId id_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::vector<std::unique_ptr<Object>> owned_;
  std::vector<Object*> roots_;
  std::vector<Component*> components_;  // creation order; null slots are compacted
  // Per frame pass, in creation order, the components whose type overrides that hook.
  std::vector<Component*> passLists_[kPassCount];
  bool forgotAny_ = false;  // null slots wait in the lists above
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  bool tearingDown_ = false;
};

}  // namespace tg
