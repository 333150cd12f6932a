/*
 * Builds the endless road tile by tile and holds the components that start or restart a ride on
 * it. After a second's wait, roadGenerate lays a straight tile; each later update may draw a hill
 * or curve and join it to the last tile's "roadEndCoords" child. The position, rotation and
 * lastTile kept from one tile are the input for the next, so makeRoadSegment must run before the
 * side dressing, which reads lastTile. roadstarter switches the generator on when the rider is
 * near, and endlessride leads from the garage to a ride or the demos.
 */
#include "game/road/road_generate.h"

#include <cmath>

#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/geometry/mesh_shape.h"
#include "engine/store/save_store.h"
#include "game/riding/bikespawn.h"
#include "game/shell/scene_flow.h"
#include "game/road/vehicle_script.h"

namespace tg {

using road::Tile;

constexpr int kFreeRideWorld = 999;  // no level clock, no target

namespace {

// A tile laid where the last one ended banked keeps that roll and turns about the world's
// vertical (MeshShape::baseRoll); a correction piece also twists the roll out over its length,
// so it ends level whatever the roll was.
void layOnBank(Object& tile, bool levelOut) {
  // Euler angles come as 0 to 360, so a small roll to the other side reads as a large one: 350
  // becomes -10 here. The signed value is needed for the twist to unwind the short way.
  float roll = tile.eulerAngles().z;
  if (roll > 180) roll -= 360;
  if (std::fabs(roll) < 1e-3f) return;
  // Only shapes named "road" are changed. The marks are placed last because they are worked out
  // from the shape, which must already have its new roll and twist.
  auto fit = [&](Object& o) {
    auto* shape = o.get<MeshShape>();
    if (!shape || shape->shape != "road") return;
    shape->baseRoll = roll;
    // A roll of 12 gets a twist of -12, so the far end comes out at 0.
    if (levelOut) shape->twist = -roll;
    shape->invalidate();
    if (shape->marks) placeRoadMarks(*shape);
  };
  fit(tile);
  // The tile itself and its direct children are fitted; deeper descendants are not reached.
  for (Object* c : tile.children()) fit(*c);
}

}  // namespace

void roadGenerate::start() { startRoutine(findparts()); }

Routine roadGenerate::findparts() {
  co_await wait(1.0);
  // The first tile uses the field values for its place and rotation, so these set where the whole
  // road begins.
  Object* first = spawn(roadPref_Straight, lastRoadTilePosition, lastRoadTileEndRotation, nullptr);
  lastTile = refTo(first);
  maa = ctx().store().getInt("maa");
  player = refTo(scene().find("mopo"));
  // road::curveRange divides this value to get its draw limits, so it is brought into 0 to 100
  // before the first draw.
  roadHardess = std::clamp(roadHardess, 0, 100);
  if (first) {
    Object* end = first->findChild("roadEndCoords");
    lastRoadTileEnd = refTo(end);
    // Only the position moves on to the tile's end. The rotation stays as it was, so the second
    // tile is laid with the same heading as the first.
    if (end) lastRoadTilePosition = end->position();
  }
  ready = 1;
}

void roadGenerate::update() {
  if (ready != 1) return;
  generate();
}

// Measures the gap to the last tile, then draws hill or curve. A tile that gets built becomes the
// last one, so the gap grows with each step until it reaches kBuildAhead and building pauses.
void roadGenerate::generate() {
  Object* last = lastTile.get();
  Object* rider = player.get();
  if (!rider) player = refTo(rider = scene().find("mopo"));
  // If either object is missing, the distance from the previous frame stays in use.
  if (last && rider) newTileToPlayerDist = distance(last->position(), rider->position());
  if (newTileToPlayerDist < kBuildAhead) {
    Random& random = ctx().random;
    if (road::drawHill(hillsPercentage, random)) {
      int b = random.range(0, 2);
      // Hill pieces get no side hills, obstacles or props, but makeRoadSegment may still send
      // traffic onto them.
      makeRoadSegment(templateFor(road::hillDirection(lastRoadTilePosition.y, maxRoadHeight, b)));
      hillBuilded = true;
    } else {
      road::DrawRange range = road::curveRange(roadHardess);
      Tile t = road::curveTile(random.range(range.lo, range.hi));
      // A None draw lays nothing and leaves the chain as it was, so the next update simply draws
      // again. The dressing runs only after a tile was really made, since otherwise it would be
      // added a second time to the previous tile.
      if (t != Tile::None && makeRoadSegment(templateFor(t))) {
        makeSideHills();
        makeSpoilers();
        makeSideProps();
      }
    }
  }
  hillBuilded = false;
}

// Returns a reference to a member, so it is valid as long as this component. None falls through to
// the straight piece.
const TemplateRef& roadGenerate::templateFor(Tile t) const {
  switch (t) {
    case Tile::Straight: return roadPref_Straight;
    case Tile::RightLight: return roadPrefR_Light;
    case Tile::LeftLight: return roadPrefL_Light;
    case Tile::RightEasy: return roadPrefR_Easy;
    case Tile::LeftEasy: return roadPrefL_Easy;
    case Tile::RightMedium: return roadPrefR_Medium;
    case Tile::LeftMedium: return roadPrefL_Medium;
    case Tile::RightHard: return roadPrefR_Hard;
    case Tile::LeftHard: return roadPrefL_Hard;
    case Tile::RightExtreme: return roadPrefR_Extreme;
    case Tile::LeftExtreme: return roadPrefL_Extreme;
    case Tile::Up: return roadPref_Up;
    case Tile::Down: return roadPref_Down;
    case Tile::LeanR: return roadPref_LeanR;
    case Tile::LeanL: return roadPref_LeanL;
    case Tile::None: break;
  }
  return roadPref_Straight;
}

// An empty template gives null, which callers must check. Tiles and cars are spawned without a
// parent; side dressing is given its tile as parent, so it goes when the tile is destroyed.
Object* roadGenerate::spawn(const TemplateRef& t, Vec3 at, Vec3 euler, Object* parent) {
  if (t.empty()) return nullptr;
  Spawn s;
  s.position = at;
  s.rotation = Quat::euler(euler);
  s.parent = parent;
  return ctx().resources().instantiate(scene(), t.path, s);
}

// The list must not be empty, because index 0 would then be read past its end. The callers test
// for this first.
const TemplateRef& roadGenerate::pick(const std::vector<TemplateRef>& list) {
  return list[static_cast<size_t>(ctx().random.range(0, static_cast<int>(list.size())))];
}

// Lays the requested tile at the end of the chain, or a lean piece in its place when the last tile
// was banked, then moves the chain on to the new end. Returns null, with the chain unchanged, if
// nothing was spawned.
Object* roadGenerate::makeRoadSegment(const TemplateRef& tile) {
  // Copied now because the field is overwritten with the new tile's end below, while traffic has
  // to start at the tile's beginning.
  Vec3 p = lastRoadTilePosition;
  const TemplateRef* chosen = &tile;
  Tile lean = Tile::None;
  if (Object* last = lastTile.get()) {
    // This is the roll of the last tile's own rotation, not that of its end marker. A roll of 10
    // replaces the requested tile with LeanR; a roll of 3 leaves the request alone.
    lean = road::leanFor(last->eulerAngles().z);
    if (lean != Tile::None) chosen = &templateFor(lean);
  }
  Object* made = spawn(*chosen, p, lastRoadTileEndRotation, nullptr);
  if (!made) return nullptr;
  layOnBank(*made, lean != Tile::None);
  Object* end = made->findChild("roadEndCoords");
  lastRoadTileEnd = refTo(end);
  // The chain advances only through this marker. A tile template without it would have the next
  // tile laid at the same point.
  if (end) {
    lastRoadTilePosition = end->position();
    lastRoadTileEndRotation = end->eulerAngles();
  }
  lastTile = refTo(made);
  makeTraffic(p);
  return made;
}

void roadGenerate::makeTraffic(Vec3 p) {
  Random& random = ctx().random;
  // The list is tested first, so an empty one uses up no random number.
  if (trafficCount.empty() || !road::chance(traffic, random)) return;
  int f = random.range(0, 2);
  Object* car = spawn(pick(trafficCount), {p.x, p.y + 2, p.z}, lastRoadTileEndRotation, nullptr);
  if (!car) return;
  // Offsets are along world x. With p.x at 100 the car is put at 102; an oncoming car is turned
  // round and moved 4 back, to 98. The waypoint name must match the side: laneR1 at 102, laneL1 at
  // 98.
  car->setPosition({p.x + 2, p.y + 2, p.z});
  auto* steer = car->get<vehicleScript>();
  if (f == 1) {
    Vec3 e = car->eulerAngles();
    car->setEulerAngles({e.x, e.y + 180, e.z});
    if (steer) steer->nameWP_GO = "laneL1";
    Vec3 at = car->position();
    car->setPosition({at.x - 4, at.y, at.z});
  } else if (steer) {
    steer->nameWP_GO = "laneR1";
  }
}

void roadGenerate::makeSideHills() {
  Object* tile = lastTile.get();
  if (hillsCount.empty() || !tile) return;
  Random& random = ctx().random;
  // Puts one random hill at a lane marker, moves it sideways by shift, then gives it a random
  // turn. Each axis is scaled by its own draw from 0.7 to 1.2, so copies of one template differ in
  // proportion as well as size.
  auto place = [&](const char* lane, int shift) {
    Object* at = tile->findChild(lane);
    if (!at) return;
    Object* hill = spawn(pick(hillsCount), at->position(), lastRoadTileEndRotation, tile);
    if (!hill) return;
    hill->translate({static_cast<float>(shift), 0, 0});
    hill->rotate({0, static_cast<float>(random.range(0, 360)), 0});
    Vec3 s = hill->localScale();
    hill->setLocalScale({s.x * random.range(0.7f, 1.2f), s.y * random.range(0.7f, 1.2f), s.z * random.range(0.7f, 1.2f)});
  };
  place("laneR1", random.range(40, 80));
  // The right side always tries for a hill. The left does so for draws 0 to 5 out of 0 to 9, which
  // is 60 percent, and its shift is negative to lead away from the road.
  if (random.range(0, 10) <= 5) place("laneL1", -random.range(40, 80));
}

void roadGenerate::makeSpoilers() {
  Object* tile = lastTile.get();
  Random& random = ctx().random;
  if (obstaclesCount.empty() || !tile || !road::chance(spoilers, random)) return;
  Object* left = tile->findChild("laneL1");
  Object* right = tile->findChild("laneR1");
  // Both lane markers are required, even for the single obstacle placed when maa is 3.
  if (!left || !right) return;
  Vec3 l = left->position(), r = right->position();
  auto put = [&](Vec3 at) {
    // Each obstacle is raised by 2 after spawning. On a level tile the pair's -2 is cancelled,
    // leaving them at lane height, while the single one ends 1.1 above it.
    if (Object* o = spawn(pick(obstaclesCount), at, lastRoadTileEndRotation, tile)) o->translate({0, 2, 0});
  };
  if (maa == 3) {
    put({l.x + 2.4f, l.y - 0.9f, l.z});
  } else {
    put({l.x - 4, l.y - 2, l.z});
    put({r.x + 4, r.y - 2, r.z});
  }
}

void roadGenerate::makeSideProps() {
  Object* tile = lastTile.get();
  Random& random = ctx().random;
  if (propsCount.empty() || !tile || !road::chance(sideProps, random)) return;
  Object* right = tile->findChild("laneR1");
  if (!right) return;
  Object* prop = spawn(pick(propsCount), right->position(), lastRoadTileEndRotation, tile);
  if (!prop) return;
  int e = random.range(0, 2);
  // Both cases are measured from the right lane marker: 7 to 9 to one side, or 12 to 14 to the
  // other, as the upper bound is not drawn.
  int shift = e == 0 ? random.range(7, 10) : -random.range(12, 15);
  prop->translate({static_cast<float>(shift), 0, 0});
}

void roadGenerate::reflect(TypeBuilder<roadGenerate>& t) {
  t.field("newTileToPlayerDist", &roadGenerate::newTileToPlayerDist)
      .field("player", &roadGenerate::player)
      .field("lastTile", &roadGenerate::lastTile)
      .field("roadPref_Straight", &roadGenerate::roadPref_Straight)
      .field("roadPrefR_Light", &roadGenerate::roadPrefR_Light)
      .field("roadPrefL_Light", &roadGenerate::roadPrefL_Light)
      .field("roadPrefR_Easy", &roadGenerate::roadPrefR_Easy)
      .field("roadPrefL_Easy", &roadGenerate::roadPrefL_Easy)
      .field("roadPrefR_Medium", &roadGenerate::roadPrefR_Medium)
      .field("roadPrefL_Medium", &roadGenerate::roadPrefL_Medium)
      .field("roadPrefR_Hard", &roadGenerate::roadPrefR_Hard)
      .field("roadPrefL_Hard", &roadGenerate::roadPrefL_Hard)
      .field("roadPrefR_Extreme", &roadGenerate::roadPrefR_Extreme)
      .field("roadPrefL_Extreme", &roadGenerate::roadPrefL_Extreme)
      .field("roadPref_Up", &roadGenerate::roadPref_Up)
      .field("roadPref_Down", &roadGenerate::roadPref_Down)
      .field("roadPref_LeanR", &roadGenerate::roadPref_LeanR)
      .field("roadPref_LeanL", &roadGenerate::roadPref_LeanL)
      .field("hillsCount", &roadGenerate::hillsCount)
      .field("obstaclesCount", &roadGenerate::obstaclesCount)
      .field("propsCount", &roadGenerate::propsCount)
      .field("trafficCount", &roadGenerate::trafficCount)
      .field("ready", &roadGenerate::ready)
      .field("roadHardess", &roadGenerate::roadHardess)
      .field("hillsPercentage", &roadGenerate::hillsPercentage)
      .field("traffic", &roadGenerate::traffic)
      .field("spoilers", &roadGenerate::spoilers)
      .field("sideProps", &roadGenerate::sideProps)
      .field("maxRoadHeight", &roadGenerate::maxRoadHeight)
      .field("hillBuilded", &roadGenerate::hillBuilded)
      .field("lastRoadTilePosition", &roadGenerate::lastRoadTilePosition)
      .field("lastRoadTileEndRotation", &roadGenerate::lastRoadTileEndRotation)
      .field("lastRoadTileEnd", &roadGenerate::lastRoadTileEnd)
      .field("maa", &roadGenerate::maa);
}

void roadstarter::update() {
  Object* rider = mopo.get();
  if (!rider) mopo = refTo(rider = scene().find("mopo"));
  // The child count is tested before child(0) is read. The generator has to be the first child.
  if (!rider || object().childCount() == 0) return;
  Object* generator = object().child(0);
  // Once on, the generator is left on, however far the rider goes.
  if (generator->activeSelf()) return;
  if (distance(rider->position(), generator->position()) < startWithin) generator->setActive(true);
}

void roadstarter::again() {
  // Time is set back to normal so the loaded scene does not begin paused or slowed.
  ctx().time.timeScale = 1;
  ctx().loadScene(rideScene);
}

void roadstarter::reflect(TypeBuilder<roadstarter>& t) {
  t.field("startWithin", &roadstarter::startWithin)
      .field("mopo", &roadstarter::mopo)
      .field("rideScene", &roadstarter::rideScene)
      .op("again", &roadstarter::again);
}

void endlessride::ride() { rideFromGarage(scene(), kFreeRideWorld, rideScene); }

void endlessride::demos() {
  ctx().time.timeScale = 1;
  showLoadingIcon(scene());
  ctx().loadScene(demoScene);
}

void endlessride::reflect(TypeBuilder<endlessride>& t) {
  t.field("rideScene", &endlessride::rideScene)
      .field("demoScene", &endlessride::demoScene)
      .op("ride", &endlessride::ride)
      .op("demos", &endlessride::demos);
}

}  // namespace tg
