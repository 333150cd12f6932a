// Graphics level, the two mute buttons and the music rotation.
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/render/render_components.h"
#include "garage_fixture.h"
#include "game/garage/settings.h"

namespace tg {
namespace {

// The accessors look their component up on every call and keep no reference, so they can be used
// again after restart().
struct SettingsTest : ::testing::Test, testing::GarageFixture {
  Camera& camera() { return on<Camera>("Main Camera"); }
  Light& light() { return on<Light>("Directional Light"); }
  AudioSource& music() { return on<AudioSource>("musat"); }
};

TEST_F(SettingsTest, FreshInstallIsHighGraphics) {
  start();
  game->seconds(0.4);
  EXPECT_EQ(text("graphicstext"), "Graphics:\nHigh");
  EXPECT_EQ(light().shadows, Light::Soft);
  EXPECT_EQ(light().shadowResolution, 1);
  EXPECT_FLOAT_EQ(camera().farClip, 300);
  EXPECT_EQ(store().getInt("shadow"), 1);
}

TEST_F(SettingsTest, ChangeFlipsTheLevelAndStoresIt) {
  start();
  auto& g = on<shadowsettings>("graphicsbutton");
  game->seconds(0.4);
  g.change();
  EXPECT_EQ(store().getInt("shadow"), 0);
  // change() writes the store at once, as the check above shows; the label, light and camera are
  // checked only after another 0.4 s of game time.
  game->seconds(0.4);
  EXPECT_EQ(text("graphicstext"), "Graphics:\nLow");
  EXPECT_EQ(light().shadows, Light::None);
  EXPECT_FLOAT_EQ(camera().farClip, 100);
  g.change();
  game->seconds(0.4);
  EXPECT_EQ(store().getInt("shadow"), 1);
  EXPECT_FLOAT_EQ(camera().farClip, 300);
}

// Level 3 is neither low (0) nor high (1). The far clip stays at 1000 instead of going to 100 or
// 300, and change() leaves the stored 3 alone.
TEST_F(SettingsTest, UnknownLevelChangesNothing) {
  start([](SaveStore& st) {
    st.setInt("newplayergarages", 1);
    st.setInt("shadow", 3);
  });
  game->seconds(0.4);
  EXPECT_FLOAT_EQ(camera().farClip, 1000);
  on<shadowsettings>("graphicsbutton").change();
  EXPECT_EQ(store().getInt("shadow"), 3);
}

TEST_F(SettingsTest, MutedMusicStaysSilentAcrossARestart) {
  start([](SaveStore& st) { st.setInt("musa", 1); });
  game->frames(2);
  EXPECT_TRUE(music().isPlaying());
  on<mutesound>("musicbutton").changevoice();
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(text("musiclabel"), "Music: off");
  // The key holds the muted state, so 1 means silent; it is what the restart below has to pick up.
  EXPECT_EQ(store().getInt("musamutella"), 1);

  restart();
  game->frames(2);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(text("musiclabel"), "Music: off");
  on<mutesound>("musicbutton").changevoice();
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(text("musiclabel"), "Music: on");
  EXPECT_EQ(store().getInt("musamutella"), 0);
}

TEST_F(SettingsTest, SoundButtonMutesEverything) {
  start();
  EXPECT_EQ(text("soundlabel"), "Sound") << "the editor text until pressed";
  on<mutesound>("soundbutton").changevoice();
  // This button works on the listener's volume, while the music button above stops a single
  // source.
  EXPECT_FLOAT_EQ(game->audio().listenerVolume(), 0);
  EXPECT_EQ(text("soundlabel"), "Mute: On");
  EXPECT_EQ(store().getInt("ismuted"), 1);
  on<mutesound>("soundbutton").changevoice();
  EXPECT_FLOAT_EQ(game->audio().listenerVolume(), 1);
  EXPECT_EQ(text("soundlabel"), "Mute: Off");
  EXPECT_EQ(store().getInt("ismuted"), 0);
}

TEST_F(SettingsTest, MusicRotatesThroughFourTracks) {
  struct Case {
    bool stored;
    int musa;
    const char* clip;
    int next;
  };
  // Each start plays the track in "musa" and stores the following one: 2 plays music2 and stores
  // 3, and 4 wraps to 1. A missing key acts like 1, and the unknown 7 acts like 4.
  for (Case c : {Case{false, 0, "music1", 2}, Case{true, 2, "music2", 3}, Case{true, 3, "music3", 4},
                 Case{true, 4, "music4", 1}, Case{true, 7, "music4", 1}, Case{true, 1, "music1", 2}}) {
    SCOPED_TRACE(c.musa);
    start([&](SaveStore& st) {
      if (c.stored) st.setInt("musa", c.musa);
    });
    EXPECT_EQ(music().clip().name, c.clip);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(store().getInt("musa"), c.next);
  }
}

TEST_F(SettingsTest, SilentPlayerPicksTheTrackButDoesNotPlay) {
  start([](SaveStore& st) { st.setInt("musa", 3); });
  // The fixture's start has already played music3 and moved "musa" from 3 to 4, which is why the
  // second start by hand picks music4.
  auto& player = on<musat>("musat");
  player.onkomutetettu = 1;
  // The first start was not muted and left the source playing, so it is stopped here; otherwise
  // the last check would see that earlier playback.
  music().stop();
  player.start();
  EXPECT_EQ(music().clip().name, "music4");
  EXPECT_FALSE(music().isPlaying());
}

}  // namespace
}  // namespace tg
