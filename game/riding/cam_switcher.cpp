/*
 * Drives a camera that follows the bike, either from behind or from the rider's head, and tilts it
 * with the bike's lean. start() launches etsiimopo(), which waits for the bike to appear, fills in
 * the targets and sets ready; until then lateUpdate() does nothing. From then on each frame runs
 * zoom() and then follow(). The view is held in cameramode, dist and height together, which
 * changecameraa() switches as a set and stores for the next start().
 */
#include "game/riding/cam_switcher.h"

#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/store/save_store.h"
#include "game/bicycle/control_hub.h"

namespace tg {

float lerpAngle(float from, float to, float t) {
  // From 350 to 10 the raw difference is -340, which becomes 20, so t = 0.5 gives 360. The result
  // is not wrapped back into 0 to 360.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return from + delta * clamp01(t);
}

void camSwitcher::start() {
  if (Object* g = scene().find("gameScenario")) outsideControls = refTo(g->get<controlHub>());
  if (Camera* c = backCamera.get()) c->setEnabled(true);
  currentCamera = backCamera;
  // Adds to the constraints already set instead of replacing them.
  if (Rigidbody* rb = object().get<Rigidbody>()) rb->setConstraints(rb->constraints() | RigidbodyConstraints::FreezeRotation);
  // The HUD's view button only means something where this camera is.
  if (Object* b = scene().findIncludingInactive("viewbutton")) b->setActive(true);
  startRoutine(etsiimopo());
  if (ctx().store().getInt("cameramodee") == 1) {
    cameramode = 1;
    dist = 0.1f;
    height = 0.1f;
    startRoutine(etsiimopo2());
  }
}

Routine camSwitcher::etsiimopo() {
  co_await wait(0.1);
  // The bike may be spawned a little later in some scenes: keep looking.
  while (!scene().find("mopo")) co_await wait(0.1);
  Object* bike = scene().find("mopo");
  cameraTarget = refTo(bike);
  cameraTarget2helm = refTo(scene().find("Head"));
  currentTargetAngle = bike->eulerAngles().z;
  // Set last, since lateUpdate() takes it as the sign that the targets are filled in.
  ready = 1;
}

Routine camSwitcher::etsiimopo2() {
  co_await wait(0.3);
  showHeadModel(false);
}

// The rider's own head model would fill the helmet view.
void camSwitcher::showHeadModel(bool on) {
  Object* head = cameraTarget2helm.get();
  // A view change can come before etsiimopo() has stored the head, hence the search by name.
  if (!head) head = scene().find("Head");
  if (head && head->childCount() > 0) head->child(0)->setActive(on);
}

void camSwitcher::changecameraa() {
  const bool toChase = cameramode == 1;
  cameramode = toChase ? 0 : 1;
  // The height also sets the pitch in follow(): 1 looks down by 10 degrees, 0.1 by 1 degree.
  dist = toChase ? 4.0f : 0.1f;
  height = toChase ? 1.0f : 0.1f;
  ctx().store().setInt("cameramodee", cameramode);
  showHeadModel(toChase);
}

void camSwitcher::zoom(Camera& cam, float dt) {
  const controlHub* hub = outsideControls.get();
  const float input = hub ? hub->Vertical : 0.0f;
  // Full input widens the view by 20 degrees a second while the pull below takes back 10, so it
  // grows by 10 a second until the clamp holds it near 85.
  float fov = clampf(cam.fieldOfView + input * 20 * dt, 50, 85);
  // Back towards the normal view once the input lets go; never past it.
  cam.fieldOfView = moveTowards(fov, 60, dt * 10);
}

void camSwitcher::follow(Object& cam, Object& bike, float dt) {
  Object* head = cameraTarget2helm.get();
  const Vec3 p = (cameramode == 1 && head) ? head->position() : bike.position();
  const float angle = lerpAngle(cam.eulerAngles().y, bike.eulerAngles().y, dt * 3);
  const float y = lerpf(cam.position().y, p.y + height, 2 * dt);
  // Steps back from the target along the smoothed heading. The height is smoothed on its own and
  // put in afterwards, so the camera lags in heading and height but keeps its distance on the
  // ground plane.
  Vec3 at = p - Quat::euler(0, angle, 0) * Vec3{0, 0, 1} * dist;
  at.y = y;
  cam.setPosition(at);
  cam.lookAt(p);
  const float z = bike.eulerAngles().z;
  // Passes on a tenth of the lean with its sign: 20 degrees gives 2, and 340, which is 20 the
  // other way, gives -2. At exactly 0 or 180 the last roll is kept.
  if (z > 0 && z < 180) currentTargetAngle = z / 10;
  else if (z > 180) currentTargetAngle = (360 - z) / -10;
  cam.setRotation(Quat::euler(height * 10, angle, currentTargetAngle));
}

void camSwitcher::lateUpdate() {
  if (ready != 1) return;
  Camera* cam = currentCamera.get();
  Object* bike = cameraTarget.get();
  if (!cam || !bike) return;
  cam->object().setActive(true);
  cam->setEnabled(true);
  const float dt = ctx().time.deltaTime;
  zoom(*cam, dt);
  follow(cam->object(), *bike, dt);
}

void camSwitcher::reflect(TypeBuilder<camSwitcher>& t) {
  t.field("backCamera", &camSwitcher::backCamera)
      .field("currentCamera", &camSwitcher::currentCamera)
      .field("cameraTarget", &camSwitcher::cameraTarget)
      .field("cameraTarget2helm", &camSwitcher::cameraTarget2helm)
      .field("dist", &camSwitcher::dist)
      .field("height", &camSwitcher::height)
      .field("cameramode", &camSwitcher::cameramode)
      .field("currentTargetAngle", &camSwitcher::currentTargetAngle)
      .field("outsideControls", &camSwitcher::outsideControls)
      .field("ready", &camSwitcher::ready)
      .op("changecameraa", &camSwitcher::changecameraa);
}

}  // namespace tg
