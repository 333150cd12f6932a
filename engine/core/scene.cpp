/*
 * Owns a scene's objects and drives their components through the start, fixed, update, late and
 * GUI passes. Objects live in owned_, while roots_, components_ and passLists_ hold plain
 * pointers, so a removal must clear those before the memory goes. destroy only flags and queues;
 * flushDestroyed later runs the callbacks, tells the systems and frees. The pending lists hold
 * weak references, so an entry whose target has gone reads as null and is skipped.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/context.h"

namespace tg {

Scene::Scene(Context& ctx, SceneId id) : ctx_(ctx), id_(std::move(id)), scheduler_(ctx.time) {}

Scene::~Scene() {
  tearingDown_ = true;
  // Components see onDestroy before anything is freed, so they may still look around.
  for (Component* c : components_)
    if (c && c->awoken_) c->onDestroy();
  for (auto& s : systems_)
    for (Object* r : roots_) s->objectRemoving(*r);
  // The plain pointer lists go first, then the objects, and the systems last, so systems still
  // exist while object destructors run.
  components_.clear();
  roots_.clear();
  owned_.clear();
  systems_.clear();
}

Object* Scene::create(std::string name, Object* parent, bool adoptNow) {
  owned_.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object* o = owned_.back().get();
  // A parent decides the outcome: adoptNow is then ignored, and a child of an unadopted parent
  // waits until adopt reaches its root.
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    if (parent->adopted_) {
      o->adopted_ = true;
      o->refreshActive(parent->activeInHierarchy_);
    }
  } else if (adoptNow) {
    adopt(o);
  }
  return o;
}

void Scene::adopt(Object* root) {
  if (root->adopted_) return;
  auto mark = [](Object* o) { o->adopted_ = true; };
  // The whole subtree is marked before refreshActive, so activation does not meet a node that
  // still counts as outside the scene.
  walk(root, mark);
  if (!root->parent_) roots_.push_back(root);
  root->refreshActive(root->parent_ ? root->parent_->activeInHierarchy_ : true);
}

void Scene::rootAdded(Object* o) { roots_.push_back(o); }
void Scene::rootRemoved(Object* o) { std::erase(roots_, o); }

void Scene::componentAdded(Component* c) {
  components_.push_back(c);
  // Entries follow the order of the Pass enum; a new pass needs its bit at the same position.
  const unsigned bits[kPassCount] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate, kHookOnGui};
  for (int p = 0; p < kPassCount; ++p)
    if (c->hooks() & bits[p]) passLists_[p].push_back(c);
}

void Scene::forgetComponent(Component* c) {
  // Slots become null rather than being erased, so positions hold for loops that run by index;
  // flushDestroyed compacts them once.
  std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
  for (auto& list : passLists_) std::replace(list.begin(), list.end(), c, static_cast<Component*>(nullptr));
  forgotAny_ = true;
}

void Scene::componentEnabled(Component* c) {
  if (!c->started_) pendingStart_.push_back(refTo(c));
}

// Flags the whole subtree at once, so name and tag lookups and the passes skip it from now on,
// though the memory stays until flushDestroyed. The flag also stops a second call from queueing
// the object again.
void Scene::destroy(Object* o) {
  if (!o || o->destroyPending_) return;
  auto mark = [](Object* n) {
    n->destroyPending_ = true;
    for (auto& c : n->components_) c->destroyPending_ = true;
  };
  walk(o, mark);
  pendingDestroy_.push_back(refTo(o));
}

void Scene::destroy(Component* c) {
  if (!c || c->destroyPending_) return;
  c->destroyPending_ = true;
  pendingComponentDestroy_.push_back(refTo(c));
}

// Nodes are gathered first because the walk needs the tree that detaching and freeing take apart.
// The callbacks run for the whole subtree before any of its nodes is freed here.
void Scene::removeSubtree(Object* o) {
  std::vector<Object*> nodes;
  auto collectNode = [&](Object* n) { nodes.push_back(n); };
  walk(o, collectNode);
  for (Object* n : nodes)
    for (auto& c : n->components_) {
      if (c->enabledCalled_) {
        // Cleared before the callback, so code that tests the flag during onDisable already sees
        // the component as disabled.
        c->enabledCalled_ = false;
        c->onDisable();
      }
      if (c->awoken_) c->onDestroy();
      scheduler_.stopAll(c.get());
      scheduler_.cancelTimers(c.get());
    }
  for (auto& s : systems_) s->objectRemoving(*o);
  o->detachFromParent();
  for (Object* n : nodes)
    for (auto& c : n->components_) forgetComponent(c.get());
  // Free children before parents; owned_ keeps creation order otherwise.
  std::erase_if(owned_, [&](const std::unique_ptr<Object>& p) {
    return std::find(nodes.begin(), nodes.end(), p.get()) != nodes.end();
  });
}

void Scene::flushDestroyed() {
  // Callbacks may destroy more; loop until quiet.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      // A component of a doomed object is left to removeSubtree, which tears down the object's
      // components together.
      if (!c || c->object().destroyPending_) continue;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
      }
      if (c->awoken_) c->onDestroy();
      scheduler_.stopAll(c);
      scheduler_.cancelTimers(c);
      for (auto& s : systems_) s->componentRemoving(*c);
      forgetComponent(c);
      auto& list = c->object().components_;
      std::erase_if(list, [&](auto& p) { return p.get() == c; });
    }
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : objs)
      if (Object* o = ref.get()) {
        // A parent removed earlier in this pass has freed it already.
        removeSubtree(o);
      }
  }
  // Runs after the removals so that routines and timers they stopped are freed in the same flush.
  scheduler_.collect();
  // Nothing was removed in most frames: no scan of every component then.
  if (!forgotAny_) return;
  forgotAny_ = false;
  std::erase(components_, nullptr);
  for (auto& list : passLists_) std::erase(list, nullptr);
}

Object* Scene::find(std::string_view name) const {
  Object* hit = nullptr;
  forEachObject([&](Object* o) {
    if (!hit && o->name_ == name && o->activeInHierarchy_ && !o->destroyPending_) hit = o;
  });
  return hit;
}

Object* Scene::findLast(std::string_view name) const {
  Object* hit = nullptr;
  forEachObject([&](Object* o) {
    if (o->name_ == name && o->activeInHierarchy_ && !o->destroyPending_) hit = o;
  });
  return hit;
}

Object* Scene::findIncludingInactive(std::string_view name) const {
  Object* hit = nullptr;
  forEachObject([&](Object* o) {
    if (!hit && o->name_ == name && !o->destroyPending_) hit = o;
  });
  return hit;
}

// For "a/b/c" the head is "a" and findChild gets "b/c". Roots may share a name, so a failed match
// moves on to the next root.
Object* Scene::findPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Object* r : roots_) {
    if (r->name_ != head || r->destroyPending_) continue;
    if (slash == std::string_view::npos) return r;
    if (Object* o = r->findChild(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

Object* Scene::findWithTag(std::string_view tag) const {
  Object* hit = nullptr;
  forEachObject([&](Object* o) {
    if (!hit && o->tag_ == tag && o->activeInHierarchy_ && !o->destroyPending_) hit = o;
  });
  return hit;
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  forEachObject([&](Object* o) {
    if (o->tag_ == tag && o->activeInHierarchy_ && !o->destroyPending_) out.push_back(o);
  });
  return out;
}

template <class F>
void Scene::eachLive(Pass pass, F&& f) {
  // Components added during the pass wait for the next one.
  const std::vector<Component*>& list = passLists_[pass];
  // The count is fixed and access is by index: a callback may add a component, and that push_back
  // can reallocate the list under an iterator.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->started_ && c->enabled_ && !c->destroyPending_ && c->object_->activeInHierarchy_)
      f(c);
  }
}

void Scene::startPending() {
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      // A component may be queued twice, or be inactive by now; an inactive one leaves the queue
      // and returns through componentEnabled.
      if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
      // Set before start, so re-enabling inside it does not queue the component again.
      c->started_ = true;
      c->start();
    }
  }
}

void Scene::fixedUpdate() { eachLive(kFixedPass, [](Component* c) { c->fixedUpdate(); }); }

void Scene::stepSystems() {
  for (auto& s : systems_) s->fixedStep(*this);
}

void Scene::update() {
  for (auto& s : systems_) s->beforeUpdate(*this);
  eachLive(kUpdatePass, [](Component* c) { c->update(); });
}

void Scene::lateUpdate() {
  eachLive(kLatePass, [](Component* c) { c->lateUpdate(); });
  for (auto& s : systems_) s->lateUpdate(*this);
}

void Scene::onGui() { eachLive(kGuiPass, [](Component* c) { c->onGui(); }); }

}  // namespace tg
