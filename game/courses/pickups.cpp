/*
 * Moves, fades and removes touched or thrown pickups, and keeps hidden items collected across
 * runs. For item, touchnow sets liikkuu and fixedUpdate acts on it at each physics step, while
 * timers set in start and touchnow end the object's life. For hiddenitem, koskee writes the find
 * to the save store and start reads it back, so an item already found is destroyed as it appears.
 */
#include "game/courses/pickups.h"

#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/render/render_components.h"
#include "engine/store/keys.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/courses/course_rules.h"
#include "game/courses/fade_look.h"

namespace tg {

void item::start() {
  scaleChange = {-0.07f, -0.07f, -0.07f};
  invoke([this] { removeSelf(); }, kLife);
  // A thrown pickup cannot be collected at once.
  if (liikkuu == 5) invoke([this] { setColliders(!touched_); }, kThrownGrace);
}

void item::removeSelf() { scene().destroy(&object()); }

void item::setColliders(bool on) {
  if (BoxCollider* b = object().get<BoxCollider>()) b->setEnabled(on);
}

void item::fixedUpdate() {
  if (liikkuu >= 1 && liikkuu <= 3) {
    object().translate(pickupFlight(liikkuu));
    // Shrinking stops once x is 0.1 or less, before a uniform scale can turn negative: from 1.0 it
    // takes 13 steps of 0.07 and stays at 0.09.
    if (object().localScale().x > 0.1f) object().setLocalScale(object().localScale() + scaleChange);
  } else if (liikkuu == 5 || liikkuu == 6) {
    fade();
  }
}

void item::fade() {
  // From 1, about 1000 steps pass before timeria drops below zero, unless the kLife timer removes
  // the object first.
  timeria -= 0.001f;
  if (Object* look = object().child(0))
    if (MeshRenderer* r = look->get<MeshRenderer>()) fadeLook(*r, ownMaterials_, timeria);
  if (timeria < 0) removeSelf();
}

void item::touchnow() {
  // The bicycle pays for every touch it reports: a pickup on its way out pays no more.
  if (touched_) return;
  // The grace timer from start reads this flag, so a touch in the first 0.2 s is not followed by
  // the colliders coming back on.
  touched_ = true;
  setColliders(false);
  const PickupTouch t = pickupTouch(type, ctx().random.range(0, 3));
  liikkuu = t.liikkuu;
  if (AudioSource* a = object().get<AudioSource>()) {
    if (t.sound == PickupSound::Own) a->play();
    if (t.sound == PickupSound::Coin2) a->playOneShot(coinsound2.name);
    if (t.sound == PickupSound::Coin3) a->playOneShot(coinsound3.name);
  }
  // The object outlives the touch by a second because its own AudioSource plays the sound and
  // fixedUpdate still has to move it.
  invoke([this] { removeSelf(); }, kAfterTouch);
}

void item::reflect(TypeBuilder<item>& t) {
  // Files cannot name a field "type" (the component's own key), so they write "tyyppi".
  t.field("type", &item::type)
      .field("tyyppi", &item::type)
      .field("coinsound2", &item::coinsound2)
      .field("coinsound3", &item::coinsound3)
      .field("liikkuu", &item::liikkuu)
      .field("scaleChange", &item::scaleChange)
      .field("timeria", &item::timeria)
      .op("touchnow", &item::touchnow);
}

void hiddenitem::start() {
  SaveStore& st = ctx().store();
  howmanyfound = st.getInt("howmanyhiddenfound");
  if (st.getInt(keys::numbered("hiddenfound", itemnumber)) == 1) {
    found_ = true;
    scene().destroy(&object());
    return;
  }
  invoke([this] { mopo = refTo(scene().find("mopo")); }, 1.0);
  pyorii = 1;
}

void hiddenitem::fixedUpdate() {
  if (pyorii == 1) object().rotate({0, 1, 0});
}

void hiddenitem::koskee() {
  if (found_) return;
  found_ = true;
  SaveStore& st = ctx().store();
  st.setInt(keys::numbered("hiddenfound", itemnumber), 1);
  // Read again from the store, because another hidden item may have raised the count since start.
  howmanyfound = st.getInt("howmanyhiddenfound") + 1;
  st.setInt("howmanyhiddenfound", howmanyfound);
  if (Object* canvas = scene().find("Canvas")) {
    Object* p = ctx().resources().instantiate(scene(), "coinprefab", {canvas->position(), canvas->rotation(), canvas, false});
    p->setLocalPosition({0, -140, 0});
    if (Text* t = p->getInChildren<Text>(true)) t->text = hiddenItemText(howmanyfound);
  }
  scene().destroy(&object());
}

void hiddenitem::checkifgo() {
  Object* bike = mopo.get();
  // The reference is filled by the delayed lookup in start, so calls during the first second
  // change nothing.
  if (!bike) return;
  distance = (bike->position() - object().position()).length();
  // An item numbered 0 or below goes on spinning beyond kSpinNear; higher numbers stop there.
  if (distance < kSpinNear)
    pyorii = 1;
  else if (itemnumber > 0)
    pyorii = 0;
}

void hiddenitem::reflect(TypeBuilder<hiddenitem>& t) {
  t.field("itemnumber", &hiddenitem::itemnumber)
      .field("howmanyfound", &hiddenitem::howmanyfound)
      .field("distance", &hiddenitem::distance)
      .field("pyorii", &hiddenitem::pyorii)
      .field("mopo", &hiddenitem::mopo)
      .op("koskee", &hiddenitem::koskee)
      .op("checkifgo", &hiddenitem::checkifgo);
}

}  // namespace tg
