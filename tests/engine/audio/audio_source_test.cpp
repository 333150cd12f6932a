/*
 * Runs audio sources inside a real engine, with a headless audio device standing in for sound
 * hardware, and checks what they do by looking at the device's voices and channels. The main
 * fixture writes a scene file, and loading it builds the sources that the tests then look up by
 * object name. Time passes just through engine frames of 0.02 s, so playback positions are exact
 * sums that can be compared with the known clip lengths. The last test builds an engine without an
 * audio device and checks the settings of a source on its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../support/temp_dir.h"
#include "audio_test_clips.h"
#include "engine/audio/audio_hook.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio.h"
#include "engine/content/content_error.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

// A scene file with a music player that plays on start and an effects player without a clip.
const char* kScene = R"({"objects": [
  {"name": "musat", "components": [{"type": "AudioSource", "clip": "hum", "loop": true, "volume": 0.6}]},
  {"name": "sound1", "components": [{"type": "AudioSource", "playOnAwake": false}]}
]})";

// The engine holds pointers to the device, the hook and the registry, and its loader uses the
// resources. They are declared before it so that they outlive it.
struct SourceTest : ::testing::Test {
  testing::TempDir tmp{"tg-audio-src"};
  const fs::path dir = tmp.path();
  TypeRegistry registry;
  HeadlessAudio audio{testclips::library()};
  AudioHook hook;
  std::unique_ptr<Resources> resources;
  std::unique_ptr<Engine> engine;

  // Nothing is loaded here. A test calls loadNow itself, after it has written any extra scene
  // files, and by then the device must be set because a source may start playing as soon as its
  // scene is up.
  SourceTest() {
    fs::create_directories(dir / "scenes");
    writeScene("0", kScene);
    registerAudioTypes(registry);
    resources = std::make_unique<Resources>(dir, registry);
    // Runs for each load, so going to scene 0 again reads the file anew and builds new sources.
    engine = std::make_unique<Engine>([this](Context& ctx, const SceneId& id) {
      auto s = std::make_unique<Scene>(ctx, id);
      resources->loadScene(*s, id);
      return s;
    });
    engine->ctx().audio = &audio;
    engine->ctx().attach(registry);
    engine->addHook(&hook);
  }
  ~SourceTest() override {
    // The scene's sources go while the audio device and the hook still exist.
    engine.reset();
  }
  void writeScene(const std::string& name, const std::string& text) {
    std::ofstream(dir / "scenes" / (name + ".json")) << text;
  }
  // The result of find is used unchecked, so the name must belong to an object in the current
  // scene.
  AudioSource* source(const char* name) { return engine->scene()->find(name)->get<AudioSource>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(0.02);
  }
};

TEST_F(SourceTest, SceneSourcePlaysOnAwakeAndOneShotsRideOnTop) {
  engine->loadNow({0, {}});
  AudioSource* music = source("musat");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 0.6f);
  frames(40);  // 0.8 s: past the end of the 0.5 s clip
  EXPECT_TRUE(music->isPlaying());
  // 40 frames of 0.02 s make 0.8 s, and a loop of 0.5 s that has wrapped once stands at 0.8 - 0.5
  // = 0.3 s.
  EXPECT_NEAR(music->time(), 0.3, 1e-4);

  music->playOneShot("ding", 0.5f);
  auto v = audio.voices();
  ASSERT_EQ(v.size(), 2u);
  // Voice 0 is the looping music and voice 1 the one-shot: 0.6 x 0.5 = 0.3.
  EXPECT_FLOAT_EQ(v[1].volume, 0.3f) << "one-shot volume is the source's times the scale";
  // 11 frames are 0.22 s, just past the 0.2 s of "ding", so its voice is gone while the loop goes
  // on.
  frames(11);
  EXPECT_EQ(audio.voices().size(), 1u);
  EXPECT_TRUE(music->isPlaying());

  AudioSource* fx = source("sound1");
  EXPECT_FALSE(fx->isPlaying()) << "playOnAwake off and no clip";
  fx->playOneShot("nosuchclip");
  EXPECT_FALSE(fx->isPlaying());
  music->stop();
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(SourceTest, SoundEndsWithItsObjectItsActivityAndItsScene) {
  engine->loadNow({0, {}});
  Object* musat = engine->scene()->find("musat");
  musat->setActive(false);
  EXPECT_TRUE(audio.voices().empty()) << "deactivating stops the source";
  // This source is active but has no clip, and the next one has a clip but is inactive. Neither
  // may add a voice.
  source("sound1")->play();
  musat->get<AudioSource>()->play();
  EXPECT_TRUE(audio.voices().empty()) << "an inactive source does not play";
  musat->setActive(true);
  EXPECT_EQ(audio.voices().size(), 1u) << "playOnAwake starts it again";

  // "long" lasts 1 s, so one frame of 0.02 s cannot end it. Its voice can only vanish because the
  // object was destroyed.
  source("sound1")->playOneShot("long");
  engine->scene()->destroy(engine->scene()->find("sound1"));
  frames(1);
  EXPECT_EQ(audio.voices().size(), 1u) << "removing the object ends its one-shot";

  engine->ctx().loadScene(0);
  frames(1);
  ASSERT_EQ(audio.voices().size(), 1u) << "the old scene's music stopped, the new one's started";
  EXPECT_EQ(audio.channelCount(), 1u) << "no channel outlives its scene";
  // The old music had already played for one frame, so carried over it would now stand at 0.04 s.
  // A limit of 0.021 s leaves room for just one frame of a new start.
  EXPECT_LT(audio.voices()[0].time, 0.021);
}

TEST_F(SourceTest, RegisteredFieldsAndOpsWork) {
  engine->loadNow({0, {}});
  AudioSource* fx = source("sound1");
  const TypeInfo* info = registry.of(*fx);
  ASSERT_NE(info, nullptr);
  // Both sources share one type, so the info found through one can write the fields of the other.
  // The clip is written as its bare name.
  EXPECT_EQ(info->writeFields(*source("musat"))["clip"], "hum");
  EXPECT_TRUE(registry.call(*fx, "playOneShot", OpArg{std::string("ding")}));
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_TRUE(registry.call(*fx, "stop"));
  EXPECT_FALSE(fx->isPlaying());
  // The scene gives this source no clip, so "play" needs one set first.
  fx->setClip({"long"});
  EXPECT_TRUE(registry.call(*fx, "play"));
  EXPECT_TRUE(fx->isPlaying());
}

TEST_F(SourceTest, UnknownClipInContentFailsWithItsPlace) {
  writeScene("bad", R"({"objects": [{"name": "x", "components": [{"type": "AudioSource", "clip": "hmm"}]}]})");
  try {
    // An id with a name loads the scene file of that name, here scenes/bad.json.
    engine->loadNow({-1, "bad"});
    FAIL() << "loaded a source with an unknown clip";
  } catch (const ContentError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("unknown audio clip \"hmm\""), std::string::npos) << m;
    EXPECT_NE(m.find("bad.json"), std::string::npos) << m;
  }
}

// The context gets no audio device here, so there is no clip library to check names against and
// any clip name is kept as given.
TEST(SourceWithoutDevice, KeepsSettingsAndPlaysNothing) {
  Engine engine([](Context& ctx, const SceneId& id) { return std::make_unique<Scene>(ctx, id); });
  engine.loadNow({0, {}});
  auto* src = engine.scene()->create("s")->add<AudioSource>();
  src->setClip({"anything"});
  // Volume is limited to 1, so 3 reads back as 1.0 below.
  src->setVolume(3);
  src->play();
  src->playOneShot("x");
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->clip().name, "anything");
  EXPECT_FLOAT_EQ(src->volume(), 1.0f);
}

}  // namespace
}  // namespace tg
