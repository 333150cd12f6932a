/*
 * Tests channel and voice rules on HeadlessAudio, where time moves only through update(), so clip
 * ends can be predicted. A channel plays one clip of its own, looping or not, and can carry
 * one-shots on top. The tests open channels, advance the device with run() and read back playing
 * state, clip time and the list of voices, in which a channel's own clip comes before its
 * one-shots.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "audio_test_clips.h"

namespace tg {
namespace {

struct DeviceTest : ::testing::Test {
  HeadlessAudio dev{testclips::library()};
  const AudioClip& clip(const char* n) { return *dev.clips().find(n); }
  ChannelId loopingHum() {
    ChannelId ch = dev.openChannel();
    dev.setClip(ch, &clip("hum"));
    dev.setLoop(ch, true);
    dev.play(ch);
    return ch;
  }
  // Advances in whole steps of dt. The small margin stops rounding in the summed t from adding a
  // step, so run(0.1) makes five updates of 0.02 s.
  void run(double seconds, double dt = 0.02) {
    for (double t = 0; t < seconds - 1e-9; t += dt) dev.update(dt);
  }
};

TEST_F(DeviceTest, LoopPlaysUntilStoppedAndItsTimeWraps) {
  ChannelId ch = loopingHum();
  run(1.3);  // more than two passes of the 0.5 s clip
  EXPECT_TRUE(dev.isPlaying(ch));
  // 1.3 s less two passes of 0.5 s leaves 0.3 s.
  EXPECT_NEAR(dev.time(ch), 0.3, 1e-6);
  dev.stop(ch);
  EXPECT_FALSE(dev.isPlaying(ch));
  EXPECT_EQ(dev.time(ch), 0.0);
  EXPECT_TRUE(dev.voices().empty());
}

TEST_F(DeviceTest, OneShotOnTopLeavesTheLoopAndEndsOnItsOwn) {
  ChannelId ch = loopingHum();
  run(0.1);
  dev.playOneShot(ch, clip("ding"), 0.5f);
  ASSERT_EQ(dev.voices().size(), 2u);
  EXPECT_TRUE(dev.voices()[1].oneShot);
  EXPECT_FLOAT_EQ(dev.voices()[1].volume, 0.5f);
  EXPECT_NEAR(dev.time(ch), 0.1, 1e-6) << "the loop keeps its place";
  run(0.2);
  ASSERT_EQ(dev.voices().size(), 1u) << "the 0.2 s one-shot has finished";
  EXPECT_FALSE(dev.voices()[0].oneShot);
  EXPECT_TRUE(dev.isPlaying(ch));
}

TEST_F(DeviceTest, OneShotAloneCountsAsPlayingAndStopEndsIt) {
  ChannelId ch = dev.openChannel();
  dev.playOneShot(ch, clip("long"), 1);
  run(0.5);
  EXPECT_TRUE(dev.isPlaying(ch)) << "a one-shot still sounding is playing";
  EXPECT_EQ(dev.time(ch), 0.0) << "time is the channel's own clip";
  dev.stop(ch);
  EXPECT_FALSE(dev.isPlaying(ch));
}

TEST_F(DeviceTest, ListenerVolumeAndMuteReachEveryVoice) {
  ChannelId a = loopingHum(), b = dev.openChannel();
  dev.setVolume(a, 0.8f);
  dev.playOneShot(b, clip("long"), 1);
  struct Case {
    float listener;
    bool muted;
    float expectA, expectB;
  };
  // A voice's volume is its own times the listener's, or zero when muted: 0.8 * 0.5 = 0.4. The
  // last case repeats the first to show that the channel settings survive silence. Five short runs
  // add up to 0.1 s, so the one-shot cannot end in between.
  for (Case c : {Case{1, false, 0.8f, 1}, Case{0, false, 0, 0}, Case{0.5f, false, 0.4f, 0.5f},
                 Case{1, true, 0, 0}, Case{1, false, 0.8f, 1}}) {
    dev.setListenerVolume(c.listener);
    dev.setMuted(c.muted);
    run(0.02);
    auto v = dev.voices();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_FLOAT_EQ(v[0].volume, c.expectA) << "listener " << c.listener << " muted " << c.muted;
    EXPECT_FLOAT_EQ(v[1].volume, c.expectB) << "listener " << c.listener << " muted " << c.muted;
    EXPECT_TRUE(dev.isPlaying(a) && dev.isPlaying(b)) << "silence does not stop anything";
  }
}

TEST_F(DeviceTest, PitchScalesHowFastAClipEnds) {
  ChannelId ch = dev.openChannel();
  dev.setClip(ch, &clip("long"));
  dev.setPitch(ch, 2);
  dev.play(ch);
  // 0.48 s at pitch 2 covers 0.96 s of the 1 s clip; the next 0.04 s carries it past the end.
  run(0.48);
  EXPECT_TRUE(dev.isPlaying(ch));
  EXPECT_NEAR(dev.time(ch), 0.96, 1e-6);
  run(0.04);
  EXPECT_FALSE(dev.isPlaying(ch)) << "1 s at pitch 2 lasts half a second";
}

TEST_F(DeviceTest, LoopOffLetsThePassFinishAndClipChangeStopsIt) {
  ChannelId ch = loopingHum();
  run(0.7);  // 0.2 into the second pass
  dev.setLoop(ch, false);
  // 0.98 s is still inside the second pass, which ends at 1.0 s; the following 0.04 s crosses that
  // point.
  run(0.28);
  EXPECT_TRUE(dev.isPlaying(ch));
  run(0.04);
  EXPECT_FALSE(dev.isPlaying(ch));

  ChannelId other = loopingHum();
  dev.playOneShot(other, clip("long"), 1);
  dev.setClip(other, &clip("ding"));
  ASSERT_EQ(dev.voices().size(), 1u);
  EXPECT_TRUE(dev.voices()[0].oneShot) << "a new clip stops the old one but not one-shots";
}

TEST_F(DeviceTest, SettingsAreClampedAndPlayRestarts) {
  ChannelId ch = loopingHum();
  dev.setVolume(ch, 7);
  dev.setPitch(ch, 50);
  run(0.1);
  EXPECT_FLOAT_EQ(dev.voices()[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(dev.voices()[0].pitch, AudioDevice::kMaxPitch);
  dev.play(ch);
  EXPECT_EQ(dev.time(ch), 0.0);
  EXPECT_EQ(dev.voices().size(), 1u) << "play restarts, it does not stack";
}

TEST_F(DeviceTest, OneShotFloodDropsTheOldestAndClosingSilencesAChannel) {
  ChannelId ch = loopingHum();
  // Goes five past the limit with no update in between, so nothing ends by itself and any missing
  // voice was dropped. The extra one in the count is the loop.
  for (size_t i = 0; i < AudioDevice::kMaxOneShots + 5; ++i) dev.playOneShot(ch, clip("long"), 1);
  EXPECT_EQ(dev.voices().size(), AudioDevice::kMaxOneShots + 1);
  EXPECT_FALSE(dev.voices()[0].oneShot) << "the channel's own loop is not dropped";
  dev.closeChannel(ch);
  EXPECT_TRUE(dev.voices().empty());
  // The old id is used again on purpose: play() on it must neither fail nor bring the channel
  // back.
  dev.play(ch);
  EXPECT_FALSE(dev.isPlaying(ch)) << "a closed channel stays dead";
}

}  // namespace
}  // namespace tg
