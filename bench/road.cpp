// The endless road: laying one tile with its dressing, and a riding frame in scene 2 with ten
// cars of traffic around the bike, which is steered along the road.
#include <benchmark/benchmark.h>

#include "app/runner/game_runtime.h"
#include "engine/content/resources.h"
#include "engine/ui/widgets.h"
#include "game/road/road_generate.h"
#include "game/road/vehicle_script.h"
#include "tests/support/road_rider.h"

namespace {

// Scene 2 as a free ride steered along the road, once the bike is out on the generated road.
std::unique_ptr<tg::GameRuntime> endlessRide(std::unique_ptr<tg::testing::RoadRider>& rider) {
  auto store = tg::SaveStore::inMemory();
  store->setInt("maa", 999);
  store->setInt("mopo", 5);
  for (const char* k : {"arvospeed", "arvoacc", "arvowheelie", "arvoendo", "arvogrip"}) store->setInt(k, 80);
  auto game = std::make_unique<tg::GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), tg::Services::fake(), true);
  game->ctx().log.setSink([](tg::LogLevel, std::string_view) {});
  game->engine().loadNow({2, {}});
  game->frames(30, 1.0 / 60);
  rider = std::make_unique<tg::testing::RoadRider>(*game);
  rider->start();
  rider->ride(50);
  return game;
}

void BM_RoadTileWithDressing(benchmark::State& state) {
  std::unique_ptr<tg::testing::RoadRider> rider;
  auto game = endlessRide(rider);
  auto* gen = game->scene().findComponent<tg::roadGenerate>();
  if (!gen) {
    state.SkipWithError("scene 2 has no road generator");
    return;
  }
  gen->sideProps = 100;
  gen->spoilers = 100;
  int made = 0;
  for (auto _ : state) {
    gen->makeRoadSegment(gen->roadPref_Straight);
    gen->makeSideHills();
    gen->makeSpoilers();
    gen->makeSideProps();
    if (++made % 64 == 0) {
      // Keep the scene the size a ride has: the tiles just made go at the end of a frame.
      state.PauseTiming();
      for (tg::Object* o : game->scene().roots())
        if (o->name() == "road_straightsand" && tg::distance(o->position(), gen->player->position()) > 400)
          game->scene().destroy(o);
      game->engine().frame(1.0 / 60);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RoadTileWithDressing)->Unit(benchmark::kMicrosecond);

// Tops the traffic up to ten cars on the right lane's marks 20..150 m ahead of the bike.
void topUpTraffic(tg::GameRuntime& game) {
  tg::Scene& s = game.scene();
  auto cars = s.findComponents<tg::vehicleScript>();
  tg::Object* bike = s.find("mopo");
  auto* gen = s.findComponent<tg::roadGenerate>();
  if (!gen || gen->trafficCount.empty() || !bike) return;
  std::vector<tg::Object*> marks;
  s.forEachObject([&](tg::Object* o) {
    float ahead = bike->inverseTransformPoint(o->position()).z;
    if (o->name() == "laneR1" && ahead > 20 && ahead < 150) marks.push_back(o);
  });
  for (size_t k = cars.size(), m = 0; k < 10 && m < marks.size(); ++k, m += 2) {
    tg::Spawn at;
    at.position = marks[m]->position() + tg::Vec3{0, 1.0f, 0};
    at.rotation = marks[m]->rotation();
    tg::Object* car = game.ctx().resources().instantiate(s, gen->trafficCount[k % gen->trafficCount.size()].path, at);
    if (auto* drive = car->get<tg::vehicleScript>()) drive->nameWP_GO = "laneR1";
  }
}

void BM_Scene2RidingFrameTenCars(benchmark::State& state) {
  std::unique_ptr<tg::testing::RoadRider> rider;
  auto game = endlessRide(rider);
  topUpTraffic(*game);
  int frame = 0;
  for (auto _ : state) {
    rider->steer();
    game->engine().frame(1.0 / 60);
    if (++frame % 10 == 0) {
      // The player's look at the road is the benchmark's, not the game's.
      state.PauseTiming();
      rider->look();
      if (frame % 60 == 0) topUpTraffic(*game);
      state.ResumeTiming();
    }
  }
  state.counters["cars"] = static_cast<double>(game->scene().findComponents<tg::vehicleScript>().size());
}
BENCHMARK(BM_Scene2RidingFrameTenCars)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
