#pragma once
// The chase camera behind the bike, with a helmet view the player toggles and the game
// remembers under "cameramodee". Its zoom follows the control hub's "Vertical" input.
#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"

namespace tg {

class Camera;
class controlHub;

class camSwitcher : public Component {
 public:
  Ref<Camera> backCamera;
  Ref<Camera> currentCamera;
  Ref<Object> cameraTarget;
  Ref<Object> cameraTarget2helm;
  float dist = 3;
  float height = 1;  // also the downward pitch, x 10 degrees
  int cameramode = 0;  // 0 chase view, 1 helmet view
  float currentTargetAngle = 0;  // roll, degrees
  Ref<controlHub> outsideControls;
  int ready = 0;

  void start() override;
  void lateUpdate() override;
  void changecameraa();
  Routine etsiimopo();
  Routine etsiimopo2();
  static void reflect(TypeBuilder<camSwitcher>& t);

 private:
  void showHeadModel(bool on);
  void zoom(Camera& cam, float dt);
  void follow(Object& cam, Object& bike, float dt);
};

// Interpolates degrees the shorter way round, as a camera turning towards a heading does.
float lerpAngle(float from, float to, float t);

}  // namespace tg
