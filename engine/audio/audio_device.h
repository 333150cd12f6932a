#pragma once
// The sound device the game plays through. It keeps the whole mixing state itself (what
// plays on which channel, at what volume and pitch, how far along), so the headless backend
// and the OpenAL backend report the same thing; a backend only mirrors voices to hardware.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace tg {

// A channel is one audio source: a clip of its own plus one-shots on top. 0 is never used.
using ChannelId = std::uint32_t;

// One sound in flight, as tests and dumps see it.
struct VoiceInfo {
  ChannelId channel = 0;
  std::string clip;
  bool oneShot = false;
  bool loop = false;
  float volume = 0;  // effective: channel volume x one-shot scale x listener, 0 when muted
  float pitch = 1;
  double time = 0;  // seconds into the clip
};

class AudioDevice {
 public:
  // More one-shots than this at once drop the oldest (a caller firing one every frame must
  // not pile up voices without end).
  static constexpr size_t kMaxOneShots = 32;
  static constexpr float kMaxPitch = 3.0f;

  explicit AudioDevice(ClipLibrary clips);
  virtual ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  virtual const char* backendName() const = 0;
  const ClipLibrary& clips() const { return clips_; }

  ChannelId openChannel();
  // Stops everything the channel plays; the id is dead afterwards.
  void closeChannel(ChannelId ch);

  // Changing the clip stops the clip that was playing; one-shots go on.
  void setClip(ChannelId ch, const AudioClip* clip);
  void setVolume(ChannelId ch, float v);  // clamped to 0..1
  void setPitch(ChannelId ch, float p);   // clamped to 0..kMaxPitch
  // Turning looping off lets the running pass finish.
  void setLoop(ChannelId ch, bool on);
  void setMute(ChannelId ch, bool on);

  // Starts the channel's clip from the beginning (restarts it when it plays already).
  void play(ChannelId ch);
  // Stops the clip and every one-shot of the channel.
  void stop(ChannelId ch);
  // Plays `clip` once over whatever the channel plays, at the channel's volume x scale.
  void playOneShot(ChannelId ch, const AudioClip& clip, float volumeScale);
  // The clip or any one-shot still sounds.
  bool isPlaying(ChannelId ch) const;
  // Seconds into the channel's own clip; 0 when it does not play.
  double time(ChannelId ch) const;

  // Global volume over every channel (0 silences everything), and a mute on top of it.
  void setListenerVolume(float v);
  float listenerVolume() const { return listenerVolume_; }
  void setMuted(bool on);
  bool muted() const { return muted_; }

  // Advances every voice by `dt` seconds of real time (x its pitch), ends finished ones and
  // passes volume and pitch changes on to the backend. Once per frame.
  void update(double dt);
  void stopAll();

  std::vector<VoiceInfo> voices() const;
  size_t channelCount() const { return channels_.size(); }

 protected:
  struct Voice {
    ChannelId channel = 0;
    const AudioClip* clip = nullptr;
    bool oneShot = false;
    float scale = 1;
    double time = 0;
    std::uint64_t serial = 0;  // start order
    // Backend bookkeeping.
    std::uint32_t handle = 0;
    float sentGain = -1, sentPitch = -1;
    bool sentLoop = false;
  };
  // Backend hooks. start gets the voice with its first gain, pitch and loop already set
  // in the sent* fields; change is called when any of them moved since.
  virtual void startVoice(Voice&) {}
  virtual void changeVoice(Voice&) {}
  virtual void endVoice(Voice&) {}

 private:
  struct Channel {
    ChannelId id = 0;
    const AudioClip* clip = nullptr;
    float volume = 1, pitch = 1;
    bool loop = false, mute = false;
  };
  Channel* channel(ChannelId ch);
  const Channel* channel(ChannelId ch) const;
  float gainOf(const Voice& v) const;
  float pitchOf(const Voice& v) const;
  bool loops(const Voice& v) const;
  void begin(Voice v);
  void endWhere(bool (*match)(const Voice&, ChannelId), ChannelId ch);
  void endVoiceAt(size_t i);
  void pushChanges();

  ClipLibrary clips_;
  std::vector<Channel> channels_;
  std::vector<Voice> voices_;
  ChannelId nextChannel_ = 1;
  std::uint64_t nextSerial_ = 1;
  float listenerVolume_ = 1;
  bool muted_ = false;
};

// The state without a device: tests, the headless runner, desktops without sound.
class HeadlessAudio final : public AudioDevice {
 public:
  using AudioDevice::AudioDevice;
  const char* backendName() const override { return "headless"; }
};

}  // namespace tg
