/*
 * Keeps a scene tree node's links, activity and pose consistent. Pose setters write local values
 * and mark the subtree dirty; the next world read recomputes from the parent chain and caches the
 * result. Activity flows down the tree through refreshActive, which also drives awake, onEnable
 * and onDisable. Until adopted_ is set, setActive, setParent and addComponent only record their
 * change and start none of these callbacks.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace tg {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  // A root is treated as if it had an active parent.
  if (adopted_) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Recomputes the effective activity and passes it down. awoken_ limits awake to one call per
// component, and enabledCalled_ pairs each onDisable with an earlier onEnable.
void Object::refreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_ && !destroyPending_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    // Goes by index and reads the size again each round, because a callback may add components and
    // reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (now) {
        if (!c->awoken_) {
          c->awoken_ = true;
          c->awake();
        }
        // awake may have disabled the component or deactivated this object, so both flags are read
        // again here.
        if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
          c->enabledCalled_ = true;
          c->onEnable();
          scene_->componentEnabled(c);
        }
      } else {
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          c->onDisable();
        }
        // Routines end with the object's activity; timers wait for it to come back.
        scene_->scheduler().stopAll(c);
      }
    }
  }
  // A callback above may have changed the tree; walk a copy.
  std::vector<Object*> kids = children_;
  // Children that a callback has moved to another parent are skipped. The member is passed rather
  // than the local value, since a callback may have changed it.
  for (Object* ch : kids)
    if (ch->parent_ == this) ch->refreshActive(activeInHierarchy_);
}

// Follows the first match at each level without backtracking: for "a/b", only the first child
// named "a" is searched for "b". An empty path gives null.
Object* Object::findChild(std::string_view path) const {
  const Object* cur = this;
  while (cur && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (Object* ch : cur->children_)
      if (ch->name_ == part && !ch->destroyPending_) {
        next = ch;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(cur == this ? nullptr : cur);
}

// Objects waiting for destruction are skipped together with their whole subtree.
Object* Object::findDescendant(std::string_view name) const {
  for (Object* ch : children_) {
    if (ch->destroyPending_) continue;
    if (ch->name_ == name) return ch;
    if (Object* d = ch->findDescendant(name)) return d;
  }
  return nullptr;
}

bool Object::isDescendantOf(const Object* other) const {
  for (const Object* p = parent_; p; p = p->parent_)
    if (p == other) return true;
  return false;
}

std::string Object::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Only unlinks the object. The caller must link it again, mark the pose dirty and refresh the
// activity, as setParent does.
void Object::detachFromParent() {
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else if (adopted_) {
    scene_->rootRemoved(this);
  }
  parent_ = nullptr;
}

void Object::setParent(Object* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // Attaching an object below itself would make a cycle and endless parent walks, so the request
  // is ignored.
  if (newParent == this || (newParent && newParent->isDescendantOf(this))) return;
  // The world pose has to be read while the old parent is still linked, since it is derived from
  // that parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  detachFromParent();
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(this);
  else if (adopted_)
    scene_->rootAdded(this);
  if (keepWorld) {
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3::one();
    // World scale 2 under a parent of scale 4 becomes local 0.5. An axis where the parent's scale
    // is 0 cannot be divided and takes the world value.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                   ps.z != 0 ? ws.z / ps.z : ws.z};
    markWorldDirty();
    setPositionAndRotation(wp, wr);
  } else {
    markWorldDirty();
  }
  // Comes last because it can run component callbacks, which should find the new links and pose in
  // place.
  if (adopted_) refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

size_t Object::siblingIndex() const {
  const auto& sib = parent_ ? parent_->children_ : scene_->roots();
  auto it = std::find(sib.begin(), sib.end(), this);
  return static_cast<size_t>(it - sib.begin());
}

// The index counts after the object is taken out: moving a to 1 in a, b, c gives b, a, c. Larger
// indices append, and roots are left alone.
void Object::setSiblingIndex(size_t i) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  sib.insert(sib.begin() + static_cast<long>(std::min(i, sib.size())), this);
}

// A dirty object's whole subtree is dirty (reading a pose cleans the object and its parents,
// never a parent alone), and nobody has read its version since: one more change needs no walk.
void Object::markWorldDirty() {
  if (worldDirty_) return;
  worldDirty_ = true;
  ++ownPoseVersion_;
  for (Object* ch : children_) ch->markWorldDirty();
}

// Changes made while the pose is still dirty add one step together, so a differing version tells
// that the pose changed, not how often.
unsigned long Object::poseVersion() const {
  updateWorld();  // a read ends the dirty spell, so the next change counts again
  return ownPoseVersion_;
}

// Reading the parent's pose first cleans every ancestor, which keeps the rule that a clean object
// has no dirty parent. A parent at x = 1 with scale 2 and no rotation puts local x = 3 at world x
// = 7.
void Object::updateWorld() const {
  if (!worldDirty_) return;
  if (parent_) {
    Vec3 pp = parent_->position();
    Quat pr = parent_->rotation();
    Vec3 ps = parent_->lossyScale();
    worldPos_ = pp + pr * scale(ps, localPos_);
    // Normalizing at each level stops rounding errors from growing down a deep chain.
    worldRot_ = (pr * localRot_).normalized();
    worldScale_ = scale(ps, localScale_);
  } else {
    worldPos_ = localPos_;
    worldRot_ = localRot_;
    worldScale_ = localScale_;
  }
  worldDirty_ = false;
}

void Object::setLocalPosition(Vec3 p) {
  localPos_ = p;
  markWorldDirty();
}
void Object::setLocalRotation(Quat q) {
  localRot_ = q.normalized();
  markWorldDirty();
}
void Object::setLocalScale(Vec3 s) {
  localScale_ = s;
  markWorldDirty();
}

Vec3 Object::position() const {
  updateWorld();
  return worldPos_;
}
Quat Object::rotation() const {
  updateWorld();
  return worldRot_;
}
Vec3 Object::lossyScale() const {
  updateWorld();
  return worldScale_;
}

// Undoes updateWorld in reverse order: translation, rotation, then scale. In the example there,
// world x = 7 gives back local x = 3. On an axis where the parent's scale is 0 the local value
// becomes 0.
void Object::setPosition(Vec3 p) {
  if (!parent_) return setLocalPosition(p);
  Vec3 ps = parent_->lossyScale();
  Vec3 d = parent_->rotation().inverse() * (p - parent_->position());
  setLocalPosition({ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0,
                    ps.z != 0 ? d.z / ps.z : 0});
}

void Object::setRotation(Quat q) {
  if (!parent_) return setLocalRotation(q);
  setLocalRotation(parent_->rotation().inverse() * q);
}

// Both steps depend on the parent's pose alone, so neither disturbs the other.
void Object::setPositionAndRotation(Vec3 p, Quat q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Object::transformPoint(Vec3 local) const {
  return position() + rotation() * scale(lossyScale(), local);
}

Vec3 Object::inverseTransformPoint(Vec3 world) const {
  Vec3 d = rotation().inverse() * (world - position());
  Vec3 s = lossyScale();
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Object::translate(Vec3 d, bool worldSpace) {
  setPosition(position() + (worldSpace ? d : rotation() * d));
}

void Object::rotate(Vec3 eulerDeg, bool worldSpace) {
  Quat r = Quat::euler(eulerDeg);
  // Multiplying on the left applies the turn after the current rotation, about the world axes; on
  // the right it acts about the object's own axes.
  if (worldSpace)
    setRotation(r * rotation());
  else
    setLocalRotation(localRot_ * r);
}

void Object::lookAt(Vec3 target, Vec3 upDir) {
  Vec3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (dir.lengthSquared() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, upDir));
}

// Takes ownership and returns a plain pointer. If the object is not active yet, awake and onEnable
// are left to refreshActive.
Component* Object::addComponent(std::unique_ptr<Component> c, std::string typeName, unsigned hooks) {
  Component* raw = c.get();
  // Set before the scene is told and before awake, so both already see the owner and the hook
  // mask.
  raw->object_ = this;
  raw->hooks_ = hooks;
  if (!typeName.empty()) raw->typeName_ = std::move(typeName);
  components_.push_back(std::move(c));
  scene_->componentAdded(raw);
  if (adopted_ && activeInHierarchy_) {
    raw->awoken_ = true;
    raw->awake();
    // awake may have disabled, enabled or destroyed the component, so its state is checked afresh.
    if (raw->enabled_ && !raw->enabledCalled_ && !raw->destroyPending_) {
      raw->enabledCalled_ = true;
      raw->onEnable();
      scene_->componentEnabled(raw);
    }
  }
  return raw;
}

Component* Object::getByTypeName(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->typeName_ == typeName && !c->destroyPending_) return c.get();
  return nullptr;
}

}  // namespace tg
