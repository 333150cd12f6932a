/*
 * Carries out the buttons that lead from one scene to another. The choice of world and bike
 * crosses the scene change in the save store as "maa" and "mopo", so both are written before
 * loadScene is called. The time scale is set back to 1 on the ways out of a possibly paused ride,
 * because a scene loaded at 0 would start frozen. Components of other subsystems are reached by
 * name, and what they hold is optional.
 */
#include "game/shell/scene_flow.h"

#include "engine/content/by_name.h"
#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "game/riding/bikespawn.h"

namespace tg {

namespace {
constexpr int kGarageScene = 0;
constexpr int kRidingScene = 1;
constexpr int kBicycleCrowdScene = 6;
constexpr int kBicycleCrowdExit = 5;
}  // namespace

int ridingSceneFor(int maa) {
  // World 0 and negative numbers also land here; 13 and above, such as the free ride's 999, give
  // -1.
  if (maa <= 9) return kRidingScene;
  if (maa >= 10 && maa <= 12) return maa - 8;  // 10, 11, 12 have scenes 2, 3, 4
  return -1;
}

std::optional<int> previewBike(Scene& s) {
  auto bike = numberField(componentOn(s, "renderplace", "rendercamera"), "mopo");
  if (!bike) return std::nullopt;
  // The field is read as a float and cut to a whole bike number.
  return static_cast<int>(*bike);
}

namespace {
Context& prepareRide(Scene& s, int maa) {
  Context& c = s.ctx();
  c.store().setInt("maa", maa);
  // Without a preview the bike saved earlier is kept.
  if (std::optional<int> bike = previewBike(s)) c.store().setInt("mopo", *bike);
  c.time.timeScale = 1;
  showLoadingIcon(s);
  return c;
}
}  // namespace

void rideFromGarage(Scene& s, int maa, int scene) { prepareRide(s, maa).loadScene(scene); }
void rideFromGarage(Scene& s, int maa, const std::string& sceneName) { prepareRide(s, maa).loadScene(sceneName); }

void gamemenu::changegears() {
  Context& c = ctx();
  c.time.timeScale = 1;
  // The stored value is the opposite of the field: a button with gears 1 saves 0, any other saves
  // 1.
  c.store().setInt("gears", gears == 1 ? 0 : 1);
  // The saved world decides the scene: 11 reloads scene 3, while 999 gives -1, so the setting is
  // saved and the current scene stays.
  if (int next = ridingSceneFor(c.store().getInt("maa")); next >= 0) c.loadScene(next);
}

void gamemenu::togaragee() {
  Context& c = ctx();
  showLoadingIcon(scene());
  c.time.timeScale = 1;
  // The test drive saved bike 14 as "mopo"; going back to the garage from it puts bike 0 there
  // instead.
  if (isnewplayer == 1) c.store().setInt("mopo", 0);
  c.loadScene(kGarageScene);
}

void gamemenu::reflect(TypeBuilder<gamemenu>& t) {
  t.field("gears", &gamemenu::gears)
      .field("isnewplayer", &gamemenu::isnewplayer)
      .op("changegears", &gamemenu::changegears)
      .op("togaragee", &gamemenu::togaragee)
      .op("lobbystapois", &gamemenu::lobbystapois);
}

void restart::restart2() {
  ctx().time.timeScale = 1;
  ctx().loadScene(kRidingScene);
}

void restart::togaragee() {
  if (scene().id().index != kBicycleCrowdScene) {
    ctx().time.timeScale = 1;
    ctx().loadScene(kGarageScene);
    return;
  }
  // This scene leaves in two stages: the camera switcher's ready is cleared at once, and the
  // routine changes scene four seconds later.
  setNumberField(componentOn(scene(), "camSwitcher", "camSwitcher"), "ready", 0);
  startRoutine(poisnyt());
}

Routine restart::poisnyt() {
  // Real seconds: the failure panel this is pressed on may have frozen the scene.
  co_await waitRealtime(4.0);
  ctx().time.timeScale = 1;  // so the next scene does not start frozen
  ctx().loadScene(kBicycleCrowdExit);
}

void restart::showmenu() {
  setText(scene(), "menutext", "");
  moveLocal(scene(), "menu", {0, 0, 0});
}

void restart::closemenua() { moveLocal(scene(), "menu", {9990, 0, 0}); }

void restart::plusone() {
  howmany += 1;
  ctx().store().setInt("howmany", howmany);
}

void restart::minusone() { ctx().store().setInt("howmany", howmany); }

void restart::fill5() {
  // The refill takes its amount from maxnumber: 10 by default, 5 once isold has run.
  howmany = maxnumber;
  moveLocal(scene(), "gasbutton", gasposition);
  moveLocal(scene(), "refillwindow", {9999, -20, 0});
}

void restart::isold() {
  isoldnow = 1;
  maxnumber = 5;
}

// Empties the whole store, so the saved world, bike and player name go along with the ride count.
void restart::removeall() { ctx().store().deleteAll(); }

void restart::reflect(TypeBuilder<restart>& t) {
  t.field("howmany", &restart::howmany)
      .field("maxnumber", &restart::maxnumber)
      .field("gasposition", &restart::gasposition)
      .field("isoldnow", &restart::isoldnow)
      .op("restart2", &restart::restart2)
      .op("togaragee", &restart::togaragee)
      .op("poisnyt", &restart::poisnyt)
      .op("showmenu", &restart::showmenu)
      .op("closemenua", &restart::closemenua)
      .op("plusone", &restart::plusone)
      .op("minusone", &restart::minusone)
      .op("fill5", &restart::fill5)
      .op("isold", &restart::isold)
      .op("removeall", &restart::removeall);
}

void newplayertestdrive::starttestdrive() {
  SaveStore& st = ctx().store();
  st.setInt("mopo", 14);
  st.setInt("maa", 3000);
  object().setLocalPosition({9990, -200, 0});
  showLoadingIcon(scene());
  // The scene is named directly because ridingSceneFor(3000) would return -1.
  ctx().loadScene(kRidingScene);
}

void newplayertestdrive::reflect(TypeBuilder<newplayertestdrive>& t) {
  t.op("starttestdrive", &newplayertestdrive::starttestdrive);
}

}  // namespace tg
