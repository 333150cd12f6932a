// What each number of the menu dispatcher does when its button opens or closes: one row per
// number, its steps in the order they run.
#include <algorithm>
#include <vector>

#include "engine/content/by_name.h"
#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "game/shell/ride_pause.h"
#include "game/shell/showoptions2.h"
#include "game/shell/stats_screen.h"

namespace tg {

namespace {
// These repeat the values in showoptions2.cpp, where they are local to that file as well. A change
// to one copy has to be made in the other, or the same panel hides in different places depending
// on the button.
const Vec3 kWindowHidden{9990, 0, 0};
const Vec3 kFarSideHidden{99990, 150, 0};
const Vec3 kFarWindowHidden{99990, 0, 0};
}  // namespace

// One action of a menu row, stored as data: kind decides which of the other fields run reads, and
// the rest keep their defaults. The strings are plain pointers that the step does not own. The
// tables pass literals, which live as long as the program; a pointer into a temporary string would
// dangle.
struct showoptions2::Step {
  // A new kind needs its own case in run: the switch has no default, so a kind it does not know
  // would silently do nothing.
  enum Kind { Call, Show, Hide, Move, Anchor, SetInt, Text, ChildOn, Op };
  Kind kind = Call;
  // Must be set for a Call step, since run calls it without a check. It fits only methods without
  // arguments that return nothing.
  void (showoptions2::*fn)() = nullptr;
  const char* name = nullptr;  // the panel, object or store key
  const char* arg = nullptr;  // the anchor, text or component type
  const char* opName = nullptr;
  // Read for Move alone; Show goes to the local origin and Hide picks its own place.
  Vec3 at{};
  // The number to store for SetInt, or 1 and 0 for on and off with ChildOn.
  int value = 0;

