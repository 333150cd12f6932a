/*
 * Keeps the mixing state in two lists, channels and the voices sounding on them, and reports to
 * the backend through the start, change and end hooks. Voices enter through begin and leave
 * through endVoiceAt. The volume, pitch, loop and mute setters only store a value; update advances
 * the voices and then sends the backend what differs from the values it last got.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <cmath>

namespace tg {

AudioDevice::AudioDevice(ClipLibrary clips) : clips_(std::move(clips)) {}

// Backends stop their voices in their own destructors; here only the state goes.
AudioDevice::~AudioDevice() = default;

AudioDevice::Channel* AudioDevice::channel(ChannelId ch) {
  for (Channel& c : channels_)
    if (c.id == ch) return &c;
  return nullptr;
}

const AudioDevice::Channel* AudioDevice::channel(ChannelId ch) const {
  for (const Channel& c : channels_)
    if (c.id == ch) return &c;
  return nullptr;
}

ChannelId AudioDevice::openChannel() {
  Channel c;
  // Ids are not handed out again after a close, short of the counter wrapping, so a stale id finds
  // no channel and calls with it do nothing.
  c.id = nextChannel_++;
  channels_.push_back(c);
  return c.id;
}

void AudioDevice::closeChannel(ChannelId ch) {
  endWhere([](const Voice& v, ChannelId id) { return v.channel == id; }, ch);
  std::erase_if(channels_, [ch](const Channel& c) { return c.id == ch; });
}

void AudioDevice::setClip(ChannelId ch, const AudioClip* clip) {
  Channel* c = channel(ch);
  // Setting the same clip again must not cut off a voice that is playing it.
  if (!c || c->clip == clip) return;
  endWhere([](const Voice& v, ChannelId id) { return v.channel == id && !v.oneShot; }, ch);
  c->clip = clip;
}

void AudioDevice::setVolume(ChannelId ch, float v) {
  // std::clamp lets NaN through, hence the check first; infinity also ends up as 0, not 1.
  if (Channel* c = channel(ch)) c->volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void AudioDevice::setPitch(ChannelId ch, float p) {
  if (Channel* c = channel(ch)) c->pitch = std::isfinite(p) ? std::clamp(p, 0.0f, kMaxPitch) : 1.0f;
}

void AudioDevice::setLoop(ChannelId ch, bool on) {
  if (Channel* c = channel(ch)) c->loop = on;
}

void AudioDevice::setMute(ChannelId ch, bool on) {
  if (Channel* c = channel(ch)) c->mute = on;
}

void AudioDevice::play(ChannelId ch) {
  Channel* c = channel(ch);
  if (!c) return;
  // Leaves at most one voice per channel that is not a one-shot, which time() relies on.
  endWhere([](const Voice& v, ChannelId id) { return v.channel == id && !v.oneShot; }, ch);
  // A clip without samples has length 0, and a looping voice of it would get NaN from fmod in
  // update.
  if (!c->clip || c->clip->sampleCount() == 0) return;
  Voice v;
  v.channel = ch;
  v.clip = c->clip;
  begin(v);
}

void AudioDevice::stop(ChannelId ch) {
  endWhere([](const Voice& v, ChannelId id) { return v.channel == id; }, ch);
}

void AudioDevice::playOneShot(ChannelId ch, const AudioClip& clip, float volumeScale) {
  if (!channel(ch) || clip.sampleCount() == 0) return;
  size_t shots = 0;
  for (const Voice& v : voices_) shots += v.oneShot ? 1 : 0;
  if (shots >= kMaxOneShots) {
    // New voices go to the back and erasing keeps the order, so the first one-shot is the oldest.
    // The limit counts all channels together, so the one dropped may belong to another channel.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
    endVoiceAt(static_cast<size_t>(oldest - voices_.begin()));
  }
  Voice v;
  v.channel = ch;
  v.clip = &clip;
  v.oneShot = true;
  // The scale has no upper limit here; gainOf clamps the product, so volume 0.5 with scale 3 plays
  // at 1.
  v.scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
  begin(v);
}

bool AudioDevice::isPlaying(ChannelId ch) const {
  return std::any_of(voices_.begin(), voices_.end(), [ch](const Voice& v) { return v.channel == ch; });
}

double AudioDevice::time(ChannelId ch) const {
  for (const Voice& v : voices_)
    if (v.channel == ch && !v.oneShot) return v.time;
  return 0;
}

void AudioDevice::setListenerVolume(float v) {
  listenerVolume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void AudioDevice::setMuted(bool on) { muted_ = on; }

float AudioDevice::gainOf(const Voice& v) const {
  const Channel* c = channel(v.channel);
  // Muting only takes the gain to 0; the voice runs on and is heard further along once unmuted.
  if (!c || c->mute || muted_) return 0;
  return std::clamp(c->volume * v.scale * listenerVolume_, 0.0f, 1.0f);
}

float AudioDevice::pitchOf(const Voice& v) const {
  const Channel* c = channel(v.channel);
  return c ? c->pitch : 1.0f;
}

bool AudioDevice::loops(const Voice& v) const {
  const Channel* c = channel(v.channel);
  // A one-shot ignores the channel's loop flag, or it would not end by itself.
  return !v.oneShot && c && c->loop;
}

// The sent values are filled in before the hook runs, so the next pushChanges does not repeat
// them. The hook gets the stored voice, not the local copy, so a handle it writes is kept.
void AudioDevice::begin(Voice v) {
  v.serial = nextSerial_++;
  v.sentGain = gainOf(v);
  v.sentPitch = pitchOf(v);
  v.sentLoop = loops(v);
  voices_.push_back(v);
  startVoice(voices_.back());
}

void AudioDevice::endVoiceAt(size_t i) {
  // The backend is told while the voice still exists, as the erase destroys its handle.
  endVoice(voices_[i]);
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
}

void AudioDevice::endWhere(bool (*match)(const Voice&, ChannelId), ChannelId ch) {
  // Going backwards, an erase shifts only voices already checked, so none is skipped.
  for (size_t i = voices_.size(); i-- > 0;)
    if (match(voices_[i], ch)) endVoiceAt(i);
}

void AudioDevice::update(double dt) {
  for (size_t i = voices_.size(); i-- > 0;) {
    Voice& v = voices_[i];
    const double length = v.clip->length();
    v.time += dt * static_cast<double>(pitchOf(v));
    // Keeps the overshoot: 2.5 seconds into a 2 second clip becomes 0.5.
    if (loops(v)) v.time = std::fmod(v.time, length);
    // Within half a sample of the end is the end (sums of frame times drift a little).
    else if (v.time >= length - 0.5 / v.clip->sampleRate) endVoiceAt(i);
  }
  pushChanges();
}

void AudioDevice::pushChanges() {
  for (Voice& v : voices_) {
    float g = gainOf(v), p = pitchOf(v);
    bool l = loops(v);
    // Exact comparison is enough, since unchanged inputs give the same floats again.
    if (g == v.sentGain && p == v.sentPitch && l == v.sentLoop) continue;
    v.sentGain = g;
    v.sentPitch = p;
    v.sentLoop = l;
    changeVoice(v);
  }
}

// Channels stay open and keep their settings, so they can play again.
void AudioDevice::stopAll() {
  while (!voices_.empty()) endVoiceAt(voices_.size() - 1);
}

std::vector<VoiceInfo> AudioDevice::voices() const {
  std::vector<VoiceInfo> out;
  for (const Voice& v : voices_)
    out.push_back({v.channel, v.clip->name, v.oneShot, loops(v), gainOf(v), pitchOf(v), v.time});
  return out;
}

}  // namespace tg
