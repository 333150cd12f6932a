// The settings stored in the garage hold in the shipped riding scene from its start.
#include <gtest/gtest.h>

#include <memory>

#include "app/runner/game_runtime.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/render/render_components.h"

namespace tg {
namespace {

// Loads the riding scene straight from a store filled by the test, then reads camera, light and
// sound to see that the settings took effect. prepare runs after maa and mopo are set and before
// the runtime takes the store, so it can override both and the scene starts on its values. Half a
// second of play passes before the checks.
std::unique_ptr<GameRuntime> ride(void (*prepare)(SaveStore&)) {
  auto store = SaveStore::inMemory();
  store->setInt("maa", 999);
  store->setInt("mopo", 0);
  prepare(*store);
  auto game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
  game->ctx().log.setSink([](LogLevel, std::string_view) {});
  game->engine().loadNow({1, {}});
  game->seconds(0.5);
  return game;
}

TEST(GarageSettingsInRide, LowGraphicsSilenceAndMutedMusicCarryOver) {
  auto game = ride([](SaveStore& st) {
    st.setInt("shadow", 0);
    st.setInt("ismuted", 1);
    st.setInt("musamutella", 1);
    st.setInt("musa", 3);
  });
  Scene& s = game->scene();
  EXPECT_FLOAT_EQ(s.find("Main Camera")->get<Camera>()->farClip, 100);
  EXPECT_EQ(s.find("Directional Light")->get<Light>()->shadows, Light::None);
  EXPECT_FLOAT_EQ(game->audio().listenerVolume(), 0);
  AudioSource* music = s.find("musat")->get<AudioSource>();
  // A stored 3 picks the clip music3 and then steps on to 4; both happen even though the music is
  // muted.
  EXPECT_EQ(music->clip().name, "music3");
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(game->store().getInt("musa"), 4);
}

TEST(GarageSettingsInRide, FreshInstallRidesWithHighGraphicsAndMusic) {
  auto game = ride([](SaveStore&) {});
  Scene& s = game->scene();
  // The test stored nothing, so the 1 is filled in by the game; it goes with a far clip of 300,
  // against 100 at 0.
  EXPECT_EQ(game->store().getInt("shadow"), 1);
  EXPECT_FLOAT_EQ(s.find("Main Camera")->get<Camera>()->farClip, 300);
  EXPECT_EQ(s.find("Directional Light")->get<Light>()->shadows, Light::Soft);
  EXPECT_FLOAT_EQ(game->audio().listenerVolume(), 1);
  EXPECT_TRUE(s.find("musat")->get<AudioSource>()->isPlaying());
  EXPECT_EQ(game->store().getInt("musa"), 2);
}

}  // namespace
}  // namespace tg