  // These makers fill the fields by position, so the order in which the fields are declared
  // matters. Swapping name and arg, both const char*, would still compile and would send each
  // panel name to the wrong place.
  static Step call(void (showoptions2::*f)()) { return {Call, f}; }
  static Step show(const char* panel) { return {Show, nullptr, panel}; }
  static Step hide(const char* panel) { return {Hide, nullptr, panel}; }
  static Step move(const char* panel, Vec3 at) { return {Move, nullptr, panel, nullptr, nullptr, at}; }
  // Example: anchor("partsmenu", "menuparent") gives partsmenu the local position of menuparent.
  static Step anchor(const char* panel, const char* to) { return {Anchor, nullptr, panel, to}; }
  static Step setInt(const char* key, int v) { return {SetInt, nullptr, key, nullptr, nullptr, {}, v}; }
  static Step text(const char* object, const char* t) { return {Text, nullptr, object, t}; }
  static Step childOn(const char* object, bool on) {
    // There is no field for a child index: run switches the object's first child, index 0.
    return {ChildOn, nullptr, object, nullptr, nullptr, {}, on ? 1 : 0};
  }
  // The object comes before the component type, and the two can be equal, as in callOp("sellmenu",
  // "sellmenu", "checkprize"). The operation gets no argument.
  static Step callOp(const char* object, const char* type, const char* o) {
    return {Op, nullptr, object, type, o};
  }
};

// A row of a table, chosen by comparing number with the button's shownumber. Step and Menu are
// just declared in the header and defined here, so rows and kinds can change without touching it.
struct showoptions2::Menu {
  int number;
  std::vector<Step> steps;
};

// The click comes first on every opening but the ride's pause (11) and the start button (112).
const std::vector<showoptions2::Menu>& showoptions2::openings() {
  using S = Step;
  using M = showoptions2;
  // Built on the first call and kept, so the Vec3 constants above are set before the steps copy
  // them. Order within a row matters: a row that starts a ride writes its values first, since
  // startRide reads the store. Row 9 saves "maa" 999, then the bike on show, then starts; row 1123
  // writes neither and rides what was saved. Row 222 shows sellmenu before calling checkprize on
  // it, and row 55 switches the list on before checking it.
  static const std::vector<Menu> table = {
      {1,  // play: the world selection
       {S::call(&M::click), S::call(&M::backButtonsLit), S::call(&M::storePreviewBike), S::show("levelwindow"),
        S::call(&M::cameraChildOff), S::call(&M::pivotHome), S::call(&M::firstPlayPress), S::hide("statspohja"),
        S::hide("kustompohja")}},
      {2,  // parts
       {S::call(&M::click), S::anchor("partsmenu", "menuparent"), S::hide("drivermenu"), S::hide("paintmenu"),
        S::call(&M::cameraChildOff)}},
      {3,  // paint
       {S::call(&M::click), S::call(&M::paintTheShownBike), S::anchor("paintmenu", "menuparent"),
        S::hide("drivermenu"), S::hide("partsmenu")}},
      {4,  // upgrades
       {S::call(&M::click), S::anchor("upgradeskehys", "menuparent3"), S::move("paintmenu", kFarSideHidden),
        S::hide("partsmenu"), S::hide("partsmenu2"), S::call(&M::upgradesTail)}},
      {5,  // statistics
       {S::call(&M::click), S::call(&M::backButtonsLit), S::hide("statspohja"), S::hide("drivermenu"),
        S::hide("kustompohja"), S::call(&M::pivotHome), S::call(&M::fillStats), S::call(&M::cameraChildOff),
        S::show("mystatswindow"), S::move("paintmenu", kFarSideHidden), S::hide("partsmenu"),
        S::move("myachwindow", kWindowHidden)}},
      {6, {S::call(&M::click), S::show("rankingwindow")}},
      {7,  // the shop on its own: no purchase fell short
       {S::call(&M::click), S::text("shopnotice", ""), S::show("shopmenu")}},
      {8,
       {S::call(&M::click), S::show("namemenu"), S::move("shopmenu", kWindowHidden),
        S::call(&M::showStoredName)}},
      {9,  // free ride
       {S::call(&M::click), S::call(&M::pivotHome), S::setInt("maa", 999), S::hide("statspohja"),
        S::hide("kustompohja"), S::call(&M::storePreviewBike), S::call(&M::startRide),
        S::call(&M::cameraChildOff)}},
      {10,  // level menu
       {S::call(&M::click), S::call(&M::backButtonsLit), S::call(&M::cameraChildOff), S::show("levelmenu"),
        S::hide("statspohja"), S::hide("kustompohja")}},
      {11, {S::call(&M::pauseTheRide)}},
      {12,  // free ride, panels left as they are
       {S::call(&M::click), S::setInt("maa", 999), S::call(&M::storePreviewBike), S::call(&M::startRide)}},
      {13,  // daily event
       {S::call(&M::click), S::setInt("maa", 0), S::setInt("dailyevent", 1), S::call(&M::storePreviewBike),
        S::call(&M::startRide)}},
      {33,  // rider
       {S::call(&M::click), S::anchor("drivermenu", "menuparent"), S::hide("partsmenu"), S::hide("paintmenu"),
        S::call(&M::cameraChildOff)}},
      {55,  // achievements
       {S::call(&M::click), S::call(&M::backButtonsLit), S::move("paintmenu", kFarSideHidden),
        S::hide("partsmenu"), S::hide("partsmenu2"), S::show("myachwindow"), S::childOn("Viewportachi", true),
        S::call(&M::checkAchievements), S::call(&M::upgradesTail)}},
      {77, {S::call(&M::click), S::call(&M::closeAll)}},
      {88, {S::call(&M::click), S::call(&M::saveName)}},
      {112,  // start the chosen world
       {S::setInt("playerisin", 0), S::call(&M::storePreviewBike), S::call(&M::startRide)}},
      {222,  // sell
       {S::call(&M::click), S::show("sellmenu"), S::callOp("sellmenu", "sellmenu", "checkprize"),
        S::hide("partsmenu"), S::hide("partsmenu2"), S::hide("paintmenu"), S::hide("upgradeskehys"),
        S::anchor("mopoinfomenu", "mopoinfopaikka"), S::call(&M::cameraChildOff), S::call(&M::pivotHome),
        S::hide("statspohja"), S::hide("kustompohja"), S::move("shopmenu", kWindowHidden)}},
      {600,  // daily ranking
       {S::call(&M::click), S::call(&M::backButtonsLit), S::show("dailyrankingmenu"), S::hide("drivermenu"),
        S::move("mystatswindow", kFarWindowHidden), S::move("paintmenu", kFarSideHidden), S::hide("partsmenu"),
        S::hide("partsmenu2"), S::hide("sellmenu"), S::call(&M::cameraChildOff), S::call(&M::previewOff),
        S::hide("statspohja"), S::hide("kustompohja")}},
      {1011,  // bike statistics tab
       {S::call(&M::click), S::hide("partsmenu"), S::hide("partsmenu2"), S::hide("paintmenu"),
        S::hide("upgradeskehys"), S::anchor("statspohja", "menuparent5b"), S::hide("kustompohja"),
        S::move("shopmenu", kWindowHidden), S::call(&M::pivotHome)}},
      {1122,  // customisation tab
       {S::call(&M::click), S::hide("partsmenu"), S::hide("partsmenu2"), S::hide("paintmenu"),
        S::hide("upgradeskehys"), S::anchor("kustompohja", "menuparent5"), S::hide("statspohja"),
        S::move("shopmenu", kWindowHidden), S::call(&M::pivotHome)}},
      {1123, {S::call(&M::click), S::call(&M::startRide)}},  // "maa" and "mopo" as saved
      {6666,
       {S::call(&M::click), S::childOn("dailyrankingmenu", true), S::move("mystatswindow", kFarWindowHidden),
        S::move("paintmenu", kFarSideHidden), S::hide("partsmenu"), S::hide("partsmenu2"), S::hide("sellmenu"),
        S::call(&M::cameraChildOff), S::hide("statspohja"), S::hide("kustompohja")}},
      {10111,  // settings
       {S::call(&M::click), S::call(&M::hideGaragePanels), S::call(&M::pivotHome), S::show("settingsmenu")}},
      {11234, {S::call(&M::click), S::call(&M::renumberStuntTracks)}},
  };
  return table;
}

const std::vector<showoptions2::Menu>& showoptions2::closings() {
  using S = Step;
  using M = showoptions2;
  // A number need not mean the same menu here as in openings: levelwindow2 opens with 11234 and
  // closes with 777, levelmenu opens with 10 and closes with 16, and 12 starts a ride there but
  // destroys the button's parent here. Rows 9, 11, 12, 15, 16 and 222 make no click. previewOn
  // undoes the previewOff of openings 4, 55 and 600, so a closing that returns to the garage view
  // needs it.
  static const std::vector<Menu> table = {
      {1, {S::call(&M::click)}},
      {2,
       {S::call(&M::click), S::hide("partsmenu"), S::hide("partsmenu2"), S::hide("paintmenu"),
        S::hide("upgradeskehys"), S::call(&M::reloadParts), S::call(&M::previewOn), S::call(&M::pivotHome)}},
      {3,
       {S::call(&M::click), S::hide("paintmenu"), S::hide("upgradeskehys"), S::hide("partsmenu"),
        S::hide("partsmenu2"), S::call(&M::cameraChildOff), S::call(&M::previewOn), S::call(&M::pivotHome)}},
      {4,
       {S::call(&M::click), S::hide("upgradeskehys"),
        S::hide("mopoinfomenu"),  // the tuning panel opened with it
        S::move("paintmenu", kFarSideHidden), S::hide("partsmenu"), S::hide("partsmenu2"),
        S::call(&M::previewOn), S::call(&M::pivotHome)}},
      {5,
       {S::call(&M::click), S::move("mystatswindow", kWindowHidden), S::move("paintmenu", kFarSideHidden),
        S::hide("partsmenu"), S::hide("partsmenu2"), S::call(&M::previewOn)}},
      {6, {S::call(&M::click), S::call(&M::previewOn), S::move("rankingwindow", kWindowHidden)}},
      {7, {S::call(&M::click), S::call(&M::previewOn), S::move("shopmenu", kWindowHidden)}},
      {8, {S::call(&M::click), S::call(&M::previewOn), S::move("namemenu", kWindowHidden)}},
      {9, {S::call(&M::parentAway)}},
      {11, {S::call(&M::resumeTheRide)}},
      {12, {S::call(&M::destroyParent)}},
      {15, {S::move("levelwindow", kWindowHidden)}},
      {16, {S::move("levelmenu", kWindowHidden), S::childOn("dailystats", true), S::call(&M::levelsHome)}},
      {33,
       {S::call(&M::click), S::hide("drivermenu"), S::hide("partsmenu"), S::hide("paintmenu"),
        S::call(&M::cameraChildOff)}},
      {77, {S::call(&M::click), S::call(&M::previewOn), S::move("levelwindow", kWindowHidden)}},
      // The tuning panel opened with the sale; left open it covers PLAY.
      {222, {S::move("sellmenu", kWindowHidden), S::hide("mopoinfomenu")}},
      {777, {S::call(&M::click), S::call(&M::previewOn), S::move("levelwindow2", kWindowHidden)}},
      {10111,
       {S::call(&M::click), S::call(&M::hideGaragePanels), S::call(&M::pivotHome),
        S::move("settingsmenu", kFarWindowHidden)}},
  };
  return table;
}

void showoptions2::run(const Step& step) {
  Scene& s = scene();
  switch (step.kind) {
    // The inner parentheses are needed: without them the call would bind before ->* does.
    case Step::Call: (this->*step.fn)(); break;
    case Step::Show: show(step.name); break;
    // The place follows from the panel's name; a row that wants another one, such as the far
    // places, uses Move.
    case Step::Hide: hide(step.name); break;
    case Step::Move: moveLocal(s, step.name, step.at); break;
    case Step::Anchor: moveToAnchor(s, step.name, step.arg); break;
    // Written at once, so later steps of the same row already read the new value.
    case Step::SetInt: ctx().store().setInt(step.name, step.value); break;
    case Step::Text: setText(s, step.name, step.arg); break;
    case Step::ChildOn: setChildActive(s, step.name, 0, step.value != 0); break;
    case Step::Op: tg::callOp(s, step.name, step.arg, step.opName); break;
  }
}

// False for a number the table does not know.
bool showoptions2::runMenu(const std::vector<Menu>& table, int n) {
  // The first match wins, so a second row with the same number would never run.
  auto it = std::find_if(table.begin(), table.end(), [n](const Menu& m) { return m.number == n; });
  if (it == table.end()) return false;
  // Steps report nothing back, so one that finds no object to act on does not stop those after it.
  for (const Step& step : it->steps) run(step);
  return true;
}

// A Call step cannot pass arguments, so this and the next two methods fix the argument of a helper
// that takes one.
void showoptions2::backButtonsLit() { lightBackButtons(true); }
void showoptions2::previewOn() { setPreviewWorking(1); }
void showoptions2::previewOff() { setPreviewWorking(0); }
// Opening 5 calls this before it shows mystatswindow, so the window comes up already filled.
void showoptions2::fillStats() { fillStatistics(scene(), ctx().store()); }
// Number 11 in openings; its counterpart is 11 in closings, which sets the time scale from 0 back
// to 1. A button that leaves the pause another way has to set it itself, as startRide does.
void showoptions2::pauseTheRide() { pauseRide(scene()); }
void showoptions2::resumeTheRide() { resumeRide(scene()); }

void showoptions2::parentAway() {
  // The button moves off with its parent, since it is a child of it. Without a parent nothing
  // happens.
  if (Object* p = object().parent()) p->setLocalPosition({9990, 9990, 0});
}

void showoptions2::destroyParent() {
  // This component sits below the object being destroyed, so no step may follow this one in its
  // row.
  if (Object* p = object().parent()) scene().destroy(p);
}

void showoptions2::levelsHome() {
  // Puts the level list itself back at its local origin; closing 16 has by then moved the window
  // levelmenu away.
  if (Object* levels = contentlevels.get()) levels->setLocalPosition({0, 0, 0});
}

}  // namespace tg
