/*
 * Sets up a riding scene and afterwards makes its pop-ups. start() reads the world and bike
 * numbers from the store, then places the world piece, the tutorial and the bike, in that order.
 * The coin, record and overheat pop-ups are made by popupUnder(), which parents them to the canvas
 * and notes them in popups_; lateUpdate() drops the dead ones and moves the rest clear of an open
 * "gamemenu" panel. colorize() builds its store keys from moponumero, so it needs start() to have
 * run first.
 */
#include "game/riding/bikespawn.h"

#include <algorithm>
#include <optional>

#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/store/keys.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/city/city_ride.h"
#include "game/riding/bike_catalogue.h"
#include "game/riding/coinprefab.h"

namespace tg {

namespace {
const Vec3 kWorldPiecePosition{391.18f, -26.1f, 41.8f};
// The strip below an open end-of-ride panel (the one above holds the coins, the metres and the
// speed bars): this far either side of the panel's centre, between the pedals, with this gap
// round each pop-up, in canvas units.
constexpr float kStripHalfWidth = 385;
constexpr float kStripGap = 8;
}

// Worlds 3 and 6 share a piece. In the default case the draw is cast to size_t before the modulo,
// so the index stays inside kWorldPieces whatever number comes in.
std::string bikespawn::worldPieceFor(int world, int draw) {
  switch (world) {
    case 1: return "endless";
    case 2: return "endless6";
    case 3:
    case 6: return "endless3";
    case 4: return "endless4";
    case 5: return "endless5";
    case 1000:
    case 1001:  // the drag strip and the ghost race bring their own tracks
    case kCityWorld: return "";  // the city brings its own ground
    default: return std::string(kWorldPieces[static_cast<size_t>(draw) % kWorldPieces.size()]);
  }
}

// The result points at a member of this component, so it must not outlive it. Null means the world
// has no tutorial; a non-null result can still be an empty reference, which start() tests
// separately.
const TemplateRef* bikespawn::tutorialFor(int world) const {
  switch (world) {
    case 1: return &maatutorial1;
    case 2: return &maatutorial2;
    case 3: return &maatutorial3;
    case 4: return &maatutorial4;
    case 5: return &maatutorial4b;
    case 9: return &maatutorial5;
    default: return nullptr;
  }
}

void bikespawn::start() {
  Context& c = ctx();
  c.resources().releaseUnused();
  maa = c.store().getInt("maa");
  moponumero = c.store().getInt("mopo");

  // Only a world that is not a fixed one draws, so fixed worlds leave the sequence alone.
  bool fixed = (maa >= 1 && maa <= 6) || maa == 1000 || maa == 1001 || maa == kCityWorld;
  // The fixed worlds must match the cases of worldPieceFor(). A world missing from the test would
  // use up a random number for nothing, and a random world added to it would get draw 0, the first
  // entry of kWorldPieces, on every ride.
  std::string piece = worldPieceFor(maa, fixed ? 0 : c.random.range(0, 6));
  if (!piece.empty()) {
    Object* w = c.resources().instantiate(scene(), piece);
    w->setPosition(kWorldPiecePosition);
    w->setLocalEulerAngles({0, -90, 0});
    w->setName("endless");
  }
  // Nothing is shown unless the world has a tutorial, its template is set and the scene has a
  // "tutopaikka" object to hold it. The zero local position then puts it on that object's origin.
  if (const TemplateRef* tut = tutorialFor(maa); tut && !tut->empty())
    if (Object* place = scene().find("tutopaikka"))
      c.resources().instantiate(scene(), tut->path, {std::nullopt, std::nullopt, place, false})
          ->setLocalPosition({0, 0, 0});

  const BikeCatalogue& catalogue = bikeCatalogue(c.resources());
  if (!catalogue.contains(moponumero)) {
    // Without a bike no helmet loader runs to lift the loading cover, and the player would be
    // left in front of it for good.
    if (Object* cover = scene().find("loadingwindow")) scene().destroy(cover);
    // By now the world piece and the tutorial are in place; only the bike is left out, so later
    // searches for "mopo" must cope with null.
    return;
  }
  Object* canvas = scene().find("Canvas");
  Spawn at;
  if (canvas) {
    at.position = canvas->position();
    at.rotation = canvas->rotation();
  }
  // The canvas only supplies a starting pose. The position is replaced when the scene has a
  // "spawnplace", and the rotation is replaced in any case by the fixed quarter turn below.
  Object* bike = c.resources().instantiate(scene(), catalogue.at(moponumero).path, at);
  if (Object* place = scene().find("spawnplace")) bike->setPosition(place->position());
  bike->setLocalEulerAngles({0, 90, 0});
  // The name is how others find the bike: camSwitcher, BikeCamera, gearchange and
  // createexplosion() all search for "mopo", so it can only change together with them.
  bike->setName("mopo");
}

void showLoadingIcon(Scene& s) {
  if (Object* o = s.find("bikespawn"))
    if (auto* spawner = o->get<bikespawn>()) spawner->makeloading();
}

void bikespawn::makeloading() {
  Object* canvas = scene().find("Canvas");
  if (loadingicon.empty() || !canvas) return;
  ctx().resources().instantiate(scene(), loadingicon.path, {std::nullopt, std::nullopt, canvas, false})
      ->setLocalPosition({0, 0, 0});
}

// Returns null when the template is empty or the scene has no canvas, so callers must test the
// result. A null anchorName, or an anchor that is not in the scene, leaves the pop-up where
// instantiate put it and in the drawing order it got there. The record flag is only noted for
// lateUpdate().
Object* bikespawn::popupUnder(const TemplateRef& t, const char* anchorName, bool record) {
  Object* canvas = scene().find("Canvas");
  if (t.empty() || !canvas) return nullptr;
  Object* p = ctx().resources().instantiate(scene(), t.path, {std::nullopt, std::nullopt, canvas, false});
  if (Object* anchor = anchorName ? scene().find(anchorName) : nullptr) {
    p->setPosition(anchor->position());
    p->setLocalEulerAngles(anchor->localEulerAngles());
    // A pop-up is part of the HUD: it draws beside its anchor, under the menus and end panels
    // (which would otherwise lie under a pop-up made while, or just before, they show).
    Object* hud = anchor;
    while (hud->parent() && hud->parent() != canvas) hud = hud->parent();
    // The loop has climbed to the ancestor directly under the canvas. If the anchor hangs
    // elsewhere, the climb ends at a root with no parent, and the drawing order is left alone.
    if (hud->parent() == canvas) p->setSiblingIndex(hud->siblingIndex() + 1);
  }
  // Held as a Ref because a pop-up can destroy itself, as coinprefab does; the Ref then tests
  // false and lateUpdate() removes the entry.
  popups_.push_back({refTo(p), record});
  return p;
}

void bikespawn::lateUpdate() {
  // Must come before the loop at the end, which dereferences p.object without a test.
  std::erase_if(popups_, [](const Popup& p) { return !p.object; });
  if (popups_.empty()) return;
  Object* panel = scene().find("gamemenu");
  if (!panel || !isOnScreen(*panel)) return;
  const std::optional<UiBox> box = uiBoxOf(*panel);
  const Canvas* canvas = canvasOf(*panel);
  if (!box || !canvas) return;
  for (const Popup& p : popups_) keepClearOfPanel(*p.object, p.record, *box, canvas->box().y);
}

// Shrinks the pop-up into its half of the strip between the panel's bottom and the canvas's.
void bikespawn::keepClearOfPanel(Object& popup, bool record, const UiBox& panel, float canvasBottom) {
  std::optional<UiBox> now = uiBoxOf(popup);
  // Once a pop-up sits below the panel it no longer overlaps, so later frames leave it alone until
  // one of the two moves.
  if (!now || !now->overlaps(panel)) return;
  const Vec3 scale = popup.localScale();
  // Working from the unscaled size makes the new scale absolute: a pop-up already at 0.5 is not
  // shrunk from there a second time.
  const float w = now->w / scale.x, h = now->h / scale.y;  // its size at scale 1
  if (w <= 0 || h <= 0) return;
  const float room = panel.y - canvasBottom - 2 * kStripGap;
  // With 84 units of room and a pop-up 500 wide and 120 high, the limits are 1, 84 / 120 = 0.7 and
  // 377 / 500 = 0.754, so s is 0.7. The 1 keeps small pop-ups from being enlarged.
  const float s = std::min({1.0f, room / h, (kStripHalfWidth - kStripGap) / w});
  popup.setLocalScale({s, s, 1});
  const float centre = panel.x + panel.w / 2;
  // In the same example the scaled width is 350, so a record's centre lies 8 + 175 = 183 right of
  // the panel's centre and its outer edge at 358, inside the 385 of the strip. Coins mirror this
  // on the left.
  const float x = centre + (record ? 1.0f : -1.0f) * (kStripGap + w * s / 2);
  const float y = panel.y - kStripGap - h * s / 2;
  // Measured again because the new scale changed the box. The pop-up is then shifted by the
  // difference between the wanted and the measured centre, which works wherever its pivot lies.
  now = uiBoxOf(popup);
  if (!now) return;
  const Vec3 at = popup.localPosition();
  popup.setLocalPosition({at.x + x - (now->x + now->w / 2), at.y + y - (now->y + now->h / 2), at.z});
}

// Shows the coins field as it stands at the call, so the amount has to be set beforehand.
void bikespawn::spawncoins() {
  Object* p = popupUnder(coinpopup, "timetogold");
  if (!p) return;
  if (auto* t = p->getInChildren<Text>(true)) t->text = formatWhole(coins) + "\nCoins";
}

// The three spawnennatys operations all end here, so the pop-up is the same for each of them.
void bikespawn::spawnRecord() { popupUnder(recordpopup, "timetogold2", true); }

// The two halves are independent: the effect needs its template and a bike, while the message
// needs only the coin template and a canvas. The coin pop-up is reused, with its text and colour
// replaced.
void bikespawn::createexplosion() {
  Object* bike = scene().find("mopo");
  if (!explosion.empty() && bike)
    ctx().resources().instantiate(scene(), explosion.path, {bike->position(), Quat::identity(), nullptr, false});
  Object* p = popupUnder(coinpopup, nullptr);
  if (!p) return;
  p->setLocalPosition({0, 0, 0});
  if (auto* t = p->getInChildren<Text>(true)) {
    t->text = "Engine overheat!";
    t->color = Color::red();
  }
  // Counting from -300 with the default maxtime of 50, the message goes on physics step 351
  // instead of step 51.
  if (auto* life = p->getInChildren<coinprefab>(true)) life->mytime = -300;
}

// Channel order of the stored paint: suffix 1 is red, 3 green, 2 blue.
void bikespawn::colorize() {
  const SaveStore& st = ctx().store();
  auto paint = [&](const MaterialRef& m, const char* part, float& s1, float& s2, float& s3) {
    float r = st.getFloat(keys::bike(moponumero, part, 1));
    float g = st.getFloat(keys::bike(moponumero, part, 3));
    float b = st.getFloat(keys::bike(moponumero, part, 2));
    if (m) m->color = {r, g, b, 1};
    // Without a material the stored numbers are used directly, so the stored fields are filled
    // either way.
    Color c = m ? m->color : Color{r, g, b, 1};
    // The fields follow the store's suffixes, not red, green, blue order. Values 0.2, 0.9 and 0.4
    // under suffixes 1, 2 and 3 paint red 0.2, green 0.4 and blue 0.9, and come back here as s1
    // 0.2, s2 0.9 and s3 0.4.
    s1 = c.r;
    s3 = c.g;
    s2 = c.b;
  };
  paint(chassismaterial, "chassiscolor", storedchassis1, storedchassis2, storedchassis3);
  paint(vanne1material, "rim1color", storedrim11, storedrim12, storedrim13);
  paint(vanne2material, "rim2color", storedrim21, storedrim22, storedrim23);
}

// Uses the same holder object as the tutorial from start() and does not remove that one, so both
// can be there at once.
void bikespawn::teegaragetuto() {
  Object* place = scene().find("tutopaikka");
  if (garagetutorial1.empty() || !place) return;
  ctx().resources().instantiate(scene(), garagetutorial1.path, {std::nullopt, std::nullopt, place, false})
      ->setLocalPosition({0, 0, 0});
}

void bikespawn::reflect(TypeBuilder<bikespawn>& t) {
  t.field("moponumero", &bikespawn::moponumero)
      .field("maa", &bikespawn::maa)
      .field("loadingicon", &bikespawn::loadingicon)
      .field("chassismaterial", &bikespawn::chassismaterial)
      .field("vanne1material", &bikespawn::vanne1material)
      .field("vanne2material", &bikespawn::vanne2material)
      .field("storedchassis1", &bikespawn::storedchassis1)
      .field("storedchassis2", &bikespawn::storedchassis2)
      .field("storedchassis3", &bikespawn::storedchassis3)
      .field("storedrim11", &bikespawn::storedrim11)
      .field("storedrim12", &bikespawn::storedrim12)
      .field("storedrim13", &bikespawn::storedrim13)
      .field("storedrim21", &bikespawn::storedrim21)
      .field("storedrim22", &bikespawn::storedrim22)
      .field("storedrim23", &bikespawn::storedrim23)
      .field("coins", &bikespawn::coins)
      .field("coinpopup", &bikespawn::coinpopup)
      .field("recordpopup", &bikespawn::recordpopup)
      .field("explosion", &bikespawn::explosion)
      .field("haasterataajat", &bikespawn::haasterataajat)
      .field("maatutorial1", &bikespawn::maatutorial1)
      .field("maatutorial2", &bikespawn::maatutorial2)
      .field("maatutorial3", &bikespawn::maatutorial3)
      .field("maatutorial4", &bikespawn::maatutorial4)
      .field("maatutorial4b", &bikespawn::maatutorial4b)
      .field("maatutorial5", &bikespawn::maatutorial5)
      .field("garagetutorial1", &bikespawn::garagetutorial1)
      .op("makeloading", &bikespawn::makeloading)
      .op("spawncoins", &bikespawn::spawncoins)
      .op("spawnennatyswheelie", &bikespawn::spawnennatyswheelie)
      .op("spawnennatysendo", &bikespawn::spawnennatysendo)
      .op("spawnennatysdrifting", &bikespawn::spawnennatysdrifting)
      .op("createexplosion", &bikespawn::createexplosion)
      .op("colorize", &bikespawn::colorize)
      .op("teegaragetuto", &bikespawn::teegaragetuto);
}

}  // namespace tg
