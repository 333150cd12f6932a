/*
 * Runs the endless-road demo: a selection screen, live road settings, a timed race to a finish
 * gate, and the camera, car, fade and exit pieces around them. A tap on the selection screen is
 * cast into the 3D scene, and the object it hits decides which scene loads after a fade. In the
 * race, gatesCreator places the gate once enough road is behind the player; the gate's trigger and
 * the clock then both report to timerCountDown::decide(), where the first verdict stands. Most
 * text goes through twice(), which must draw the shadow before the label.
 */
#include "game/road/demo_scenes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/ui/gui.h"
#include "game/road/road_destruction.h"
#include "game/road/road_generate.h"

namespace tg {

namespace {

const Color kBlack{0, 0, 0, 1};
const Color kGrey{0.35f, 0.35f, 0.35f, 1};
const Color kRed{1, 0.1f, 0.1f, 1};

// A label over its contrasting copy, the label `lift` pixels up and to the left.
void twice(Gui& g, GuiRect r, const std::string& text, float size, Color under, Color over, int align, float lift) {
  g.label(r, text, size, under, align);
  g.label({r.x - lift, r.y - lift, r.w, r.h}, text, size, over, align);
}

// Adds the fade at most once per object, so a second request does not lay another overlay on top
// or restart the first.
void startFade(Component& c) {
  if (!c.object().get<fadeIn>()) c.object().add<fadeIn>();
}

}  // namespace

// ---- selection

void gameTypeSelect::onGui() {
  Gui& g = Gui::of(scene());
  const float w = g.screenWidth(), h = g.screenHeight();
  const float x = w / 2.2f - 200;
  twice(g, {x, h / 20, 400, 40}, "Welcome to", 30, kBlack, Color::white(), 1, 2);
  twice(g, {x, h / 7, 400, 40}, "ENDLESS ROAD", 30, kBlack, Color::white(), 1, 2);
  twice(g, {x, h / 4.5f, 400, 40}, "generator", 30, kBlack, Color::white(), 1, 2);
  // Sizes and heights are the same for both choices; only the left edge and the words differ.
  auto choice = [&](float cx, const char* top, const char* big) {
    twice(g, {cx, h / 3, 300, 40}, top, 40, kGrey, Color::white(), 0, 1);
    twice(g, {cx, h / 2.2f, 300, 50}, big, 40, kGrey, Color::white(), 0, 1);
    twice(g, {cx, h / 1.9f + 20, 300, 30}, "(click here)", 16, kGrey, Color::white(), 0, 1);
  };
  choice(w / 6, "Endless", "RUN");
  choice(w / 1.5f, "Eliminate", "RACE");
}

// The labels drawn by onGui() are not buttons: a choice is made by hitting a selector object in
// the scene, which therefore needs a collider the ray can find.
void gameTypeSelect::update() {
  const Input& in = *ctx().input;
  // When several pointers are pressed in the same frame, the last one in the list counts.
  const Pointer* tap = nullptr;
  for (const Pointer& p : in.pointers())
    if (p.pressed) tap = &p;
  if (!tap) return;
  Object* camObj = scene().find("Main Camera");
  Camera* cam = camObj ? camObj->get<Camera>() : nullptr;
  PhysicsWorld* world = PhysicsWorld::find(scene());
  if (!cam || !world) return;
  Gui& g = Gui::of(scene());
  Vec3 from = camObj->position();
  // The tapped pixel is projected to a point 100 units deep, which serves just to give the ray its
  // direction; the ray itself reaches 1000 units.
  Vec3 through = cam->screenToWorldPoint(tap->x, tap->y, 100, g.screenWidth(), g.screenHeight());
  RaycastHit hit;
  if (!world->raycast(from, (through - from).normalized(), 1000, hit) || !hit.object) return;
  const std::string& name = hit.object->name();
  if (name == "AIrunning_Selector") startRoutine(loadAfter("demo_curvatureControls"));
  else if (name == "countDown_Selector") startRoutine(loadAfter("demo_countDown"));
}

// The name is taken by value because the routine outlives its caller: a reference to the temporary
// string would dangle once the wait begins.
Routine gameTypeSelect::loadAfter(std::string sceneName) {
  startFade(*this);
  co_await wait(1.0);
  ctx().loadScene(sceneName);
}

void gameTypeSelect::reflect(TypeBuilder<gameTypeSelect>&) {}

// ---- live settings

void onScreenConrols::start() {
  // These starting values replace whatever the fields held before start().
  curvatureSliderValue = 25;
  hillsSliderValue = 5;
  trafficSliderValue = 10;
  spoilersSliderValue = 0;
  sidepropsSliderValue = 80;
}

void onScreenConrols::onGui() {
  Gui& g = Gui::of(scene());
  const float w = g.screenWidth(), h = g.screenHeight();
  const char* hint = "Use scrolls at upper right corner to change road generation settings in realtime";
  twice(g, {0, h - 40, w, 30}, hint, 14, kGrey, Color::white(), 1, 1);
  // The pointers let one loop draw and update every slider; their order must match `titles`, or a
  // slider would change a setting under the wrong heading.
  float* values[] = {&curvatureSliderValue, &hillsSliderValue, &trafficSliderValue, &spoilersSliderValue,
                     &sidepropsSliderValue};
  const char* titles[] = {"Curvature", "Hills", "Traffic", "Spoilers", "SideProps"};
  for (int i = 0; i < 5; ++i) {
    // Columns are 90 pixels wide and end 10 pixels from the right edge: on an 800 pixel screen
    // they begin at 340, 430, 520, 610 and 700.
    const float x = w - 5 * 90.0f + static_cast<float>(i) * 90 - 10;
    twice(g, {x, 10, 90, 24}, titles[i], 14, kBlack, Color::white(), 1, 1);
    *values[i] = g.verticalSlider({x + 35, 40, 20, 200}, *values[i], 100, 0);
    twice(g, {x, 248, 90, 24}, std::to_string(rnd(*values[i])), 14, kBlack, Color::white(), 1, 1);
  }
  // Runs on every GUI pass, so values written to these generator fields from elsewhere are
  // overwritten.
  apply();
}

// The generator must sit on the same object as the sliders; without it the sliders move but
// nothing is applied. Values are rounded because the generator is given whole numbers.
void onScreenConrols::apply() {
  auto* gen = object().get<roadGenerate>();
  if (!gen) return;
  gen->roadHardess = rnd(curvatureSliderValue);
  gen->hillsPercentage = rnd(hillsSliderValue);
  gen->traffic = rnd(trafficSliderValue);
  gen->spoilers = rnd(spoilersSliderValue);
  gen->sideProps = rnd(sidepropsSliderValue);
}

void onScreenConrols::reflect(TypeBuilder<onScreenConrols>& t) {
  t.field("curvatureSliderValue", &onScreenConrols::curvatureSliderValue)
      .field("hillsSliderValue", &onScreenConrols::hillsSliderValue)
      .field("trafficSliderValue", &onScreenConrols::trafficSliderValue)
      .field("spoilersSliderValue", &onScreenConrols::spoilersSliderValue)
      .field("sidepropsSliderValue", &onScreenConrols::sidepropsSliderValue)
      .op("apply", &onScreenConrols::apply);
}

// ---- countdown

void timerCountDown::start() { startTime = static_cast<float>(ctx().time.time); }

// The comparison is strict, so time runs out just after the limit, not on it. The clock value goes
// on advancing after a verdict, and `endStatus` keeps it from deciding again.
void timerCountDown::update() {
  currentTime = static_cast<float>(ctx().time.time);
  nowTime = currentTime - startTime;
  if (nowTime > static_cast<float>(countDownInSeconds) && !endStatus) decide("FAILED !");
}

// Both outcomes arrive here and the first one wins: crossing the gate after time has run out
// changes nothing, nor does the clock running out after a win.
void timerCountDown::decide(const std::string& status) {
  if (endStatus) return;
  endStatus = true;
  lostStatus = status;
  startRoutine(endSequence());
}

// The verdict stays readable for 4 s, then the fade gets 1 s, so the selection scene loads 5 s
// after the decision.
Routine timerCountDown::endSequence() {
  co_await wait(4.0);
  startFade(*this);
  co_await wait(1.0);
  ctx().loadScene(std::string("demo_Select"));
}

std::string timerCountDown::clockText() const {
  const int m = static_cast<int>(std::floor(nowTime / 60));
  const int s = countDownInSeconds - static_cast<int>(std::floor(nowTime - 60.0f * static_cast<float>(m)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
  return buf;
}

void timerCountDown::onGui() {
  Gui& g = Gui::of(scene());
  const float w = g.screenWidth(), h = g.screenHeight();
  twice(g, {0, h - 40, w, 30}, "Drive fast 1000 meters until 60 seconds !", 14, kGrey, Color::white(), 1, 1);
  g.label({20, 20, 100, 20}, "Time", 14, kBlack);
  const int m = static_cast<int>(std::floor(nowTime / 60));
  const int s = countDownInSeconds - static_cast<int>(std::floor(nowTime - 60.0f * static_cast<float>(m)));
  twice(g, {20, 40, 160, 34}, clockText(), 24, kBlack, s <= 10 ? kRed : Color::white(), 0, 1);
  // Despite its name, `lostStatus` holds the winning text too; it is empty until decide() is
  // called.
  if (!lostStatus.empty()) twice(g, {0, h / 2 - 60, w, 120}, lostStatus, 100, kBlack, kRed, 1, 2);
}

void timerCountDown::reflect(TypeBuilder<timerCountDown>& t) {
  t.field("startTime", &timerCountDown::startTime)
      .field("currentTime", &timerCountDown::currentTime)
      .field("nowTime", &timerCountDown::nowTime)
      .field("countDownInSeconds", &timerCountDown::countDownInSeconds)
      .field("endStatus", &timerCountDown::endStatus)
      .field("lostStatus", &timerCountDown::lostStatus);
}

// Keeps checking until the distance is passed, and simply waits while the counter or the generator
// is absent from this object.
void gatesCreator::update() {
  if (gatesAreEstablished) return;
  auto* counter = object().get<distanceCounter>();
  auto* gen = object().get<roadGenerate>();
  if (!counter || !gen || counter->passedDistance <= kAfterMetres) return;
  // Set before the prefab check, so an empty `finishGates` also ends the checks instead of
  // repeating them each frame.
  gatesAreEstablished = true;
  if (finishGates.empty()) return;
  Spawn at;
  // The gate goes at the generator's last road tile and takes that tile's end rotation, so it
  // stands square to the road there.
  at.position = gen->lastRoadTilePosition;
  at.rotation = Quat::euler(gen->lastRoadTileEndRotation);
  ctx().resources().instantiate(scene(), finishGates.path, at);
}

void gatesCreator::reflect(TypeBuilder<gatesCreator>& t) {
  t.field("finishGates", &gatesCreator::finishGates).field("gatesAreEstablished", &gatesCreator::gatesAreEstablished);
}

void gatesScript::start() {
  // A link already set is kept; the search by name is the fallback.
  if (!linkToScenario) linkToScenario = refTo(scene().find("gameScenario"));
}

// The collider that enters may belong to a part of the car, so the climb to the topmost parent
// comes before the name check. Other traffic passes without effect.
void gatesScript::onTriggerEnter(const TriggerHit& hit) {
  Object* o = hit.other.get();
  Object* scenario = linkToScenario.get();
  if (!o || !scenario) return;
  while (o->parent()) o = o->parent();
  if (o->name() != "player_vehicle") return;
  if (auto* timer = scenario->get<timerCountDown>()) timer->decide("WIN !");
}

void gatesScript::reflect(TypeBuilder<gatesScript>& t) { t.field("linkToScenario", &gatesScript::linkToScenario); }

// ---- shared pieces

void fadeIn::onGui() {
  // The step is scaled by frame time and by the sign of `fadeDir`: with speed 0.8 and direction 1,
  // a 0.02 s frame adds 0.016. The clamp holds the overlay at fully clear or fully black once it
  // gets there.
  alpha = std::clamp(alpha + fadeSpeed * static_cast<float>(fadeDir) * ctx().time.deltaTime, 0.0f, 1.0f);
  Gui& g = Gui::of(scene());
  const int before = g.depth();
  g.setDepth(drawDepth);
  // The black texture tinted by alpha is plain black at that alpha.
  g.drawTexture(g.screenRect(), "white", {0, 0, 0, alpha});
  // Depth is shared GUI state, so it is put back for whatever is drawn next.
  g.setDepth(before);
}

void fadeIn::reflect(TypeBuilder<fadeIn>& t) {
  t.field("fadeTexture", &fadeIn::fadeTexture)
      .field("fadeSpeed", &fadeIn::fadeSpeed)
      .field("drawDepth", &fadeIn::drawDepth)
      .field("alpha", &fadeIn::alpha)
      .field("fadeDir", &fadeIn::fadeDir);
}

// Moves a tenth of the way to the newest frame time, which steadies the reading: from 0.020 s, one
// 0.030 s frame gives 0.021 s. Unscaled time keeps slow motion or a pause out of the figure.
void FPSDisplay::update() { d += (ctx().time.unscaledDeltaTime - d) * 0.1f; }

std::string FPSDisplay::line() const {
  char buf[64];
  // A `d` of 0.02 reads "20.0 ms (50 fps)"; a `d` of zero shows 0 fps instead of dividing by it.
  std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", static_cast<double>(d * 1000),
                d > 0 ? static_cast<double>(1 / d) : 0.0);
  return buf;
}

void FPSDisplay::onGui() {
  Gui& g = Gui::of(scene());
  const int h = static_cast<int>(g.screenHeight());
  // These are whole-number divisions: a height of 720 puts the line at 240 with a text size of 36.
  g.label({0, static_cast<float>(h / 3), g.screenWidth(), static_cast<float>(h * 2 / 100)}, line(),
          static_cast<float>(h * 2 / 40), kRed, 0);
}

void FPSDisplay::reflect(TypeBuilder<FPSDisplay>& t) { t.field("d", &FPSDisplay::d); }

// Drives the wheels first, then sets the dust from the ground under the emitter. The early returns
// in the second half leave emission as it was, for example while no ground lies within 5 units.
void vehiclePlayerScript::fixedUpdate() {
  const Input& in = *ctx().input;
  const float vertical = in.axis("Vertical"), horizontal = in.axis("Horizontal");
  for (AxleInfo& axle : axleInfos) {
    // An axle may steer, drive, do both or neither; its wheel visuals are updated in every case.
    for (WheelCollider* w : {axle.leftWheel.get(), axle.rightWheel.get()}) {
      if (!w) continue;
      if (axle.steering) w->steerAngle = maxSteeringAngle * horizontal;
      if (axle.motor) w->motorTorque = maxMotorTorque * vertical;
      vehicleScript::ApplyLocalPositionToVisuals(*w);
    }
  }
  ParticleEmitter* dust = dustGenerator.get();
  PhysicsWorld* world = PhysicsWorld::find(scene());
  if (!dust || !world) return;
  RaycastHit hit;
  if (!world->raycast(dust->object().position(), Vec3{0, -1, 0}, 5, hit) || !hit.object) return;
  auto* mesh = hit.object->get<MeshRenderer>();
  if (!mesh || mesh->materials.empty() || !mesh->materials.front()) return;
  // The surface is recognised by the name of its first material, so renaming that material would
  // raise dust on the asphalt.
  if (mesh->materials.front()->name != "road_asphalt") {
    auto* body = object().get<Rigidbody>();
    const float kmh = body ? body->velocity().length() * 3.6f : 0;
    dust->setEmissionEnabled(true);
    // The rate is half the speed in km/h, taken to one decimal: 10 m/s is 36 km/h and gives 18.
    dust->setEmissionRate(static_cast<float>(rnd(kmh * 10)) / 10 * 0.5f);
  } else {
    dust->setEmissionEnabled(false);
  }
}

void vehiclePlayerScript::reflect(TypeBuilder<vehiclePlayerScript>& t) {
  t.field("axleInfos", &vehiclePlayerScript::axleInfos)
      .field("maxMotorTorque", &vehiclePlayerScript::maxMotorTorque)
      .field("maxSteeringAngle", &vehiclePlayerScript::maxSteeringAngle)
      .field("dustGenerator", &vehiclePlayerScript::dustGenerator);
}

// Follows after the frame's updates, from behind and above the car. The car is looked up again
// whenever the reference is empty, so it may appear later than the camera.
void democamera::lateUpdate() {
  Object* car = target.get();
  if (!car) target = refTo(car = scene().find("player_vehicle"));
  if (!car) return;
  Vec3 flat = car->forward();
  flat.y = 0;
  // A car pointing straight up or down has almost no horizontal direction to normalise, so world
  // forward stands in.
  if (flat.length() < 1e-3f) flat = Vec3{0, 0, 1};
  flat = flat.normalized();
  Vec3 want = car->position() - flat * distance + Vec3{0, height, 0};
  // Capped at 1 so a long frame lands on the wanted spot instead of overshooting: with `follow` 5,
  // a 0.02 s frame covers a tenth of the gap, while 0.3 s would give 1.5.
  const float k = std::min(1.0f, follow * ctx().time.deltaTime);
  object().setPosition(object().position() + (want - object().position()) * k);
  object().lookAt(car->position() + Vec3{0, 1, 0});
}

void democamera::reflect(TypeBuilder<democamera>& t) {
  t.field("target", &democamera::target).field("distance", &democamera::distance).field("height", &democamera::height)
      .field("follow", &democamera::follow);
}

void demoexit::update() {
  if (!ctx().input->backPressed()) return;
  // An empty name or "0" loads by index; anything else is taken as a scene name.
  if (backTo.empty() || backTo == "0") ctx().loadScene(0);
  else ctx().loadScene(backTo);
}

void demoexit::onGui() {
  Gui& g = Gui::of(scene());
  twice(g, {10, g.screenHeight() - 70, 400, 24}, hint, 14, kBlack, Color::white(), 0, 1);
}

void demoexit::reflect(TypeBuilder<demoexit>& t) {
  t.field("backTo", &demoexit::backTo).field("hint", &demoexit::hint);
}

}  // namespace tg
