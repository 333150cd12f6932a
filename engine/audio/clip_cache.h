#pragma once
// Synthesised PCM kept on disk between runs, one file per clip named by a hash of what made it
// (the clip's parameters, the sample rate and the synthesiser's version). A file that does not
// match in every checked respect is ignored and written again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tg {

// $XDG_CACHE_HOME/twistgrip/clips, else ~/.cache/twistgrip/clips; empty when neither is known.
std::filesystem::path defaultClipCacheDir();

struct ClipCacheKey {
  std::string name;
  std::uint64_t hash = 0;  // of the parameters, sample rate and synthesiser version
  int sampleRate = 0;
  size_t sampleCount = 0;
};

ClipCacheKey clipCacheKey(const std::string& name, const std::string& params, int sampleRate, size_t sampleCount);
std::filesystem::path clipCacheFile(const std::filesystem::path& dir, const ClipCacheKey& key);
// The cached PCM, or nothing when the file is absent, short, long, from other parameters or
// damaged (its checksum differs).
std::optional<std::vector<std::int16_t>> readCachedPcm(const std::filesystem::path& dir, const ClipCacheKey& key);
// Best effort: a cache that cannot be written only costs the next start its time.
void writeCachedPcm(const std::filesystem::path& dir, const ClipCacheKey& key, const std::vector<std::int16_t>& pcm);

}  // namespace tg
