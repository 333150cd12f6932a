/*
 * Builds and guards the tracks of the series rides. haasterataa and alkuboksi do their work once
 * in start(), from numbers in the save store: one loads a layout and turns parts of it to lava,
 * the other picks a start box and sky. challenge grows its track at run time, one block for each
 * teepalikka() call, by passing a named marker from block to block. fallcatch checks the bike's
 * height on each physics step and puts it back at the spawn.
 */
#include "game/tracks/stunt_tracks.h"

#include <algorithm>

#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"

namespace tg {

// --- Stunt-track loader ----------------------------------------------------------------

void haasterataa::start() {
  Scene& s = scene();
  // The clamp keeps the pass within 0 to 3 and the layout within 0 to 24. Level 57 is pass 2 with
  // layout "haasterata7", and so gets four lava blocks.
  haasterata = std::clamp(ctx().store().getInt("haasterata"), 0, kLastLevel);
  const int pass = haasterata / kLayouts;
  const std::string layout = "haasterata" + std::to_string(haasterata % kLayouts);
  Spawn at;
  if (Object* canvas = s.find("Canvas")) at = {canvas->position(), canvas->rotation()};
  Object* track = ctx().resources().instantiate(s, layout, at);
  track->setLocalPosition({0, 0, 0});
  // Levels 75 to 99 turn everything tagged "Street" to lava. The objects are collected in respawns
  // here because makeLava() replaces the tag they were found by.
  if (pass == 3) {
    for (Object* o : s.findAllWithTag("Street")) {
      respawns.push_back(refTo(o));
      makeLava(*o);
    }
    return;
  }
  const int lavaBlocks = pass * 2;  // none, then two, then four
  for (int i = 1; i <= lavaBlocks; ++i)
    if (Object* o = s.find("palikka" + std::to_string(i))) makeLava(*o);
}

// The tag is what makes the surface count as lava for tag checks such as lavaStops(); the material
// only changes its look. An object without a renderer, on itself or in its children, still gets
// the tag.
void haasterataa::makeLava(Object& o) const {
  o.setTag("lava");
  MeshRenderer* r = o.get<MeshRenderer>();
  if (!r) r = o.getInChildren<MeshRenderer>();
  if (r) r->setMaterial(lavamaterial);
}

void haasterataa::reflect(TypeBuilder<haasterataa>& t) {
  t.field("haasterata", &haasterataa::haasterata)
      .field("lavamaterial", &haasterataa::lavamaterial)
      .field("respawns", &haasterataa::respawns);
}

// --- Challenge blocks ------------------------------------------------------------------

void challenge::start() {
  // Traffic mode keeps no record, so it leaves the text reference and the store alone.
  if (istraffic == 1) return;
  Scene& s = scene();
  if (Object* o = s.find("timetogold")) textt = refTo(o->get<Text>());
  SaveStore& st = ctx().store();
  maa = st.getInt("maa");
  // recordKey() depends on maa, so maa must be loaded first: world 0 uses "challengerecord", other
  // worlds "lavachallengerecord".
  record = st.getInt(recordKey());
  if (Text* t = textt.get()) t->text = "Record: " + std::to_string(record);
}

// In lava mode suora alternates between calls. It starts at 1, so the first block is palikka1, the
// next is drawn from all ten and sets suora back to 1, and so on. The draw includes palikka1, so
// straight blocks can still follow each other.
const TemplateRef& challenge::blockTemplate() {
  if (islava == 1 && suora == 1) {
    suora = 0;
    return palikka1;
  }
  if (islava == 1) suora = 1;
  const std::array<const TemplateRef*, 10> all = {&palikka1, &palikka2, &palikka3, &palikka4, &palikka5,
                                                  &palikka6, &palikka7, &palikka8, &palikka9, &palikka10};
  // The draw must stay below the array's size of 10, as this indexing has no bounds check.
  return *all[static_cast<size_t>(ctx().random.range(0, 10))];
}

void challenge::teepalikka() {
  howmany += 1;
  Scene& s = scene();
  const TemplateRef& block = blockTemplate();
  Spawn at;
  if (Object* canvas = s.find("Canvas")) at = {canvas->position(), canvas->rotation()};
  Object* copy = ctx().resources().instantiate(s, block.path, at);
  // Moves the new block onto the current attachment point, then retires that marker's name so the
  // next call cannot find it again.
  if (Object* mark = s.find("uudenpaikka")) {
    copy->setPosition(mark->position());
    copy->setEulerAngles(mark->eulerAngles());
    mark->setName("uudenpaikkavanha");
  }
  // Promotes the new block's own marker for the next call. This has to follow both the
  // instantiation, which brings the marker in, and the renaming above, or two objects would share
  // the name.
  if (Object* next = s.find("uudenpaikkaa")) next->setName("uudenpaikka");
  if (istraffic == 1) return;
  // Saves as soon as the record is beaten, so the store does not depend on how the ride ends. With
  // a record of 7, the eighth block stores 8.
  if (howmany > record) {
    record = howmany;
    ctx().store().setInt(recordKey(), record);
  }
  if (Text* t = textt.get()) t->text = "Record: " + std::to_string(record) + "\n current: " + std::to_string(howmany);
}

void challenge::reflect(TypeBuilder<challenge>& t) {
  t.field("palikka1", &challenge::palikka1)
      .field("palikka2", &challenge::palikka2)
      .field("palikka3", &challenge::palikka3)
      .field("palikka4", &challenge::palikka4)
      .field("palikka5", &challenge::palikka5)
      .field("palikka6", &challenge::palikka6)
      .field("palikka7", &challenge::palikka7)
      .field("palikka8", &challenge::palikka8)
      .field("palikka9", &challenge::palikka9)
      .field("palikka10", &challenge::palikka10)
      .field("howmany", &challenge::howmany)
      .field("record", &challenge::record)
      .field("suora", &challenge::suora)
      .field("islava", &challenge::islava)
      .field("maa", &challenge::maa)
      .field("istraffic", &challenge::istraffic)
      .field("textt", &challenge::textt)
      .op("teepalikka", &challenge::teepalikka);
}

// --- Fall catch ----------------------------------------------------------------------

void fallcatch::fixedUpdate() {
  Scene& s = scene();
  Object* bike = s.find("mopo");
  Object* spawn = s.find("spawnplace");
  // A bike exactly at the limit is left alone; only a lower one is moved.
  if (!bike || !spawn || bike->position().y >= below) return;
  bike->setPosition(spawn->position());
  bike->setRotation(Quat::identity());
  if (auto* body = bike->get<Rigidbody>()) {
    // Without clearing both velocities the bike would carry its fall and spin into the respawn.
    body->setVelocity({});
    body->setAngularVelocity({});
  }
  catches += 1;
}

void fallcatch::reflect(TypeBuilder<fallcatch>& t) {
  t.field("below", &fallcatch::below).field("catches", &fallcatch::catches);
}

// --- Start box -------------------------------------------------------------------------

void alkuboksi::start() {
  ishard = ctx().store().getInt("maa");
  // The variant doubles as the child index: world 0 takes child 0, world 1 child 1, and other
  // values child 2, so world 5 gets the third box and sky2.
  const size_t variant = ishard == 0 ? 0 : ishard == 1 ? 1 : 2;
  if (Object* box = object().child(variant)) box->setActive(true);
  // Variant 0 keeps the sky the scene already has.
  if (variant == 0) return;
  RenderSettings::of(scene()).setSkyMaterial(variant == 1 ? sky1 : sky2);
}

void alkuboksi::reflect(TypeBuilder<alkuboksi>& t) {
  t.field("sky1", &alkuboksi::sky1).field("sky2", &alkuboksi::sky2).field("ishard", &alkuboksi::ishard);
}

}  // namespace tg
