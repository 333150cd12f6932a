/*
 * Checks the synthesiser in two ways: on the game's own clip files and on small clips written
 * inside the tests. The content tests share one library and measure its samples for loudness,
 * length, loop flags and clean ends. The inline tests go through parseClipSet and synthesize, and
 * compare the samples with numbers worked out from the clip text. Broken clips and clashing files
 * must end in a ContentError. Most checks rest on the two measuring helpers at the top, which
 * expect clips that are not empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/temp_dir.h"
#include "engine/audio/synth.h"
#include "engine/content/codec.h"
#include "engine/content/content_error.h"
#include "engine/content/resources.h"

namespace tg {
namespace {

namespace fs = std::filesystem;
// Points into the source tree, so the tests read the content as it is checked in, whatever the
// working directory.
const fs::path kAudioDir = fs::path(TG_SOURCE_DIR) / "content" / "audio";

// Root mean square, a measure of loudness on the 16-bit scale. An empty clip would give 0 / 0,
// which is not a number and fails a greater-than check.
double rms(const std::vector<std::int16_t>& s) {
  double sum = 0;
  for (auto v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

// How big the jump from the last sample back to the first is, against the clip's own
// typical sample-to-sample step. A loop that is not whole cycles jumps far above it.
double wrapJumpRatio(const std::vector<std::int16_t>& s) {
  // Needs at least two samples, since the sum runs over size - 1 steps. If the typical step is 50
  // and the jump at the loop point is 200, the result is 4.
  double sum = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    double d = static_cast<double>(s[i]) - s[i - 1];
    sum += d * d;
  }
  double typical = std::sqrt(sum / static_cast<double>(s.size() - 1));
  double wrap = std::fabs(static_cast<double>(s.front()) - s.back());
  // The floor of 1 keeps a flat clip, whose steps are all zero, from dividing by zero.
  return wrap / std::max(typical, 1.0);
}

// Names the game's sounds rely on.
const std::vector<std::string> kGameClips = {
    "engine_idle", "engine_low", "engine_high", "gear", "tyre", "skid", "beep",
    "startlight_red", "startlight_green", "fanfare", "fanfare2", "fanfare3", "fanfare4", "pop",
    "blowoff", "turbo_whistle", "cash", "click", "spray", "wood_break", "cow", "sheep", "cat",
    "cat2", "pig", "pig2", "music1", "music2", "music3", "music4", "crash", "landing", "scrape",
    "plate_scrape", "plate_scrape2", "downgrade", "fire", "pedal", "freewheel", "sting", "coin",
    "coin2", "coin3"};
// Clips of the list above that are missing here must not loop, so a new looping sound has to be
// entered in both.
const std::vector<std::string> kLoops = {"engine_idle", "engine_low", "engine_high", "tyre", "skid",
                                         "turbo_whistle", "fire", "pedal", "freewheel", "music1",
                                         "music2", "music3", "music4"};

struct ContentClips : ::testing::Test {
  static ClipLibrary& lib() {
    // Loaded on first use and then shared by the tests, so a clip's sound need not be made anew
    // for each of them.
    static ClipLibrary l = loadClipLibrary(kAudioDir);
    return l;
  }
};

// Goes from the names to the library, so a clip removed or renamed in the content is caught here.
TEST_F(ContentClips, EveryGameClipExistsAndSounds) {
  for (const std::string& name : kGameClips) {
    const AudioClip* c = lib().find(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->sampleRate, 22050) << name;
    // 500 is about 1.5 % of the 16-bit full scale of 32767.
    EXPECT_GT(rms(c->pcm()), 500.0) << name << " is (nearly) silent";
    bool loops = std::find(kLoops.begin(), kLoops.end(), name) != kLoops.end();
    EXPECT_EQ(c->loop, loops) << name;
  }
}

// Goes the other way, from the files to the library, and so also covers clips that the name list
// does not mention.
TEST_F(ContentClips, LengthsAndLoopFlagsFollowTheFiles) {
  for (const auto& f : fs::directory_iterator(kAudioDir)) {
    Json j = readJsonFile(f.path());
    for (auto it = j["clips"].begin(); it != j["clips"].end(); ++it) {
      const AudioClip* c = lib().find(it.key());
      ASSERT_NE(c, nullptr) << it.key();
      // A length in seconds rarely falls on a whole sample, so a difference of one sample is
      // allowed.
      EXPECT_NEAR(c->length(), it.value()["length"].get<double>(), 1.0 / c->sampleRate) << it.key();
      EXPECT_EQ(c->loop, it.value().value("loop", false)) << it.key();
    }
  }
}

TEST_F(ContentClips, LoopsRunIntoTheirStartWithoutAClick) {
  lib().forEach([](const AudioClip& c) {
    if (!c.loop) return;
    // The jump back to the start may be at most four times the usual step between neighbours. That
    // lets rough, noisy loops pass while a broken join stands out.
    EXPECT_LT(wrapJumpRatio(c.pcm()), 4.0) << c.name;
  });
}

TEST_F(ContentClips, OneShotsStartAndEndNearSilence) {
  lib().forEach([](const AudioClip& c) {
    if (c.loop) return;
    // 600 is under 2 % of full scale. A one-shot that begins or stops at a higher level would be
    // heard as a click.
    EXPECT_LT(std::abs(c.pcm().front()), 600) << c.name;
    EXPECT_LT(std::abs(c.pcm().back()), 600) << c.name;
  });
}

// The file name is only a label for error messages; nothing is read from disk.
ClipSet parse(const std::string& text) { return parseClipSet(Json::parse(text), "test.json"); }

// Wraps the body as the single clip "c" of a set and hands back its parsed form, which a test may
// change before synthesis.
ClipSpec oneClip(const std::string& clipBody) {
  return parse(R"({"clips": {"c": )" + clipBody + "}}").clips.at(0);
}

TEST(ClipSynthesis, LoopedToneIsQuantisedToWholeCycles) {
  // 441.3 Hz does not fit 0.1 s in whole cycles; unquantised it would jump at the loop point.
  ClipSpec params = oneClip(R"({"length": 0.1, "loop": true, "layers": [{"kind": "tone", "freq": 441.3}]})");
  // 441.3 Hz over 0.1 s is 44.13 cycles, so the pitch has to move a little, for example to 440 Hz
  // for 44 cycles.
  AudioClip looped = synthesize(params, 22050);
  EXPECT_LT(wrapJumpRatio(looped.samples), 2.0);
  // The same tone without looping keeps its 44.13 cycles and ends 0.13 of a cycle away from where
  // it began.
  params.loop = false;
  params.envelope = {};
  AudioClip plain = synthesize(params, 22050);
  EXPECT_GT(wrapJumpRatio(plain.samples), 4.0) << "the check itself must see an unquantised loop";
}

TEST(ClipSynthesis, LengthPeakAndDeterminism) {
  ClipSpec params = oneClip(R"({"length": 0.25, "gain": 0.5, "layers": [
      {"kind": "noise", "filter": "bandpass", "cutoff": 900}, {"kind": "crackle", "rate": 30}]})");
  // Both layers are random in character, so equal samples from two separate runs show that the
  // randomness is repeatable.
  AudioClip a = synthesize(params, 22050), b = synthesize(params, 22050);
  EXPECT_EQ(a.samples.size(), 5513u);  // 0.25 s rounded to whole samples
  EXPECT_EQ(a.samples, b.samples) << "the same content must give the same sound";
  int peak = 0;
  for (auto v : a.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  // The gain sets the peak of the finished mix, whatever its layers add up to: 0.5 x 32767 =
  // 16383.5, give or take rounding.
  EXPECT_NEAR(peak, 0.5 * 32767, 2);
}

TEST(ClipSynthesis, LaterNotesOfALoopWrapToItsStart) {
  // The last note rings past the end; in a loop its tail must reappear at the start.
  ClipSpec params = oneClip(R"({"length": 0.4, "loop": true, "layers": [
      {"kind": "notes", "step": 0.1, "gate": 2.5, "notes": [0, 0, 0, 69]}]})");
  // The last of the four notes starts at 3 x 0.1 = 0.3 s and the clip ends at 0.4 s. The first
  // 1000 samples, about 45 ms, must be loud on average because of what is carried round.
  AudioClip c = synthesize(params, 22050);
  double head = 0;
  for (size_t i = 0; i < 1000; ++i) head += std::abs(c.samples[i]);
  EXPECT_GT(head / 1000, 1000.0);
}

// The message is a part of the expected error text, so the wording around it can change freely.
struct BadClip {
  const char* json;
  const char* message;
};

class ClipErrors : public ::testing::TestWithParam<BadClip> {};

TEST_P(ClipErrors, NameTheProblem) {
  try {
    // Some faults show while parsing and others only when the sound is made. Both steps stand in
    // the try block, and a case does not say which of them must throw.
    ClipSet set = parse(GetParam().json);
    for (auto& c : set.clips) synthesize(c, set.sampleRate);
    FAIL() << "accepted " << GetParam().json;
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// The looping cases fail because their start and end could not meet: a glide from 100 to 200 Hz
// ends on another pitch, and an attack fades in at the join. Note 200 lies above 127, the highest
// MIDI note.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipErrors,
    ::testing::Values(
        BadClip{R"({"clips": {"c": {"length": 1, "layers": [{"kind": "tone", "frq": 3}]}}})",
                "unknown key \"frq\""},
        BadClip{R"({"clips": {"c": {"length": 1, "layers": [{"kind": "laser"}]}}})", "unknown layer kind"},
        BadClip{R"({"clips": {"c": {"layers": [{"kind": "tone"}]}}})", "\"length\""},
        BadClip{R"({"clips": {"c": {"length": 1, "layers": []}}})", "\"layers\""},
        BadClip{R"({"clips": {"c": {"length": 1, "layers": [{"kind": "tone", "freq": 20000}]}}})",
                "outside"},
        BadClip{R"({"clips": {"c": {"length": 1, "layers": [{"kind": "tone", "amp": 0}]}}})",
                "renders silent"},
        BadClip{R"({"clips": {"c": {"length": 1, "loop": true,
                   "layers": [{"kind": "tone", "freq": 100, "freqEnd": 200}]}}})",
                "cannot glide"},
        BadClip{R"({"clips": {"c": {"length": 1, "loop": true, "envelope": {"attack": 0.1},
                   "layers": [{"kind": "tone"}]}}})",
                "clip envelope"},
        BadClip{R"({"clips": {"c": {"length": 1, "layers": [{"kind": "drums", "pattern": "kx"}]}}})",
                "\"pattern\""},
        BadClip{R"({"clips": {"c": {"length": 1, "layers": [{"kind": "notes", "notes": [200]}]}}})",
                "MIDI"}));

TEST(ClipLibraryLoad, ClashingNamesAndMissingFolderFail) {
  const testing::TempDir tmp{"tg-audio-clash"};
  // A folder inside the temporary one, so that the test can delete it and still leave the rest to
  // TempDir.
  const fs::path dir = tmp / "clips";
  fs::create_directories(dir);
  const char* clip = R"({"clips": {"beep": {"length": 0.1, "layers": [{"kind": "tone"}]}}})";
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // library is loaded.
  std::ofstream(dir / "a.json") << clip;
  std::ofstream(dir / "b.json") << clip;
  EXPECT_THROW(loadClipLibrary(dir), ContentError);
  fs::remove_all(dir);
  // A folder that is not there is an error, not an empty library.
  EXPECT_THROW(loadClipLibrary(dir), ContentError);
}

}  // namespace
}  // namespace tg
