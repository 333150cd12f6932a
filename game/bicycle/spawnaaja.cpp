/*
 * Puts the picked bicycle into the scene, with a hint on the first ride, and holds the menu
 * actions that start, repeat, resume or leave a ride. start must read the choice before
 * spawnaamopo uses it. Those actions set the time scale back to 1, so a paused game does not stay
 * paused.
 */
#include "game/bicycle/spawnaaja.h"

#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "engine/ui/widgets.h"
#include "game/bicycle/bicycle_choice.h"
#include "game/riding/bikespawn.h"
#include "game/riding/coinprefab.h"

namespace tg {

void spawnaaja::start() {
  SaveStore& st = ctx().store();
  maa = st.getInt("maa");
  mopo = pickedBicycle(st);
  if (!st.hasKey("tuto1")) {
    // Marked before the canvas and template are checked, so the hint gets one chance per save even
    // if it cannot be shown.
    st.setInt("tuto1", 1);
    if (Object* canvas = scene().find("Canvas"); canvas && !hintTemplate.empty()) {
      Object* p = ctx().resources().instantiate(scene(), hintTemplate.path, {std::nullopt, std::nullopt, canvas, false});
      p->setLocalPosition({0, 0, 0});
      if (Text* t = p->getInChildren<Text>(true)) t->text = "Roll the pedal to accelerate\nand wheelie";
      if (coinprefab* c = p->get<coinprefab>()) c->mytime = -200;
    }
  }
  spawnaamopo();
}

void spawnaaja::spawnaamopo() {
  // The bicycle list has seven bicycles; anything else rides the first.
  const int index = mopo >= 0 && mopo < kBicycles ? mopo : 0;
  Object* canvas = scene().find("Canvas");
  Object* place = scene().find("spawnplace");
  Spawn at{std::nullopt, std::nullopt, nullptr, false};
  if (canvas) {
    at.position = canvas->position();
    at.rotation = canvas->rotation();
  }
  Object* bike = ctx().resources().instantiate(scene(), "mopo" + std::to_string(index), at);
  // Overrides the canvas position given above, which remains in use when the scene has no
  // "spawnplace".
  if (place) bike->setPosition(place->position());
  bike->setRotation(Quat::identity());
  // Drops the index, so one search for "mopo" finds whichever bicycle was spawned.
  bike->setName("mopo");
}

void spawnaaja::reflect(TypeBuilder<spawnaaja>& t) {
  t.field("maa", &spawnaaja::maa)
      .field("mopo", &spawnaaja::mopo)
      .field("hintTemplate", &spawnaaja::hintTemplate)
      .op("spawnaamopo", &spawnaaja::spawnaamopo);
}

void pyoranaloitus::aloita() {
  ctx().time.timeScale = 1;
  showLoadingIcon(scene());
  ctx().loadScene(kohde);
}

void pyoranaloitus::uudestaan() {
  ctx().time.timeScale = 1;
  const SceneId& id = scene().id();
  // Reloads by name where the scene has one, and by index otherwise.
  if (id.name.empty()) ctx().loadScene(id.index);
  else ctx().loadScene(id.name);
}

void pyoranaloitus::jatka() {
  // The menu is moved far aside, not destroyed, so it can be brought back.
  moveLocal(scene(), "menu", {9990, 0, 0});
  ctx().time.timeScale = 1;
}

void pyoranaloitus::tallille() {
  ctx().time.timeScale = 1;
  showLoadingIcon(scene());
  ctx().loadScene(0);
}

void pyoranaloitus::reflect(TypeBuilder<pyoranaloitus>& t) {
  t.field("kohde", &pyoranaloitus::kohde).op("aloita", &pyoranaloitus::aloita).op("uudestaan", &pyoranaloitus::uudestaan)
      .op("jatka", &pyoranaloitus::jatka)
      .op("tallille", &pyoranaloitus::tallille);
}

}  // namespace tg
