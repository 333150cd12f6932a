/*
 * Runs one list of calls on the OpenAL backend and on the headless one and expects the same voices
 * from both. The headless device serves as the reference, and the OpenAL one must also have as
 * many hardware voices playing as it reports. A second test opens the headless device through
 * openAudio with the game's content.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_clips.h"
#include "engine/audio/open_audio.h"
#include "engine/audio/openal_audio.h"

namespace tg {
namespace {

// OpenAL Soft's null driver mixes without a sound card, so the real backend runs in CI.
std::unique_ptr<OpenAlAudio> openNullDevice() {
  ::setenv("ALSOFT_DRIVERS", "null", 1);
  std::string why;
  // The driver choice must be in the environment before this call. No session gives a null result,
  // which makes the test skip.
  auto session = AlSession::open(&why);
  if (!session) return nullptr;
  return std::make_unique<OpenAlAudio>(std::move(session), testclips::library());
}

// The same calls on both backends.
void script(AudioDevice& d) {
  ChannelId ch = d.openChannel();
  d.setClip(ch, d.clips().find("hum"));
  d.setLoop(ch, true);
  d.setVolume(ch, 0.7f);
  d.play(ch);
  d.playOneShot(ch, *d.clips().find("long"), 0.5f);
  // 0.2 s is shorter than both clips, so two voices are still running when the pitch and the
  // listener volume change. The last update then checks that time goes on alike at the new pitch.
  for (int i = 0; i < 10; ++i) d.update(0.02);
  d.setPitch(ch, 1.5f);
  d.setListenerVolume(0.5f);
  d.update(0.02);
}

TEST(OpenAlBackend, KeepsTheSameStateAsHeadlessAndMirrorsItsVoices) {
  auto al = openNullDevice();
  if (!al) GTEST_SKIP() << "OpenAL cannot open even its null driver here";
  HeadlessAudio headless{testclips::library()};
  script(*al);
  script(headless);
  auto a = al->voices(), h = headless.voices();
  ASSERT_EQ(a.size(), h.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].clip, h[i].clip);
    EXPECT_FLOAT_EQ(a[i].volume, h[i].volume);
    EXPECT_FLOAT_EQ(a[i].pitch, h[i].pitch);
    EXPECT_DOUBLE_EQ(a[i].time, h[i].time);
  }
  EXPECT_EQ(al->hardwareVoicesPlaying(), a.size());
  al->stopAll();
  EXPECT_EQ(al->hardwareVoicesPlaying(), 0u);
}

TEST(OpenAudio, HeadlessNeedsNoDeviceAndSaysNothing) {
  std::string notice;
  auto d = openAudio(true, std::filesystem::path(TG_SOURCE_DIR) / "content", &notice);
  EXPECT_STREQ(d->backendName(), "headless");
  EXPECT_TRUE(notice.empty());
  EXPECT_NE(d->clips().find("engine_idle"), nullptr);
}

}  // namespace
}  // namespace tg
