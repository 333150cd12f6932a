#pragma once
#include <string>

#include "engine/input/presser.h"

namespace tg {

struct Context;

// Presses the on-screen button of that name in the current scene, as a finger would, so keys
// and controller buttons run the same bindings as touches.
class ScenePresser : public Presser {
 public:
  void setContext(Context* ctx) { ctx_ = ctx; }
  void press(const std::string& objectName) override;
  void release(const std::string& objectName) override;

 private:
  Context* ctx_ = nullptr;
};

}  // namespace tg
