// Cost of the end-of-frame commit of the saved state store on a real file.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/keys.h"
#include "engine/store/save_store.h"

namespace {

// Gives each benchmark a store on a real file in a directory named after the process id, so two
// runs at the same time do not share a file.
class ScratchSave {
 public:
  ScratchSave()
      : dir_(std::filesystem::temp_directory_path() /
             ("tg-bench-store-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    store_ = tg::SaveStore::open(dir_ / "save.db");
  }
  ~ScratchSave() {
    // The store must go before its directory is deleted; left to the member destructors, it would
    // still exist while this body removes its file.
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  tg::SaveStore& store() { return *store_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<tg::SaveStore> store_;
};

// A whole ghost recording: 600 samples of position and rotation, 4 200 floats.
std::vector<std::string> ghostKeys() {
  constexpr std::array<std::string_view, 7> words = {
      "positionx", "positiony", "positionz", "rotationx", "rotationy", "rotationz", "rotationw"};
  std::vector<std::string> keys;
  for (int i = 0; i < 600; ++i) {
    for (std::string_view word : words) keys.push_back(tg::keys::sample(6969, word, i));
  }
  return keys;
}

void commitOneKey(benchmark::State& state) {
  ScratchSave save;
  std::int32_t coins = 0;
  for (auto _ : state) {
    // The value rises every pass (1, 2, 3), so each commit has a changed key. The set call is
    // timed too.
    save.store().setInt("coins", ++coins);
    save.store().commit();
  }
}
BENCHMARK(commitOneKey)->Unit(benchmark::kMicrosecond);

void commitGhostRecording(benchmark::State& state) {
  ScratchSave save;
  const std::vector<std::string> keys = ghostKeys();
  float offset = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    // Shifts every key by 1 per pass, for instance key 100 from 2.0 to 3.0, so the commit finds
    // the whole recording changed. Filling it stays outside the timing.
    offset += 1.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      save.store().setFloat(keys[i], offset + static_cast<float>(i) * 0.01f);
    }
    state.ResumeTiming();
    save.store().commit();
  }
  state.counters["keys"] = static_cast<double>(keys.size());
}
BENCHMARK(commitGhostRecording)->Unit(benchmark::kMillisecond);

void commitNothingChanged(benchmark::State& state) {
  ScratchSave save;
  save.store().setInt("coins", 1);
  save.store().commit();
  for (auto _ : state) {
    // Sets the value already committed above, so the loop measures a set and commit that change
    // nothing.
    save.store().setInt("coins", 1);
    save.store().commit();
  }
}
BENCHMARK(commitNothingChanged);

}  // namespace

BENCHMARK_MAIN();
