// The endless road: laying one tile with its dressing, and a riding frame in scene 2 with ten
// cars of traffic around the bike.
#include <benchmark/benchmark.h>

#include "app/runner/game_runtime.h"
#include "engine/content/resources.h"
#include "engine/ui/widgets.h"
#include "game/road/road_generate.h"
#include "game/road/vehicle_script.h"

namespace {

// Scene 2 as a free ride with the throttle held, once the bike is out on the generated road.
std::unique_ptr<tg::GameRuntime> endlessRide() {
  auto store = tg::SaveStore::inMemory();
  store->setInt("maa", 999);
  store->setInt("mopo", 5);
  for (const char* k : {"arvospeed", "arvoacc", "arvowheelie", "arvoendo", "arvogrip"}) store->setInt(k, 80);
  auto game = std::make_unique<tg::GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), tg::Services::fake(), true);
  game->ctx().log.setSink([](tg::LogLevel, std::string_view) {});
  game->engine().loadNow({2, {}});
  game->frames(30, 1.0 / 60);
  game->scene().find("Accel")->get<tg::Button>()->pointerDown();
  game->seconds(50);
  return game;
}

void BM_RoadTileWithDressing(benchmark::State& state) {
  auto game = endlessRide();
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
        if (o->name() == "road_straightsand" && o->position().x > gen->player->position().x + 400)
          game->scene().destroy(o);
      game->engine().frame(1.0 / 60);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RoadTileWithDressing)->Unit(benchmark::kMicrosecond);

// Tops the traffic up to ten cars spread over the 200 m ahead of the bike.
void topUpTraffic(tg::GameRuntime& game) {
  tg::Scene& s = game.scene();
  auto cars = s.findComponents<tg::vehicleScript>();
  tg::Vec3 bike = s.find("mopo")->position();
  auto* gen = s.findComponent<tg::roadGenerate>();
  if (!gen || gen->trafficCount.empty()) return;
  for (size_t k = cars.size(); k < 10; ++k) {
    tg::Spawn at;
    at.position = tg::Vec3{bike.x + 20 + static_cast<float>(k) * 12, bike.y + 1.5f, bike.z - 2};
    at.rotation = tg::Quat::euler(0, 90, 0);
    game.ctx().resources().instantiate(s, gen->trafficCount[k % gen->trafficCount.size()].path, at);
  }
}

void BM_Scene2RidingFrameTenCars(benchmark::State& state) {
  auto game = endlessRide();
  topUpTraffic(*game);
  int frame = 0;
  for (auto _ : state) {
    game->engine().frame(1.0 / 60);
    if (++frame % 60 == 0) {
      state.PauseTiming();
      topUpTraffic(*game);
      state.ResumeTiming();
    }
  }
  state.counters["cars"] = static_cast<double>(game->scene().findComponents<tg::vehicleScript>().size());
}
BENCHMARK(BM_Scene2RidingFrameTenCars)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
