/*
 * Finds bones by name, remembers their local pose and turns them about the character's axes.
 */
#include "engine/anim/rig.h"

namespace tg {

void RigBone::restore() const {
  Object* o = get();
  if (!o) return;
  // Writing only changed values keeps the pose version still for bones nobody moved.
  if (!(o->localRotation() == restRotation)) o->setLocalRotation(restRotation);
  if (!(o->localPosition() == restPosition)) o->setLocalPosition(restPosition);
}

void Rig::setRoot(Object* root) {
  if (root_.get() == root) return;
  root_ = refTo(root);
  // The rest poses go with the old bones, and pointers handed out by bone() are dead from here on.
  bones_.clear();
}

RigBone* Rig::bone(std::string_view name) {
  auto it = bones_.find(name);
  if (it == bones_.end()) {
    RigBone b;
    Object* root = root_.get();
    if (root && !name.empty()) {
      if (Object* o = root->findDescendant(name)) {
        b.object = refTo(o);
        b.restRotation = o->localRotation();
        b.restPosition = o->localPosition();
        // A direct child of the root has depth 0, its child 1.
        for (const Object* p = o->parent(); p && p != root; p = p->parent()) ++b.depth;
      }
    }
    // Map nodes stay put, so returned pointers survive later lookups.
    it = bones_.emplace(std::string(name), b).first;
  }
  return it->second.get() ? &it->second : nullptr;
}

void rotateInCharacterSpace(Object& bone, Quat characterRotation, Quat offset) {
  // Conjugation expresses the offset in world axes, and multiplying it on the left applies it
  // after the bone's own rotation.
  Quat worldOffset = characterRotation * offset * characterRotation.inverse();
  bone.setRotation((worldOffset * bone.rotation()).normalized());
}

}  // namespace tg
