// Lazy content clips and the PCM cache: the cached sound is the synthesised one, and a cache
// file that is damaged, cut short or made from other parameters is never played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "engine/audio/clip_cache.h"
#include "engine/audio/synth.h"

namespace tg {
namespace {
namespace fs = std::filesystem;

// At 22050 Hz these 0.2 s are 0.2 x 22050 = 4410 samples, the count used in the cache keys below.
const char* kClip = R"({"length": 0.2, "layers": [{"kind": "noise", "filter": "lowpass", "cutoff": 700}]})";

// The folder name carries the process id so that parallel runs do not share a cache. The fixture
// does not create the folder, which lets a test see when the cache does, and removing it after
// each test gives the next one an empty start.
struct ClipCache : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("tg_clip_cache_" + std::to_string(::getpid()));
  void TearDown() override { fs::remove_all(dir); }

  // Wraps the body into a clip set with the single clip "hiss", the name the cache keys must
  // repeat.
  static ClipSpec hissClip(const std::string& body = kClip) {
    return parseClipSet(nlohmann::json::parse(R"({"clips": {"hiss": )" + body + "}}"), "t.json").clips.at(0);
  }
  // The reference sound, synthesised directly without touching the cache.
  std::vector<std::int16_t> fresh(const ClipSpec& s) { return synthesize(s, 22050).samples; }
  // Throws if the folder does not exist. A wrong file count fails the test but still returns, with
  // an empty path when there is no file.
  fs::path onlyFile() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? fs::path{} : files.front();
  }
};

TEST_F(ClipCache, LazyClipKnowsItsLengthAndMakesItsSoundOnFirstUse) {
  AudioClip c = lazyClip(hissClip(), 22050, dir);
  // The count comes from the length and the rate alone, before a sample has been made.
  EXPECT_EQ(c.sampleCount(), 4410u);
  EXPECT_DOUBLE_EQ(c.length(), 0.2);
  EXPECT_FALSE(fs::exists(dir)) << "nothing made before the sound is asked for";
  EXPECT_EQ(c.pcm(), fresh(hissClip()));
  EXPECT_TRUE(fs::exists(onlyFile()));
}

TEST_F(ClipCache, SecondLoadReadsTheCacheAndAnyDamageIsResynthesised) {
  lazyClip(hissClip(), 22050, dir).pcm();
  fs::path file = onlyFile();
  const auto size = fs::file_size(file);
  // A cached file with its samples changed must be what a second start plays, to show it is read.
  auto poke = [&](std::streamoff at, char byte) {
    // Opening for both reading and writing keeps the other bytes. Writing alone would empty the
    // file first.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.put(byte);
  };
  struct Damage {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Damage> damages = {
      {"a sample flipped", [&] { poke(static_cast<std::streamoff>(size) - 3, 0x55); }},
      {"cut short", [&] { fs::resize_file(file, size - 10); }},
      {"grown", [&] { std::ofstream(file, std::ios::app | std::ios::binary) << "xx"; }},
      {"a header byte changed", [&] { poke(9, 0x7f); }},
      {"emptied", [&] { std::ofstream(file, std::ios::trunc); }},
  };
  // Asking for the sound after a damage also rewrites the file, so the next damage again starts
  // from a whole one of the original size.
  for (const Damage& d : damages) {
    d.apply();
    EXPECT_EQ(lazyClip(hissClip(), 22050, dir).pcm(), fresh(hissClip())) << d.what;
    EXPECT_EQ(fs::file_size(file), size) << d.what << ": written again";
  }
  // The key covers the name, the source text, the rate and the sample count. Changing just the
  // count to 4411 or the rate to 44100 must miss.
  ClipCacheKey key = clipCacheKey("hiss", hissClip().source, 22050, 4410);
  auto cached = readCachedPcm(dir, key);
  ASSERT_TRUE(cached);
  EXPECT_EQ(*cached, fresh(hissClip()));
  EXPECT_FALSE(readCachedPcm(dir, clipCacheKey("hiss", hissClip().source, 22050, 4411))) << "other length";
  EXPECT_FALSE(readCachedPcm(dir, clipCacheKey("hiss", hissClip().source, 44100, 4410))) << "other rate";
}

TEST_F(ClipCache, ChangedParametersMakeANewEntry) {
  lazyClip(hissClip(), 22050, dir).pcm();
  const char* other = R"({"length": 0.2, "layers": [{"kind": "noise", "filter": "lowpass", "cutoff": 900}]})";
  AudioClip c = lazyClip(hissClip(other), 22050, dir);
  EXPECT_EQ(c.pcm(), fresh(hissClip(other)));
  EXPECT_NE(c.pcm(), fresh(hissClip()));
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
  // The entry for the old cutoff stays beside the new one, since different parameters lead to
  // different files.
  EXPECT_EQ(files, 2u);
}

TEST_F(ClipCache, NoCacheFolderStillMakesTheSound) {
  // An empty path turns caching off, for reading as well.
  AudioClip c = lazyClip(hissClip(), 22050, {});
  EXPECT_EQ(c.pcm(), fresh(hissClip()));
  EXPECT_FALSE(readCachedPcm({}, clipCacheKey("hiss", hissClip().source, 22050, 4410)));
}

TEST(ClipCacheDir, FollowsXdgCacheHomeThenHome) {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  // Copies are needed because later setenv calls may invalidate the pointers from getenv. The
  // environment belongs to the whole process, so it is put back at the end for the other tests.
  std::string oldXdg = xdg ? xdg : "", oldHome = home ? home : "";
  setenv("XDG_CACHE_HOME", "/x/cache", 1);
  EXPECT_EQ(defaultClipCacheDir(), fs::path("/x/cache/twistgrip/clips"));
  // An empty value counts as unset, so the folder under HOME is used.
  setenv("XDG_CACHE_HOME", "", 1);
  setenv("HOME", "/h", 1);
  EXPECT_EQ(defaultClipCacheDir(), fs::path("/h/.cache/twistgrip/clips"));
  unsetenv("HOME");
  EXPECT_TRUE(defaultClipCacheDir().empty());
  if (xdg) setenv("XDG_CACHE_HOME", oldXdg.c_str(), 1); else unsetenv("XDG_CACHE_HOME");
  // HOME is unset at this point, so if it was missing before, nothing needs to be done.
  if (home) setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
}  // namespace tg
