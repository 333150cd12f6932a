/*
 * Swaps the riding scene's world piece for a series stage and runs that stage's goal. seriesstage
 * reads the stored world number and puts the matching resource where the "endless" object stood.
 * stagegoal then finds the bike, keeps the target line current in update() and casts for lava in
 * fixedUpdate(), while stagefinish and blockgate turn the bike's trigger contacts into a win or a
 * further block. Wins go through voitto(), which stores the experience and whatever progress
 * seriesAdvance() works out; that function itself never touches the store.
 */
#include "game/tracks/series_stage.h"

#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_animation.h"
#include "game/riding/bike_control.h"
#include "game/tracks/stage_choice.h"
#include "game/tracks/stunt_tracks.h"

namespace tg {

namespace {

struct SeriesShape {
  const char* maxKey;
  int offset;  // world number = level + offset
  int length;
};

// Gives lava worlds 101 to 249 and drift worlds 301 to 335, the ranges seriesStagePath() accepts,
// so the two must change together. Series::Challenge would get the lava shape too, but voitto()
// returns before asking for it.
SeriesShape shapeOf(Series s) {
  return s == Series::Drift ? SeriesShape{"maxdriftlevel", 300, 35} : SeriesShape{"maxlavalevel", 100, 149};
}

// The ride's bike, from any collider that belongs to it.
bool isBike(Object* o) {
  // The collider that touched may sit deep in the bike's hierarchy, so the search climbs through
  // the parents. A null start gives false.
  for (; o; o = o->parent())
    if (o->name() == "mopo" && o->get<BikeControl>()) return true;
  return false;
}

void crashRider(Scene& s) {
  if (Object* player = s.find("Player"))
    if (auto* rider = player->get<BikeAnimation>()) rider->kaatuunytt();
}

}  // namespace

// Lava level 12 with a stored maximum of 12 gives newMax 13 and nextMaa 113. Replaying level 5
// then leaves newMax at -1 but still gives nextMaa 106. At level 149 both stay -1 and the caption
// is "Restart".
SeriesAdvance seriesAdvance(Series series, int level, int storedMax) {
  const SeriesShape shape = shapeOf(series);
  SeriesAdvance a;
  // Winning the highest open level opens the next one, as the campaign's levels do.
  if (level >= storedMax && level < shape.length) a.newMax = level + 1;
  if (level < shape.length) {
    a.nextMaa = shape.offset + level + 1;
    a.button = "Next level";
  } else {
    a.button = "Restart";
  }
  return a;
}

const char* seriesMaxKey(Series series) { return shapeOf(series).maxKey; }

// The limit is strict: a wheelie value of exactly 2 already passes over lava.
bool lavaStops(const std::string& groundTag, float wheelie) { return groundTag == "lava" && wheelie < 2; }

// --- Stage chooser ---------------------------------------------------------------------

void seriesstage::start() {
  maa = ctx().store().getInt("maa");
  stage = seriesStagePath(maa);
  // An empty path counts as placed, which keeps update() idle for worlds without a series stage.
  // Otherwise place() is tried again on each update until the "endless" piece exists.
  placed_ = stage.empty() || place();
}

void seriesstage::update() {
  if (!placed_) placed_ = place();
}

bool seriesstage::place() {
  Scene& s = scene();
  // The stage takes the world piece's place, so the road after it and the spawn still fit.
  Object* piece = s.find("endless");
  if (!piece) return false;
  const Vec3 at = piece->position();
  const Quat turn = piece->rotation();
  // The old piece gives up its name before it is destroyed, so a lookup of "endless" finds the new
  // stage even if the old object lingers. Its position and rotation were copied above for the same
  // reason: they are needed after it is gone.
  piece->setName("endlessreplaced");
  s.destroy(piece);
  Object* built = ctx().resources().instantiate(s, stage, {at, turn});
  built->setName("endless");
  return true;
}

void seriesstage::reflect(TypeBuilder<seriesstage>& t) {
  t.field("maa", &seriesstage::maa).field("stage", &seriesstage::stage);
}

// --- Stage goal ------------------------------------------------------------------------

BikeControl* stagegoal::bike() {
  // Looks the bike up again whenever the reference is empty, so the stage may start before the
  // bike exists. Callers must handle null.
  if (!mopo.get())
    if (Object* o = scene().find("mopo")) mopo = refTo(o->get<BikeControl>());
  ready = mopo.get() ? 1 : 0;
  return mopo.get();
}

void stagegoal::update() {
  BikeControl* b = bike();
  if (!b || !b->isActiveAndEnabled()) return;
  showTarget(*b);
  // The metres must be exceeded, not just reached. The condition stays true on later frames, and
  // voitto() itself ignores the repeats.
  if (series == static_cast<int>(Series::Drift) && b->score.rounddrifting > driftmetres) voitto();
}

void stagegoal::showTarget(BikeControl& b) {
  std::string line;
  if (series == static_cast<int>(Series::Lava)) {
    line = "Target: Wheelie over the lava to the finish";
  } else if (series == static_cast<int>(Series::Drift)) {
    const std::string n = std::to_string(static_cast<int>(driftmetres));
    line = "Target: Drift " + n + "m    " + formatWhole(b.score.rounddrifting) + "/" + n;
  } else if (const challenge* c = object().get<challenge>()) {
    line = "Blocks: " + std::to_string(c->howmany) + "    Record: " + std::to_string(c->record);
  }
  // Touches the widget only when the text changes. Since shown_ starts empty, a stage with no line
  // to show leaves the widget alone.
  if (line == shown_) return;
  shown_ = line;
  setText(scene(), "tracktarget", line);
}

void stagegoal::fixedUpdate() {
  BikeControl* b = bike();
  if (!b || b->ride.ready != 1 || b->ride.levelOver || b->drive.crash) return;
  PhysicsWorld* world = PhysicsWorld::find(scene());
  if (!world) return;
  RaycastHit hit;
  RaycastOptions opt;
  // Gates are triggers and the bike has colliders of its own; without these two exclusions the ray
  // could stop on either before it reached the ground.
  opt.ignoreTriggers = true;
  opt.ignoreBody = b->body();
  const Object& o = b->object();
  // The ray follows the bike's own up axis, not the world's. It starts 0.3 above the bike's
  // position and runs 1.2 down, so it reaches 0.9 below that position.
  if (world->raycast(o.position() + o.up() * 0.3f, o.up() * -1.0f, 1.2f, hit, opt) &&
      lavaStops(hit.tag, b->balance.Wheelie))
    lavaStop();
}

void stagegoal::lavaStop() {
  Scene& s = scene();
  // The text goes in before the crash starts, and the search includes inactive objects because the
  // menu may be hidden during the ride.
  if (Object* menu = s.findIncludingInactive("gamemenu"))
    if (auto* t = menu->get<Text>()) t->text = "Wheelie over lava!\n\nTry again!?";
  crashRider(s);
}

void stagegoal::voitto() {
  BikeControl* b = bike();
  if (!b || b->ride.ready != 1 || b->ride.levelOver || series == static_cast<int>(Series::Challenge)) return;
  // Closing the ride before paying out makes the win happen once, however many of the bike's
  // colliders cross the gate or updates pass the drift target.
  b->ride.ready = 0;
  b->ride.levelOver = true;
  Scene& s = scene();
  SaveStore& st = ctx().store();
  if (Object* menu = s.find("gamemenu")) {
    if (Object* pause = menu->child(0)) pause->setActive(false);
    if (Object* complete = menu->child(1)) complete->setActive(true);
    menu->setLocalPosition({0, 0, 0});
  }
  // Level 10 with an expkerroin of 2 pays 10 * 2 * 3 = 60.
  const int reward = level * b->score.expkerroin * 3;
  st.setInt("exp", st.getInt("exp") + reward);
  setText(s, "menuinfoa", "Level complete!\n\n+" + std::to_string(reward) + " exp\n+ " +
                              std::to_string(b->score.roundcoins) + " coins");
  const Series kind = static_cast<Series>(series);
  const SeriesAdvance next = seriesAdvance(kind, level, st.getInt(seriesMaxKey(kind)));
  if (next.newMax > 0) st.setInt(seriesMaxKey(kind), next.newMax);
  // After the last level nextMaa is -1, so "maa" keeps the world just ridden, which fits the
  // "Restart" caption.
  if (next.nextMaa > 0) st.setInt("maa", next.nextMaa);
  setText(s, "menurestarttext", next.button);
}

void stagegoal::reflect(TypeBuilder<stagegoal>& t) {
  t.field("series", &stagegoal::series)
      .field("level", &stagegoal::level)
      .field("driftmetres", &stagegoal::driftmetres)
      .field("ready", &stagegoal::ready)
      .field("mopo", &stagegoal::mopo)
      .op("voitto", &stagegoal::voitto);
}

// --- Gates -----------------------------------------------------------------------------

void stagefinish::onTriggerEnter(const TriggerHit& hit) {
  if (!isBike(hit.other.get())) return;
  if (stagegoal* goal = object().getInParent<stagegoal>()) goal->voitto();
}

void blockgate::onTriggerEnter(const TriggerHit& hit) {
  if (used == 1 || !isBike(hit.other.get())) return;
  // Set before the block is placed, so the bike's other colliders entering the same gate add
  // nothing.
  used = 1;
  if (challenge* builder = scene().findComponent<challenge>()) builder->teepalikka();
}

void blockgate::reflect(TypeBuilder<blockgate>& t) { t.field("used", &blockgate::used); }

}  // namespace tg
