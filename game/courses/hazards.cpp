/*
 * Breaks, drops, tilts or releases props when their operations are called, with a flag on each
 * prop that keeps it from going off twice. The rack and the plate only set a flag in `kaantyy` and
 * do the timed work in fixedUpdate. Parts that leave their prop go through throwPart, and both
 * kinds of release share one helper. The launched animals need no call: they act from start and
 * remove themselves.
 */
#include "game/courses/hazards.h"

#include <array>
#include <string>

#include "engine/content/by_name.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/riding/coinprefab.h"

namespace tg {

namespace {

// Frees a part from its prop: a body of its own, a push in its own axes, and a timed remover
// (the floating text's life: gone once its counter passes 50 steps).
void throwPart(Object* part, Vec3 push, float removerStart) {
  if (!part) return;
  Rigidbody* rb = part->get<Rigidbody>();
  if (!rb) rb = part->add<Rigidbody>();
  rb->addRelativeForce(push);
  // The counter starts below zero to lengthen the part's life: from -300 to 50 is about 350 steps.
  part->add<coinprefab>()->mytime = removerStart;
  // Detached so that a rack destroyed right afterwards does not take the part along.
  part->setParent(nullptr, true);
}

}  // namespace

void hajoavateline::fixedUpdate() {
  if (laskee != 1) return;
  // Nothing resets mytimer, so a second `kaantyy` does not restart the countdown; the 41st step is
  // the first above 40.
  mytimer += 1;
  if (mytimer > kCountdown) kaantyy2();
}

void hajoavateline::kaantyy2() {
  if (liikkunut == 1) return;
  liikkunut = 1;
  laskee = 0;
  Object& rack = object();
  // Taken before any leaves, since detaching renumbers the rest.
  std::array<Object*, 7> kids{};
  for (size_t i = 0; i < kids.size(); ++i) kids[i] = rack.child(i);
  // Child 0 is not thrown and goes with the rack; throwPart skips a null entry.
  for (size_t i = 1; i <= 4; ++i) throwPart(kids[i], {1, 0, 0}, -300);
  Rigidbody* body = rack.get<Rigidbody>();
  if (!body) body = rack.add<Rigidbody>();
  body->setAngularDrag(1);
  body->setDrag(1);
  body->setMass(10);
  body->addRelativeTorque({0, -0.01f, 0});
  if (rack.name().find("oilteline") != std::string::npos) {
    throwPart(kids[5], {-60, 0, 0}, -500);
    throwPart(kids[6], {60, 0, 0}, -500);
  } else {
    if (!brokenwood.empty()) ctx().resources().instantiate(scene(), brokenwood.path, {rack.position(), std::nullopt, nullptr, false});
    callOp(scene(), "sound1", "sound1", "soitapuu");
  }
  scene().destroy(&rack);
}

void hajoavateline::reflect(TypeBuilder<hajoavateline>& t) {
  t.field("liikkunut", &hajoavateline::liikkunut)
      .field("mytimer", &hajoavateline::mytimer)
      .field("laskee", &hajoavateline::laskee)
      .field("brokenwood", &hajoavateline::brokenwood)
      .op("kaantyy", &hajoavateline::kaantyy)
      .op("kaantyy2", &hajoavateline::kaantyy2);
}

void nosturi::kaantyy() {
  if (liikkunut == 1) return;
  liikkunut = 1;
  Object* holder = object().child(0);
  // The push is zero: the load just gets a body of its own and is let go.
  throwPart(object().child(1), {}, -300);
  if (holder) scene().destroy(holder);
}

void nosturi::reflect(TypeBuilder<nosturi>& t) {
  t.field("liikkunut", &nosturi::liikkunut).op("kaantyy", &nosturi::kaantyy);
}

void ridiglaatta::kaantyy() {
  if (liikkunut != 1) liikkuu = 1;
}

void ridiglaatta::fixedUpdate() {
  if (liikkuu != 1) return;
  const float x = object().localEulerAngles().x;
  // Angles above 300 count as still short of 0. From 350 with `loppukulma` 10 the plate turns for
  // about 20 steps, through 360, and stops; a start between 10 and 300 stops at once.
  if (x < loppukulma || x > 300) {
    object().rotate({1, 0, 0});
  } else {
    liikkuu = 0;
    liikkunut = 1;
  }
}

void ridiglaatta::reflect(TypeBuilder<ridiglaatta>& t) {
  t.field("liikkunut", &ridiglaatta::liikkunut)
      .field("liikkuu", &ridiglaatta::liikkuu)
      .field("loppukulma", &ridiglaatta::loppukulma)
      .op("kaantyy", &ridiglaatta::kaantyy);
}

void launchedAnimal::start() {
  Rigidbody* rb = object().get<Rigidbody>();
  if (!rb) return;
  // Without the bike or its speed the push is 0, but the spin still applies. A speed of 30 and a
  // share of 0.1 give an impulse of 3 against the up axis.
  const float speed = numberField(componentOn(scene(), "mopo", "BikeControl"), "speed").value_or(0);
  rb->addForce(object().up() * (-speed * pushShare()), ForceMode::Impulse);
  rb->addTorque(spin(), ForceMode::Impulse);
  invoke(
      [this] {
        if (Rigidbody* b = object().get<Rigidbody>()) b->setUseGravity(true);
      },
      0.2);
}

void launchedAnimal::fixedUpdate() {
  if (++mytime_ > kLife) scene().destroy(&object());
}

namespace {

// The release's copy, placed at the named marker; without the marker nothing is released.
void release(Component& self, const TemplateRef& what, const char* place, const char* name) {
  Scene& s = self.scene();
  Object* at = s.find(place);
  if (what.empty() || !at) return;
  Object* copy = self.ctx().resources().instantiate(s, what.path, {at->position(), std::nullopt, nullptr, false});
  copy->setName(name);
}

}  // namespace

void sikalaan::hitnow() {
  if (hitted == 1) return;
  // Set before the release, so a missing template or marker also uses up the one go.
  hitted = 1;
  release(*this, pigsss, "pigplace", "pigs");
}

void sikalaan::reflect(TypeBuilder<sikalaan>& t) {
  t.field("hitted", &sikalaan::hitted).field("pigsss", &sikalaan::pigsss).op("hitnow", &sikalaan::hitnow);
}

void tunneliin::hitnow() {
  if (hitted == 1) return;
  hitted = 1;
  release(*this, autot, "carplace", "cars");
}

void tunneliin::reflect(TypeBuilder<tunneliin>& t) {
  t.field("hitted", &tunneliin::hitted).field("autot", &tunneliin::autot).op("hitnow", &tunneliin::hitnow);
}

}  // namespace tg
