#pragma once
// A sound source on an object: its own clip (often looping) plus one-shots on top. With no
// device in the context it keeps its settings and plays nothing.
#include <string_view>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_ref.h"
#include "engine/content/reflect_fwd.h"

namespace tg {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const ClipRef& clip() const { return clip_; }
  // An unknown name leaves the source without a clip.
  void setClip(const ClipRef& c);
  float volume() const { return volume_; }
  void setVolume(float v);  // 0..1
  float pitch() const { return pitch_; }
  void setPitch(float p);   // 0..3
  bool loop() const { return loop_; }
  void setLoop(bool on);
  bool mute() const { return mute_; }
  void setMute(bool on);
  // Starts the clip whenever the source becomes enabled in an active object.
  bool playOnAwake = true;

  // Restarts the clip. Ignored while the source is disabled or its object inactive.
  void play();
  // Stops the clip and the one-shots.
  void stop();
  // Plays a clip once over whatever plays, at volume x volumeScale; an unknown name is ignored.
  void playOneShot(std::string_view clip, float volumeScale = 1);
  void playOneShotOp(const std::string& clip) { playOneShot(clip, 1); }
  // The clip or a one-shot still sounds.
  bool isPlaying() const;
  // Seconds into the clip.
  double time() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  static void reflect(TypeBuilder<AudioSource>& t);

 private:
  AudioDevice* device() const;
  // Opens the channel on first use and hands it every setting.
  ChannelId channel();
  void release();

  ClipRef clip_;
  float volume_ = 1, pitch_ = 1;
  bool loop_ = false, mute_ = false;
  AudioDevice* device_ = nullptr;  // the device the channel lives on
  ChannelId channel_ = 0;
};

}  // namespace tg
