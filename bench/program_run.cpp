// The whole program as the tests and tools run it: start-up to the first frame, and a 60 s
// headless free ride with the throttle held, from start to exit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/runner/options.h"
#include "app/runner/runtime.h"

namespace {
namespace fs = std::filesystem;

struct TempFiles {
  fs::path dir = fs::temp_directory_path() / ("tg_bench_" + std::to_string(getpid()));
  TempFiles() {
    fs::create_directories(dir);
    std::ofstream(dir / "ride.txt") << "at 1.5 press Accel\n";
  }
  ~TempFiles() { fs::remove_all(dir); }
};

int run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int code = tg::runProgram(tg::parseOptions(args), out, err);
  if (code != 0) throw std::runtime_error("twistgrip failed: " + err.str());
  return code;
}

// The saved state is made by the untimed first run and then reused, as on every start but the first.
std::vector<std::string> headless(const TempFiles& t, const std::string& scene) {
  return {"--headless", "--scene", scene, "--seed", "7", "--save", (t.dir / "save.db").string(),
          "--content", TG_SOURCE_DIR "/content"};
}

// Program start with one headless frame of the riding scene, then exit.
void BM_StartUp(benchmark::State& state) {
  TempFiles t;
  run(headless(t, "1"));
  for (auto _ : state) {
    state.PauseTiming();
    auto args = headless(t, "1");
    args.insert(args.end(), {"--frames", "1"});
    state.ResumeTiming();
    run(args);
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Start to exit of a 60 s free ride (3600 frames at 60 fps).
void BM_SixtySecondRide(benchmark::State& state) {
  TempFiles t;
  run(headless(t, "1"));
  for (auto _ : state) {
    state.PauseTiming();
    auto args = headless(t, "1");
    args.insert(args.end(), {"--set", "i:maa=999", "--script", (t.dir / "ride.txt").string(),
                             "--seconds", "60"});
    state.ResumeTiming();
    run(args);
  }
  state.counters["realtime_x"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SixtySecondRide)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
