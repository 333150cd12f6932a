/*
 * Holds the sound settings of one component and mirrors them to a device channel that is opened
 * when something is first played. Setters store the value and forward it only once the channel
 * exists; earlier settings are handed over when it opens. Disabling stops the sound but keeps the
 * channel, and destruction gives it back.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/object.h"

namespace tg {

AudioSource::~AudioSource() { release(); }

AudioDevice* AudioSource::device() const { return ctx().audio; }

ChannelId AudioSource::channel() {
  if (channel_) return channel_;
  AudioDevice* d = device();
  if (!d) return 0;
  // Remembered so that later calls and the close go to the device that issued the id, whatever the
  // context holds by then.
  device_ = d;
  channel_ = d->openChannel();
  d->setClip(channel_, d->clips().find(clip_.name));
  d->setVolume(channel_, volume_);
  d->setPitch(channel_, pitch_);
  d->setLoop(channel_, loop_);
  d->setMute(channel_, mute_);
  return channel_;
}

// Runs from both onDestroy and the destructor; zeroing the id makes the second call do nothing.
void AudioSource::release() {
  if (channel_ && device_) device_->closeChannel(channel_);
  channel_ = 0;
  device_ = nullptr;
}

void AudioSource::setClip(const ClipRef& c) {
  AudioDevice* d = device();
  const AudioClip* found = d ? d->clips().find(c.name) : nullptr;
  // With a device, an unknown name leaves the clip empty. Without one the name cannot be checked
  // and is kept, to be looked up when a channel opens.
  clip_ = d && !found ? ClipRef{} : c;
  if (channel_) device_->setClip(channel_, found);
}

void AudioSource::setVolume(float v) {
  // Clamped as the device does it, so the getter agrees with what is played.
  volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  if (channel_) device_->setVolume(channel_, volume_);
}

void AudioSource::setPitch(float p) {
  pitch_ = std::isfinite(p) ? std::clamp(p, 0.0f, AudioDevice::kMaxPitch) : 1.0f;
  if (channel_) device_->setPitch(channel_, pitch_);
}

void AudioSource::setLoop(bool on) {
  loop_ = on;
  if (channel_) device_->setLoop(channel_, on);
}

void AudioSource::setMute(bool on) {
  mute_ = on;
  if (channel_) device_->setMute(channel_, on);
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  if (ChannelId ch = channel()) device_->play(ch);
}

void AudioSource::stop() {
  // Without a channel nothing can be playing, so none is opened just to stop it.
  if (channel_) device_->stop(channel_);
}

void AudioSource::playOneShot(std::string_view clip, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  ChannelId ch = channel();
  if (!ch) return;
  // An unknown name plays nothing and raises no error.
  if (const AudioClip* c = device_->clips().find(clip)) device_->playOneShot(ch, *c, volumeScale);
}

bool AudioSource::isPlaying() const { return channel_ && device_->isPlaying(channel_); }

double AudioSource::time() const { return channel_ ? device_->time(channel_) : 0.0; }

void AudioSource::onEnable() {
  // Applies at every enable, not just the first, so the clip starts over after a disable.
  if (playOnAwake && !clip_.empty()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { release(); }

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
  t.property<ClipRef>("clip", &AudioSource::clip, &AudioSource::setClip)
      .property<float>("volume", &AudioSource::volume, &AudioSource::setVolume)
      .property<float>("pitch", &AudioSource::pitch, &AudioSource::setPitch)
      .property<bool>("loop", &AudioSource::loop, &AudioSource::setLoop)
      .property<bool>("mute", &AudioSource::mute, &AudioSource::setMute)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .op("play", &AudioSource::play)
      .op("stop", &AudioSource::stop)
      .op("playOneShot", &AudioSource::playOneShotOp);
}

}  // namespace tg
