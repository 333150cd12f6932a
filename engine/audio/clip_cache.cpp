/*
 * Stores synthesised samples on disk and finds them again by a hash of what made them. A caller
 * builds a key, tries the reader with it and, on a miss, hands the same key and the new samples to
 * the writer. Both work out the file's path from the key and compare or fill the same header.
 * Failures stay quiet: the reader returns nothing and the writer just returns, so the caller can
 * go on with samples it makes itself.
 */
#include "engine/audio/clip_cache.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace tg {
namespace fs = std::filesystem;

namespace {

// Bump when the synthesiser's output changes for the same parameters.
constexpr std::uint32_t kSynthVersion = 1;
constexpr char kMagic[8] = {'T', 'G', 'P', 'C', 'M', '0', '0', '1'};

// Passing one call's result as h to the next chains them, so several pieces hash as one run of
// bytes.
std::uint64_t fnv1a(const void* data, size_t n, std::uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Goes to disk as raw bytes, 8+8+8+8+4+4 = 40, so field order and sizes are the file format. The
// pad field fills the tail, which would otherwise be unset padding.
struct Header {
  char magic[8];
  std::uint64_t hash;
  std::uint64_t count;
  std::uint64_t checksum;
  std::int32_t sampleRate;
  std::uint32_t pad;
};

std::uint64_t checksumOf(const std::vector<std::int16_t>& pcm) {
  return fnv1a(pcm.data(), pcm.size() * sizeof(std::int16_t));
}

}  // namespace

fs::path defaultClipCacheDir() {
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return fs::path(x) / "twistgrip" / "clips";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "twistgrip" / "clips";
  return {};
}

ClipCacheKey clipCacheKey(const std::string& name, const std::string& params, int sampleRate, size_t sampleCount) {
  std::uint64_t h = fnv1a(params.data(), params.size());
  h = fnv1a(name.data(), name.size(), h);
  h = fnv1a(&sampleRate, sizeof sampleRate, h);
  h = fnv1a(&kSynthVersion, sizeof kSynthVersion, h);
  return {name, h, sampleRate, sampleCount};
}

fs::path clipCacheFile(const fs::path& dir, const ClipCacheKey& key) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key.hash));
  // The name is the clip's content name; keep only what is safe in a file name.
  std::string safe;
  // "idle/1" and "idle 1" both become "idle_1", but the untouched name is part of the hash, so
  // their files still differ.
  for (char c : key.name) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
  return dir / (safe + "-" + hex + ".pcm");
}

std::optional<std::vector<std::int16_t>> readCachedPcm(const fs::path& dir, const ClipCacheKey& key) {
  if (dir.empty()) return std::nullopt;
  std::ifstream in(clipCacheFile(dir, key), std::ios::binary);
  if (!in) return std::nullopt;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
  // The count must equal the key's before the vector is sized, so a damaged header cannot ask for
  // a huge allocation.
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.hash != key.hash || h.sampleRate != key.sampleRate ||
      h.count != key.sampleCount)
    return std::nullopt;
  std::vector<std::int16_t> pcm(key.sampleCount);
  auto bytes = static_cast<std::streamsize>(pcm.size() * sizeof(std::int16_t));
  if (!in.read(reinterpret_cast<char*>(pcm.data()), bytes)) return std::nullopt;
  if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;  // longer than it says
  if (checksumOf(pcm) != h.checksum) return std::nullopt;
  return pcm;
}

void writeCachedPcm(const fs::path& dir, const ClipCacheKey& key, const std::vector<std::int16_t>& pcm) {
  if (dir.empty()) return;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.hash = key.hash;
  h.count = pcm.size();
  h.checksum = checksumOf(pcm);
  h.sampleRate = key.sampleRate;
  // Written beside and renamed, so a reader never sees half a file.
  fs::path file = clipCacheFile(dir, key);
  fs::path temp = file;
  // The process id keeps two running programs from writing into one temporary file.
  temp += ".tmp" + std::to_string(getpid());
  {
    // The inner block closes the stream, and so flushes it, before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * sizeof(std::int16_t)));
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) fs::remove(temp, ec);
}

}  // namespace tg
