#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tg {

class Scene;

// A node of the scene tree: name, tag, active flag, transform and components.
class Object : public Referable {
 public:
  Object(Scene& scene, std::string name);
  ~Object() override;

  Scene& scene() const { return *scene_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  bool destroyPending() const { return destroyPending_; }

  // Hierarchy.
  Object* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  Object* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<Object*>& children() const { return children_; }
  // Direct child by name; a '/' separated path walks down several levels.
  Object* findChild(std::string_view path) const;
  // First descendant (depth first) with that name.
  Object* findDescendant(std::string_view name) const;
  // keepWorld keeps the world pose; otherwise the local values stay as they are.
  void setParent(Object* parent, bool keepWorld = true);
  size_t siblingIndex() const;
  void setSiblingIndex(size_t i);
  bool isDescendantOf(const Object* other) const;
  std::string path() const;

  // Local transform.
  Vec3 localPosition() const { return localPos_; }
  Quat localRotation() const { return localRot_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
  void setLocalScale(Vec3 s);

  // World transform.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
  void setPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation().forward(); }
  Vec3 up() const { return rotation().up(); }
  Vec3 right() const { return rotation().right(); }
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
  void translate(Vec3 d, bool worldSpace = false);
  // Rotates by Euler degrees about the local axes (or the world axes).
  void rotate(Vec3 eulerDeg, bool worldSpace = false);
  void lookAt(Vec3 target, Vec3 up = Vec3::up());

  // Counts every change of this object's world pose (own or inherited); physics reads it to
  // notice moves made by game code.
  unsigned long poseVersion() const;

  // Components.
  template <class T, class... Args>
  T* add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    addComponent(std::move(c), "", hookMaskOf<T>());
    return raw;
  }
  // `hooks`: which per-frame hooks the component's type overrides (hookMaskOf).
  Component* addComponent(std::unique_ptr<Component> c, std::string typeName, unsigned hooks = kAllHooks);
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
    return out;
  }
  // Self first, then descendants depth first; inactive ones only when asked.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (T* t = get<T>()) return t;
    for (Object* ch : children_)
      if (T* t = ch->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : getAll<T>()) out.push_back(t);
    for (Object* ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* getInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  // By registered type name.
  Component* getByTypeName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  void markWorldDirty();
  void updateWorld() const;
  void refreshActive(bool parentActive);
  void detachFromParent();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the scene adopts the object
  bool destroyPending_ = false;
  bool adopted_ = false;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 localPos_;
  Quat localRot_;
  Vec3 localScale_ = Vec3::one();
  mutable bool worldDirty_ = true;
  mutable Vec3 worldPos_;
  mutable Quat worldRot_;
  mutable Vec3 worldScale_ = Vec3::one();
  unsigned long ownPoseVersion_ = 0;
};

}  // namespace tg
