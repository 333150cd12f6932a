#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace tg {

// One bone of a rig and the local pose it had when the rig first met it.
struct RigBone {
  Ref<Object> object;
  Quat restRotation;
  Vec3 restPosition;
  int depth = 0;  // levels below the rig root; poses are applied parents first

  Object* get() const { return object.get(); }
  void restore() const;
};

// Bones found by name under a character root, looked up once. The rest pose is captured the
// first time a bone is asked for, so a rig must be asked before anything poses it.
class Rig {
 public:
  void setRoot(Object* root);
  Object* root() const { return root_.get(); }
  // Null when no bone of that name is under the root (the miss is remembered too).
  RigBone* bone(std::string_view name);
  void clear() { bones_.clear(); }

 private:
  Ref<Object> root_;
  std::map<std::string, RigBone, std::less<>> bones_;
};

// Turns a bone about axes of the character root rather than its own, so offsets mean the same
// ("+x leans forward") whatever way the model's bones happen to point.
void rotateInCharacterSpace(Object& bone, Quat characterRotation, Quat offset);

}  // namespace tg
