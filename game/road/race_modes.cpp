/*
 * Sets up the drag and ghost races in the riding scene, reports the crossing of a finish line and
 * runs the garage panel that starts the rides. A world number ties the two ends together: dragmenu
 * starts a ride with one, and racesetup compares the saved "maa" with its own copies and builds
 * nothing when neither matches. The numbers in both components therefore have to agree.
 */
#include "game/road/race_modes.h"

#include <optional>

#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "engine/ui/widgets.h"
#include "game/riding/bikespawn.h"
#include "game/riding/controls.h"
#include "game/road/drag_rules.h"
#include "game/shell/scene_flow.h"

namespace tg {

namespace {
// The closed panel is moved this far sideways instead of being switched off.
constexpr float kOffScreen = 9990;
constexpr float kNoGhostTime = 98;
}  // namespace

void racesetup::start() {
  const int maa = ctx().store().getInt("maa");
  if (maa == dragworld) {
    build(dragstrip, dragtree);
    if (Object* cam = scene().find("Main Camera")) {
      cam->setLocalEulerAngles(sideview);
      if (auto* side = cam->get<BikeCamera>()) {
        side->xarvo = sideoffset.x;
        side->yarvo = sideoffset.y;
        side->zarvo = sideoffset.z;
      }
    }
  } else if (maa == ghostworld) {
    build(ghosttrack, ghosthud);
  }
}

// Either template may be empty. The result text is resized before the early return, so it applies
// to a ride without a hud as well.
void racesetup::build(const TemplateRef& world, const TemplateRef& hud) {
  Resources& res = ctx().resources();
  if (!world.empty()) res.instantiate(scene(), world.path);
  Object* canvas = scene().find("Canvas");
  // A race result runs to seven lines, more than a level's fits at the panel's own size.
  if (Object* info = scene().findIncludingInactive("menuinfoa"))
    if (auto* t = info->get<Text>()) t->fontSize = resultFontSize;
  if (hud.empty() || !canvas) return;
  Object* part = res.instantiate(scene(), hud.path, {std::nullopt, std::nullopt, canvas, false});
  part->setLocalPosition({0, 0, 0});
  // Drawn under the end-of-ride panel, so the result covers the lamps and the hint.
  Object* menu = scene().findIncludingInactive("gamemenu");
  // Taking the menu's own index pushes the menu one place later: with the menu at 2, the part gets
  // 2 and the menu 3. Without a menu the part stays where it was added.
  for (size_t i = 0; menu && i < canvas->childCount(); ++i)
    if (canvas->child(i) == menu) {
      part->setSiblingIndex(i);
      break;
    }
}

void racesetup::reflect(TypeBuilder<racesetup>& t) {
  t.field("dragworld", &racesetup::dragworld)
      .field("dragstrip", &racesetup::dragstrip)
      .field("dragtree", &racesetup::dragtree)
      .field("sideview", &racesetup::sideview)
      .field("sideoffset", &racesetup::sideoffset)
      .field("ghostworld", &racesetup::ghostworld)
      .field("ghosttrack", &racesetup::ghosttrack)
      .field("ghosthud", &racesetup::ghosthud)
      .field("resultFontSize", &racesetup::resultFontSize);
}

// The collider that enters may be a part of the bike, so the name is tested on the topmost parent.
// The flag is set before the bindings fire, so an entry they cause cannot fire them again.
void maaliviiva::onTriggerEnter(const TriggerHit& hit) {
  Object* o = hit.other.get();
  if (!o || crossed) return;
  while (o->parent()) o = o->parent();
  if (o->name() != "mopo") return;
  crossed = 1;
  fireAll(onCross, object());
}

void maaliviiva::reflect(TypeBuilder<maaliviiva>& t) {
  t.field("onCross", &maaliviiva::onCross).field("crossed", &maaliviiva::crossed);
}

// The stored time goes through storedDragBest before it is compared and shown. The reaction line
// needs a value strictly between 0 and 1: 0.2 adds it, 0 leaves it out.
std::string dragBestsText(float besttime, float reaction) {
  const float best = storedDragBest(besttime);
  std::string out = best >= kNoDragTime ? "Best time: none yet" : "Best time: " + floatText(best) + " s";
  // A reaction of one second or more is the fresh install's seed, not a launch.
  if (reaction > 0 && reaction < 1) out += "\nBest reaction: " + floatText(reaction) + " s";
  return out;
}

// Below 1, as with a stored 0, or from 98 up there is no ghost to show; 45.5 reads as "45.50".
std::string ghostBestText(float best) {
  if (best < 1 || best >= kNoGhostTime) return "No ghost yet";
  return "Ghost to beat: " + formatPattern(best, "0.00") + " s";
}

// The texts are filled in from the store at every opening, before the panel moves into view, so a
// best set since the last visit shows up.
void dragmenu::open() {
  Object* p = panel.get();
  if (!p) return;
  SaveStore& st = ctx().store();
  setText(scene(), "dragbesttext", dragBestsText(st.getFloat("besttime1"), st.getFloat("reaction")));
  setText(scene(), "ghostbesttext", ghostBestText(st.getFloat("ennatystime")));
  p->setLocalPosition({0, 0, 0});
}

void dragmenu::close() {
  if (Object* p = panel.get()) p->setLocalPosition({kOffScreen, 0, 0});
}

void dragmenu::drag() { ride(dragworld); }
void dragmenu::ghost() { ride(ghostworld); }

void dragmenu::ride(int world) { rideFromGarage(scene(), world, rideScene); }

void dragmenu::reflect(TypeBuilder<dragmenu>& t) {
  t.field("panel", &dragmenu::panel)
      .field("dragworld", &dragmenu::dragworld)
      .field("ghostworld", &dragmenu::ghostworld)
      .field("rideScene", &dragmenu::rideScene)
      .op("open", &dragmenu::open)
      .op("close", &dragmenu::close)
      .op("drag", &dragmenu::drag)
      .op("ghost", &dragmenu::ghost);
}

}  // namespace tg
