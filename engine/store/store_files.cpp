#include "engine/store/store_files.h"

#include <sys/stat.h>

#include <system_error>

#include "engine/store/store_error.h"

namespace tg::storefiles {
namespace {

std::tm utcParts(std::time_t when) {
  std::tm parts{};
  gmtime_r(&when, &parts);
  return parts;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
  return std::filesystem::path(file.string() + suffix);
}

bool nameTaken(const std::filesystem::path& candidate) {
  std::error_code ignored;
  if (std::filesystem::exists(candidate, ignored)) return true;
  for (const char* suffix : kSidecarSuffixes) {
    if (std::filesystem::exists(withSuffix(candidate, suffix), ignored)) return true;
  }
  return false;
}

void renameOrThrow(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (error) {
    throw StoreError("cannot move " + from.string() + " to " + to.string() + ": " + error.message());
  }
}

}  // namespace

void ensureParentDirectory(const std::filesystem::path& file) {
  const auto parent = file.parent_path();
  if (parent.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(parent, error);
  if (error) {
    throw StoreError("cannot create the folder " + parent.string() + " for saved state " +
                     file.string() + ": " + error.message());
  }
}

std::string compactUtc(std::time_t when) {
  const std::tm parts = utcParts(when);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &parts));
}

std::string modifiedUtcText(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return "an unknown time";
  const std::tm parts = utcParts(info.st_mtime);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts));
}

std::filesystem::path moveAside(const std::filesystem::path& file, std::time_t now) {
  const std::string base = file.string() + ".corrupt-" + compactUtc(now);
  std::filesystem::path target = base;
  for (int counter = 2; nameTaken(target); ++counter) {
    target = base + "-" + std::to_string(counter);
  }
  renameOrThrow(file, target);
  for (const char* suffix : kSidecarSuffixes) {
    const auto sidecar = withSuffix(file, suffix);
    std::error_code ignored;
    if (std::filesystem::exists(sidecar, ignored)) renameOrThrow(sidecar, withSuffix(target, suffix));
  }
  return target;
}

void copyOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  const auto temporary = withSuffix(to, ".tmp");
  std::error_code error;
  std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::overwrite_existing,
                             error);
  if (error) {
    throw StoreError("cannot copy " + from.string() + " to " + temporary.string() + ": " +
                     error.message());
  }
  renameOrThrow(temporary, to);
}

}  // namespace tg::storefiles
