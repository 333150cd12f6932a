#include "engine/audio/open_audio.h"

#include <stdexcept>

#include "engine/audio/clip_cache.h"
#include "engine/audio/openal_audio.h"
#include "engine/audio/synth.h"
#include "engine/content/content_error.h"

namespace tg {

std::unique_ptr<AudioDevice> openAudio(bool headless, const std::filesystem::path& contentDir,
                                       std::string* notice) {
  const std::filesystem::path dir = contentDir / "audio";
  // Headless runs keep only lengths and never make the sound itself.
  if (headless) return std::make_unique<HeadlessAudio>(loadClipLibrary(dir));
  std::string why;
  if (auto session = AlSession::open(&why)) {
    try {
      return std::make_unique<OpenAlAudio>(std::move(session), loadClipLibrary(dir, defaultClipCacheDir()));
    } catch (const std::runtime_error& e) {
      // Content errors are runtime errors too, and must not be hidden as "no sound".
      if (dynamic_cast<const ContentError*>(&e)) throw;
      why = e.what();
    }
  }
  if (notice) *notice = "twistgrip: no sound (" + why + "); running silent";
  return std::make_unique<HeadlessAudio>(loadClipLibrary(dir));
}

}  // namespace tg
