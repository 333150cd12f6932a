// Cost of synthesising every clip of content/audio (what a first start without a clip cache
// pays as the clips are first played), of reading them all back from the cache, and the
// per-frame cost of the audio device with a riding scene's worth of voices.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/audio_device.h"
#include "engine/audio/synth.h"

namespace {

const std::filesystem::path kAudioDir = std::filesystem::path(TG_SOURCE_DIR) / "content" / "audio";

void BM_SynthesiseAllClips(benchmark::State& state) {
  size_t samples = 0;
  for (auto _ : state) {
    tg::ClipLibrary lib = tg::loadClipLibrary(kAudioDir);
    samples = 0;
    lib.forEach([&](const tg::AudioClip& c) { samples += c.pcm().size(); });
    benchmark::DoNotOptimize(samples);
  }
  state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

void BM_ClipsFromCache(benchmark::State& state) {
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / "tg_bench_clip_cache";
  tg::loadClipLibrary(kAudioDir, cache).forEach([](const tg::AudioClip& c) { c.pcm(); });
  size_t samples = 0;
  for (auto _ : state) {
    tg::ClipLibrary lib = tg::loadClipLibrary(kAudioDir, cache);
    samples = 0;
    lib.forEach([&](const tg::AudioClip& c) { samples += c.pcm().size(); });
    benchmark::DoNotOptimize(samples);
  }
  std::filesystem::remove_all(cache);
  state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_ClipsFromCache)->Unit(benchmark::kMillisecond);

// Reading the clip files alone: what start-up pays now that clips are made when played.
void BM_LoadClipLibrary(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tg::loadClipLibrary(kAudioDir).size());
}
BENCHMARK(BM_LoadClipLibrary)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusicLoop(benchmark::State& state) {
  tg::ClipSet set = tg::loadClipSet(kAudioDir / "music.json");
  for (auto _ : state) benchmark::DoNotOptimize(tg::synthesize(set.clips.front(), set.sampleRate));
}
BENCHMARK(BM_SynthesiseMusicLoop)->Unit(benchmark::kMillisecond);

// Three engine layers, tyre, turbo and music looping, a few one-shots on top.
void BM_HeadlessDeviceFrame(benchmark::State& state) {
  tg::HeadlessAudio dev(tg::loadClipLibrary(kAudioDir));
  for (const char* name : {"engine_idle", "engine_low", "engine_high", "tyre", "turbo_whistle", "music1"}) {
    tg::ChannelId ch = dev.openChannel();
    dev.setClip(ch, dev.clips().find(name));
    dev.setLoop(ch, true);
    dev.play(ch);
    dev.playOneShot(ch, *dev.clips().find("pop"), 1);
  }
  float pitch = 1;
  for (auto _ : state) {
    pitch = pitch > 2.5f ? 1.0f : pitch + 0.01f;
    for (tg::ChannelId ch = 1; ch <= 3; ++ch) dev.setPitch(ch, pitch);
    dev.update(1.0 / 60);
  }
}
BENCHMARK(BM_HeadlessDeviceFrame);

}  // namespace

BENCHMARK_MAIN();
