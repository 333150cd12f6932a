/*
 * Holds the working steps of the garage menus and the two entry points that run them. A button
 * calls showopti or hideoptions, which look up shownumber in the opening or closing table and run
 * that row's steps in order; the steps are largely the private methods here. Panels stay alive and
 * are moved between the local origin or an anchor and a hidden place. What must outlast the scene,
 * such as the bike, the player's name and the first press, goes to the save store.
 */
#include "game/shell/showoptions2.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/content/by_name.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "engine/ui/widgets.h"
#include "game/riding/bikespawn.h"
#include "game/shell/ride_pause.h"
#include "game/shell/scene_flow.h"
#include "game/shell/stats_screen.h"
#include "game/tracks/stage_choice.h"

namespace tg {

namespace {

// The two pivots differ in x alone, by 0.63, so opening the upgrades shifts the camera pivot
// sideways and pivotHome undoes it.
const Vec3 kPivotHome{0.13f, -4.429f, 40.31f};
const Vec3 kPivotUpgrades{-0.5f, -4.429f, 40.31f};
const Vec3 kSideHidden{9990, 150, 0};
const Vec3 kWindowHidden{9990, 0, 0};
// hide does not use the far places; steps that want them pass them to moveLocal themselves.
const Vec3 kFarSideHidden{99990, 150, 0};
const Vec3 kFarWindowHidden{99990, 0, 0};

// The garage's side panels hide a little lower than its full-screen windows.
constexpr std::array<std::string_view, 8> kSidePanels = {
    "statspohja", "kustompohja", "partsmenu",     "partsmenu2",
    "paintmenu",  "drivermenu",  "upgradeskehys", "mopoinfomenu"};

}  // namespace

void showoptions2::click() { callOp(scene(), "sound1", "sound1", "soitabuttonpush"); }

void showoptions2::lightBackButtons(bool lit) {
  auto setSprite = [&](const char* name, const std::string& sprite) {
    if (Object* o = scene().find(name))
      if (auto* img = o->get<Image>()) img->sprite = sprite;
  };
  // Unlit buttons stay where they are and just get the empty sprite.
  setSprite("primarybackbutton", lit ? yellow : empty);
  setSprite("primarybackbutton2", lit ? arrowback : empty);
}

void showoptions2::cameraChildOff() { setChildActive(scene(), "Main Camera", 0, false); }
void showoptions2::pivot(Vec3 p) { moveLocal(scene(), "camerapivot", p); }
void showoptions2::pivotHome() { pivot(kPivotHome); }

void showoptions2::setPreviewWorking(int on) {
  setNumberField(componentOn(scene(), "renderplace", "rendercamera"), "working", static_cast<float>(on));
}

// "mopo" := the bike on show; without a preview the saved bike stays.
void showoptions2::storePreviewBike() {
  if (auto bike = previewBike(scene())) ctx().store().setInt("mopo", *bike);
}

void showoptions2::hide(const char* panel) {
  // The array holds string_views, so the name is compared by its text and not by its pointer.
  // "partsmenu" is found and goes to y 150; "levelwindow" is not and goes to y 0.
  bool side = std::find(kSidePanels.begin(), kSidePanels.end(), panel) != kSidePanels.end();
  moveLocal(scene(), panel, side ? kSideHidden : kWindowHidden);
}

void showoptions2::show(const char* panel) { moveLocal(scene(), panel, {0, 0, 0}); }

void showoptions2::firstPlayPress() {
  SaveStore& st = ctx().store();
  // The presence of the key counts, not its value, so this runs once per store and again after the
  // store has been emptied.
  if (st.hasKey("firstpress")) return;
  st.setInt("firstpress", 1);
  // A new player starts on the first series only.
  for (int i = 2; i <= 5; ++i)
    if (Object* b = scene().find("seriesbutton" + std::to_string(i)))
      if (auto* button = b->get<Button>()) button->interactable = false;
  Object* canvas = scene().find("Canvas");
  if (canvas && !playerhelper1a.empty())
    ctx().resources().instantiate(scene(), playerhelper1a.path, {std::nullopt, std::nullopt, canvas, false})
        ->setLocalPosition({0, 0, 0});
}

void showoptions2::upgradesTail() {
  // These steps end both the upgrades opening (4) and the achievements opening (55). They bring up
  // mopoinfomenu and stop the preview, so a closing that follows has to hide that panel and switch
  // the preview on again.
  moveLocal(scene(), "sellmenu", kSideHidden);
  cameraChildOff();
  moveToAnchor(scene(), "mopoinfomenu", "mopoinfopaikka");
  setPreviewWorking(0);
  pivot(kPivotUpgrades);
  hide("statspohja");
  hide("kustompohja");
  hide("drivermenu");
}

// Works from a fixed list of names: a new window that opening 77 should close has to be added
// here.
void showoptions2::closeAll() {
  hide("statspohja");
  hide("kustompohja");
  cameraChildOff();
  moveLocal(scene(), "mystatswindow", kFarWindowHidden);
  moveLocal(scene(), "paintmenu", kFarSideHidden);
  hide("partsmenu");
  hide("partsmenu2");
  hide("shopmenu");
  for (const char* w : {"levelwindow", "myachwindow", "sellmenu"}) moveLocal(scene(), w, kWindowHidden);
  hide("mopoinfomenu");  // the tuning panel that achievements and the sale open
  // Moving myachwindow away does not deactivate what is inside it, so the child that opening 55
  // switched on is switched off separately.
  setChildActive(scene(), "Viewportachi", 0, false);
  moveLocal(scene(), "dailyrankingmenu", kFarWindowHidden);
  lightBackButtons(false);
  setChildActive(scene(), "iapcamera", 0, false);
}

void showoptions2::checkAchievements() {
  Object* rows = contentachi.get();
  if (!rows) return;
  const TypeRegistry& reg = ctx().registry();
  // The limit is 50 rows; a missing row or one without "achi" is passed over, so a shorter list
  // works too.
  for (size_t i = 0; i < 50; ++i)
    if (Object* row = rows->child(i))
      if (Component* achi = componentByTypeName(*row, "achi", reg)) reg.call(*achi, "check");
}

namespace {
// The track button on a level list row: on the row itself or below it.
Component* trackButtonOf(Object& row, const TypeRegistry& reg) {
  // The row's own component wins; otherwise the children are searched depth first, and the search
  // ends where child returns null.
  if (Component* c = componentByTypeName(row, "selecttrack", reg)) return c;
  for (size_t i = 0; Object* child = row.child(i); ++i)
    if (Component* c = trackButtonOf(*child, reg)) return c;
  return nullptr;
}
}  // namespace

void showoptions2::renumberStuntTracks() {
  Object* levels = contentlevels.get();
  if (levels) {
    const TypeRegistry& reg = ctx().registry();
    // Stunt tracks are 2..100 whatever the editor set; the first row keeps its own number.
    for (size_t i = 1; i <= 99; ++i) {
      Object* row = levels->child(i);
      // A missing row ends the list, but a row without a track button still uses up its number: if
      // row 4 has none, row 5 becomes track 6 all the same.
      if (!row) break;
      Component* track = trackButtonOf(*row, reg);
      if (!track) continue;
      // The number has to be set before "check" is called, so that the check works on the new
      // track and not on the old one.
      setNumberField(track, "maanumero", static_cast<float>(i + 1));
      reg.call(*track, "check");
    }
  }
  // The window opens even when contentlevels is not set; its rows are then left unnumbered.
  show("levelwindow2");
}

void showoptions2::saveName() {
  // The menu goes away first, so it closes even if the input field cannot be found. The text is
  // saved as typed, including an empty one.
  moveLocal(scene(), "namemenu", kWindowHidden);
  Object* field = scene().find("InputFieldname");
  auto* input = field ? field->get<InputField>() : nullptr;
  if (!input) return;
  ctx().store().setString("myname", input->text);
  setText(scene(), "nametext", input->text);
}

// The panel opens on the name saved before, so a returning player sees and edits it.
void showoptions2::showStoredName() {
  const std::string name = ctx().store().getString("myname");
  setText(scene(), "nametext", name);
  if (Object* field = scene().find("InputFieldname"))
    if (auto* input = field->get<InputField>()) input->text = name;
}

void showoptions2::paintTheShownBike() {
  // Opening 3 runs this before it brings up the paint menu, so the save button already points at
  // the bike on show. If no bike number can be read, the button keeps the one it had.
  auto bike = numberField(componentOn(scene(), "mopo33", "rendertiedot"), "mopo");
  if (bike) setNumberField(componentOn(scene(), "savepaintbutton", "sliderpaintchange"), "moponumero", *bike);
}

void showoptions2::reloadParts() {
  Scene& s = scene();
  callOp(s, "savepartsbutton", "saveparts", "clearprizes");
  // A message to the object: every component that answers to it.
  sendMessage(s.find("savepartsbutton"), "loadpartss");
  // The powers are calculated last, after the parts have been told to load; earlier they would be
  // worked out from the parts held before.
  callOp(s, "mopo33", "rendertiedot", "calculatepowers3");
}

// Used by both the opening and the closing of the settings (10111), so neither leaves a garage
// panel in place.
void showoptions2::hideGaragePanels() {
  for (const char* p : {"partsmenu", "partsmenu2", "paintmenu", "upgradeskehys", "statspohja", "kustompohja"})
    hide(p);
  moveLocal(scene(), "shopmenu", kWindowHidden);
}

void showoptions2::startRide() {
  // A ride can be started from a paused scene, whose time scale of 0 would otherwise carry over.
  ctx().time.timeScale = 1;
  showLoadingIcon(scene());
  // The stunt tracks are ridden on the bicycle, in their own scene.
  if (isStuntTrackRide(ctx().store())) ctx().loadScene(kStuntTrackScene);
  else ctx().loadScene(1);
}

// The result is dropped: a number without a row does nothing, not even the click sound.
void showoptions2::showopti() { runMenu(openings(), shownumber); }
void showoptions2::hideoptions() { runMenu(closings(), shownumber); }

void showoptions2::reflect(TypeBuilder<showoptions2>& t) {
  t.field("shownumber", &showoptions2::shownumber)
      .field("contentlevels", &showoptions2::contentlevels)
      .field("contentachi", &showoptions2::contentachi)
      .field("yellow", &showoptions2::yellow)
      .field("arrowback", &showoptions2::arrowback)
      .field("empty", &showoptions2::empty)
      .field("playerhelper1a", &showoptions2::playerhelper1a)
      .field("enemy", &showoptions2::enemy)
      .field("ratio", &showoptions2::ratio)
      .field("completed", &showoptions2::completed)
      .field("trackscompleted", &showoptions2::trackscompleted)
      .op("showopti", &showoptions2::showopti)
      .op("hideoptions", &showoptions2::hideoptions);
}

}  // namespace tg
