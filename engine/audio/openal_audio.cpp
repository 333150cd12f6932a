/*
 * Plays voices through OpenAL with a buffer table filled on demand and a pool of reusable sources.
 * Starting a voice finds or uploads its clip's buffer, takes an idle source or generates one, and
 * puts the source's id in the voice's handle. Later changes and the end of the voice act on that
 * handle, and a zero handle means a silent voice they skip. The AL calls need the session's
 * context to be current, so the device owns the session.
 */
#include "engine/audio/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace tg {

std::unique_ptr<AlSession> AlSession::open(std::string* why) {
  ALCdevice* dev = alcOpenDevice(nullptr);
  if (!dev) {
    if (why) *why = "OpenAL found no sound device";
    return nullptr;
  }
  ALCcontext* ctx = alcCreateContext(dev, nullptr);
  if (!ctx || !alcMakeContextCurrent(ctx)) {
    if (ctx) alcDestroyContext(ctx);
    alcCloseDevice(dev);
    if (why) *why = "OpenAL could not create a context";
    return nullptr;
  }
  // The constructor is private, which rules out make_unique.
  std::unique_ptr<AlSession> s(new AlSession);
  s->device_ = dev;
  s->context_ = ctx;
  const ALCchar* name = alcGetString(dev, ALC_DEVICE_SPECIFIER);
  s->name_ = name ? name : "";
  return s;
}

// The context must stop being current before it is destroyed, and be gone before its device
// closes.
AlSession::~AlSession() {
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
  if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Buffers are keyed by the clip's address, so clips must not move while the device lives. The full
// list holds sources in use as well as idle ones.
struct OpenAlAudio::Tables {
  std::map<const AudioClip*, ALuint> buffers;
  std::vector<ALuint> idle;  // sources ready for reuse
  std::vector<ALuint> all;
};

OpenAlAudio::OpenAlAudio(std::unique_ptr<AlSession> session, ClipLibrary clips)
    : AudioDevice(std::move(clips)), session_(std::move(session)), tables_(std::make_unique<Tables>()) {}

// A clip's buffer is made the first time it plays: its PCM may not exist before. 0: none.
unsigned OpenAlAudio::bufferFor(const AudioClip& c) {
  if (auto it = tables_->buffers.find(&c); it != tables_->buffers.end()) return it->second;
  const std::vector<std::int16_t>& pcm = c.pcm();
  // Clears any older error, so the check below reports on this upload alone.
  alGetError();
  ALuint b = 0;
  alGenBuffers(1, &b);
  alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               c.sampleRate);
  // Refused data (out of memory) leaves the clip silent, as a voice without a source is.
  if (alGetError() != AL_NO_ERROR) {
    if (b) alDeleteBuffers(1, &b);
    b = 0;
  }
  // A failed upload is stored as 0 too, so the clip is not tried again on every play.
  tables_->buffers[&c] = b;
  return b;
}

OpenAlAudio::~OpenAlAudio() {
  stopAll();
  // Sources go first, because AL refuses to delete a buffer still attached to one. The session
  // closes after this body, when the members are destroyed.
  if (!tables_->all.empty()) alDeleteSources(static_cast<ALsizei>(tables_->all.size()), tables_->all.data());
  for (auto& [clip, buf] : tables_->buffers) alDeleteBuffers(1, &buf);
}

size_t OpenAlAudio::hardwareVoicesPlaying() const {
  size_t n = 0;
  for (ALuint src : tables_->all) {
    ALint state = 0;
    alGetSourcei(src, AL_SOURCE_STATE, &state);
    n += state == AL_PLAYING ? 1 : 0;
  }
  return n;
}

static void applyParams(ALuint src, float gain, float pitch, bool loop) {
  alSourcef(src, AL_GAIN, gain);
  // AL wants a positive pitch; a frozen voice is inaudible either way.
  alSourcef(src, AL_PITCH, std::max(pitch, 0.001f));
  alSourcei(src, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudio::startVoice(Voice& v) {
  ALuint buffer = bufferFor(*v.clip);
  if (!buffer) return;
  ALuint src = 0;
  if (!tables_->idle.empty()) {
    src = tables_->idle.back();
    tables_->idle.pop_back();
  } else {
    alGetError();
    alGenSources(1, &src);
    // Out of hardware sources: the voice keeps its state and stays silent.
    if (alGetError() != AL_NO_ERROR) return;
    tables_->all.push_back(src);
    // Fixed at the listener's own position, so distance and direction have no effect. The setting
    // survives reuse, so new sources alone need it.
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(src, AL_POSITION, 0, 0, 0);
  }
  alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
  applyParams(src, v.sentGain, v.sentPitch, v.sentLoop);
  alSourcePlay(src);
  v.handle = src;
}

void OpenAlAudio::changeVoice(Voice& v) {
  if (v.handle) applyParams(v.handle, v.sentGain, v.sentPitch, v.sentLoop);
}

void OpenAlAudio::endVoice(Voice& v) {
  if (!v.handle) return;
  alSourceStop(v.handle);
  // Detaching needs a stopped source, hence the order.
  alSourcei(v.handle, AL_BUFFER, 0);
  tables_->idle.push_back(v.handle);
  v.handle = 0;
}

}  // namespace tg
