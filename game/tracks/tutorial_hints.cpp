/*
 * Shows, moves and removes tutorial objects through four components that share no state. The menu
 * acts when its operations are called, the two timed ones count physics steps in fixedUpdate(),
 * and the first-run hint decides once in start() from a key in the save.
 */
#include "game/tracks/tutorial_hints.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"

namespace tg {

namespace {
constexpr Vec3 kMenuAway{9999, -20, 0};
constexpr size_t kWheelieList = 2, kEndoList = 3;
constexpr int kFirstPictureEnd = 50, kSecondPictureEnd = 100, kLoop = 200;
}  // namespace

void tutomenu::avaamenu() { object().setLocalPosition({0, 0, 0}); }

void tutomenu::suljemenu() { object().setLocalPosition(kMenuAway); }

void tutomenu::naytawheelietemput() {
  // Both lists are set each time, so the result doesn't depend on which one was open before.
  setChildActive(scene(), "tricklist", kWheelieList, true);
  setChildActive(scene(), "tricklist", kEndoList, false);
}

void tutomenu::naytaendotemput() {
  setChildActive(scene(), "tricklist", kWheelieList, false);
  setChildActive(scene(), "tricklist", kEndoList, true);
}

void tutomenu::reflect(TypeBuilder<tutomenu>& t) {
  t.op("avaamenu", &tutomenu::avaamenu)
      .op("suljemenu", &tutomenu::suljemenu)
      .op("naytawheelietemput", &tutomenu::naytawheelietemput)
      .op("naytaendotemput", &tutomenu::naytaendotemput);
}

void tutotimer::fixedUpdate() {
  mytimer += 1;
  // The count has to pass kLife, so from zero the hint goes on step 601.
  if (mytimer > kLife) tuhoo();
}

void tutotimer::tuhoo() { scene().destroy(&object()); }

void tutotimer::reflect(TypeBuilder<tutotimer>& t) {
  t.field("mytimer", &tutotimer::mytimer).op("tuhoo", &tutotimer::tuhoo);
}

void tutpicanim::fixedUpdate() {
  timeriaa += 1;
  // Counts 1 to 49 show kuva1, 50 to 99 kuva2 and 100 to 199 kuva3. Step 200 only resets the
  // count, leaving kuva3 up.
  if (timeriaa < kFirstPictureEnd) show(kuva1);
  else if (timeriaa < kSecondPictureEnd) show(kuva2);
  else if (timeriaa < kLoop) show(kuva3);
  else timeriaa = 0;
}

void tutpicanim::show(const Ref<Object>& picture) {
  // Pictures are matched by address, so the argument must be one of the three members, not a copy.
  for (const Ref<Object>* k : {&kuva1, &kuva2, &kuva3})
    if (Object* o = k->get(); o && o->activeSelf() != (k == &picture)) o->setActive(k == &picture);
}

void tutpicanim::reflect(TypeBuilder<tutpicanim>& t) {
  t.field("kuva1", &tutpicanim::kuva1)
      .field("kuva2", &tutpicanim::kuva2)
      .field("kuva3", &tutpicanim::kuva3)
      .field("timeriaa", &tutpicanim::timeriaa);
}

void tutoanyt::start() {
  SaveStore& st = ctx().store();
  // The key's presence decides, whatever its value.
  if (st.hasKey("tuto3cc")) return;
  st.setInt("tuto3cc", 1);
  if (Object* hint = object().child(0)) hint->setActive(true);
}

void tutoanyt::reflect(TypeBuilder<tutoanyt>&) {}

}  // namespace tg
