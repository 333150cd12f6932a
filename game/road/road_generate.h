#pragma once
#include <string>
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"
#include "game/road/road_rules.h"

namespace tg {

// Chains road tiles ahead of the rider, one per frame while the rider is within 80 m of the
// last tile's start, and dresses each new flat or curved tile with hills, obstacles, props and
// traffic.
class roadGenerate : public Component {
 public:
  float newTileToPlayerDist = 0;
  Ref<Object> player;
  Ref<Object> lastTile;
  TemplateRef roadPref_Straight;
  TemplateRef roadPrefR_Light, roadPrefL_Light, roadPrefR_Easy, roadPrefL_Easy, roadPrefR_Medium,
      roadPrefL_Medium, roadPrefR_Hard, roadPrefL_Hard, roadPrefR_Extreme, roadPrefL_Extreme;
  TemplateRef roadPref_Up, roadPref_Down, roadPref_LeanR, roadPref_LeanL;
  std::vector<TemplateRef> hillsCount, obstaclesCount, propsCount, trafficCount;
  int ready = 0;
  int roadHardess = 0;
  int hillsPercentage = 0;
  int traffic = 0, spoilers = 0, sideProps = 0;
  int maxRoadHeight = 0;
  bool hillBuilded = false;
  Vec3 lastRoadTilePosition{0, -0.5f, 0};
  Vec3 lastRoadTileEndRotation;
  Ref<Object> lastRoadTileEnd;
  int maa = 0;

  static constexpr float kBuildAhead = 80;

  void start() override;
  void update() override;
  Routine findparts();
  // One generation step: at most one tile.
  void generate();
  Object* makeRoadSegment(const TemplateRef& tile);
  void makeSideHills();
  void makeSpoilers();
  void makeSideProps();
  const TemplateRef& templateFor(road::Tile t) const;
  static void reflect(TypeBuilder<roadGenerate>& t);

 private:
  Object* spawn(const TemplateRef& t, Vec3 at, Vec3 euler, Object* parent);
  const TemplateRef& pick(const std::vector<TemplateRef>& list);
  void makeTraffic(Vec3 p);
};

// Starts the child road generator once the rider comes within `startWithin` metres of it
// along the road's line, so the first tile is not left behind (and removed) while the rider
// is still on the world piece.
class roadstarter : public Component {
 public:
  float startWithin = 150;
  Ref<Object> mopo;
  int rideScene = 0;  // the scene this road belongs to

  void update() override;
  // The end-of-ride restart: this scene again, whatever world number is stored.
  void again();
  static void reflect(TypeBuilder<roadstarter>& t);
};

}  // namespace tg

namespace tg {

// The garage's way onto the endless road: a free ride (no level clock) on the bike on show.
class endlessride : public Component {
 public:
  int rideScene = 2;
  std::string demoScene = "demo_Select";

  void ride();
  // The endless-road demonstrations, from their selection scene.
  void demos();
  static void reflect(TypeBuilder<endlessride>& t);
};

}  // namespace tg
