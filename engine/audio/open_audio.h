#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace tg {

// Synthesises the clips of contentDir/audio and opens a device for them. Headless, or when
// OpenAL has no device, it is a HeadlessAudio (same state, no sound) and `notice` gets one
// line saying why there is no sound. Bad audio content throws ContentError.
std::unique_ptr<AudioDevice> openAudio(bool headless, const std::filesystem::path& contentDir,
                                       std::string* notice);

}  // namespace tg
