#pragma once
// Plays the device's voices through OpenAL: one AL buffer per clip, one AL source per voice.
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace tg {

// An open OpenAL device and context; null from open() when there is no sound device.
class AlSession {
 public:
  static std::unique_ptr<AlSession> open(std::string* why);
  ~AlSession();
  AlSession(const AlSession&) = delete;
  AlSession& operator=(const AlSession&) = delete;
  const std::string& deviceName() const { return name_; }

 private:
  AlSession() = default;
  void* device_ = nullptr;
  void* context_ = nullptr;
  std::string name_;
};

class OpenAlAudio final : public AudioDevice {
 public:
  // Clips are uploaded when they first play.
  OpenAlAudio(std::unique_ptr<AlSession> session, ClipLibrary clips);
  ~OpenAlAudio() override;
  const char* backendName() const override { return "openal"; }
  // AL sources in the playing state: should match voices() (diagnostics and tests).
  size_t hardwareVoicesPlaying() const;

 protected:
  void startVoice(Voice& v) override;
  void changeVoice(Voice& v) override;
  void endVoice(Voice& v) override;

 private:
  struct Tables;
  unsigned bufferFor(const AudioClip& c);
  std::unique_ptr<AlSession> session_;
  std::unique_ptr<Tables> tables_;
};

}  // namespace tg
