/*
 * Moves, copies and replaces files so that an interrupted replacement leaves either the old file
 * or the whole new one under the real name. New content is built in a .tmp file next to its
 * target, flushed and renamed over it, and the folder is flushed last. A file set aside is renamed
 * together with its SQLite companions under one free name. Errors while cleaning up temporaries
 * are ignored.
 */
#include "engine/store/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/store/store_error.h"

namespace tg::storefiles {
namespace {

namespace fs = std::filesystem;

std::tm utcParts(std::time_t when) {
  std::tm parts{};
  gmtime_r(&when, &parts);
  return parts;
}

// Does not follow links, so a dangling link counts as present; rename acts on the link itself too.
// A lookup that fails counts as absent.
bool present(const fs::path& file) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(file, ignored));
}

// Companion names are tested as well, because a rename silently replaces whatever file already has
// the name.
bool nameTaken(const fs::path& candidate) {
  if (present(candidate)) return true;
  for (const char* suffix : kSidecarSuffixes) {
    if (present(withSuffix(candidate, suffix))) return true;
  }
  return false;
}

void renameOrThrow(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) {
    throw StoreError("cannot move " + from.string() + " to " + to.string() + ": " + error.message());
  }
}

[[noreturn]] void failErrno(const std::string& what, const fs::path& file, int code) {
  throw StoreError(what + " " + file.string() + ": " + std::strerror(code));
}

// A file descriptor closed on every path out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Close errors matter on the written file: they can be the first sign of a full disk.
  int close() {
    const int rc = ::close(fd_);
    // Keeps the destructor from closing the number again after another open may have reused it.
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

void syncPath(const fs::path& path, int flags) {
  Fd fd(::open(path.c_str(), flags | O_CLOEXEC));
  if (fd.get() < 0) failErrno("cannot open", path, errno);
  if (::fsync(fd.get()) != 0) failErrno("cannot flush", path, errno);
}

// A rename is recorded in the folder, so without this flush a power cut could undo it. A bare name
// like save.db has no parent and means the current folder.
void syncFolderOf(const fs::path& file) {
  const fs::path parent = file.parent_path();
  syncPath(parent.empty() ? fs::path(".") : parent, O_RDONLY | O_DIRECTORY);
}

// write may take less than it was given: if 40960 of 65536 bytes go out, the loop sends the other
// 24576. A result of 0 sets no errno, so it is reported as a full disk.
void writeAll(int fd, const char* data, std::size_t size, const fs::path& file) {
  while (size > 0) {
    const ssize_t wrote = ::write(fd, data, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) failErrno("cannot write", file, wrote < 0 ? errno : ENOSPC);
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
}

void copyBytes(const fs::path& from, const fs::path& to) {
  Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) failErrno("cannot read", from, errno);
  Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (out.get() < 0) failErrno("cannot create", to, errno);
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failErrno("cannot read", from, errno);
    if (got == 0) break;
    writeAll(out.get(), buffer, static_cast<std::size_t>(got), to);
  }
  if (::fsync(out.get()) != 0) failErrno("cannot flush", to, errno);
  if (out.close() != 0) failErrno("cannot write", to, errno);
}

}  // namespace

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
  return fs::path(file.string() + suffix);
}

void ensureParentDirectory(const fs::path& file) {
  const auto parent = file.parent_path();
  if (parent.empty()) return;
  std::error_code error;
  fs::create_directories(parent, error);
  if (error) {
    throw StoreError("cannot create the folder " + parent.string() + " for saved state " +
                     file.string() + ": " + error.message());
  }
}

// Names that do not exist yet pass, since a writable folder lets SQLite create them; that is why
// the folder is checked too.
void requireWritable(const fs::path& file) {
  auto check = [&](const fs::path& path, const char* what) {
    if (present(path) && ::access(path.c_str(), W_OK) != 0) {
      throw StoreError(std::string(what) + " " + path.string() + " is read-only (" +
                       std::strerror(errno) + "); the game cannot save there");
    }
  };
  check(file, "the saved state");
  for (const char* suffix : kSidecarSuffixes) check(withSuffix(file, suffix), "the file");
  const fs::path parent = file.parent_path();
  check(parent.empty() ? fs::path(".") : parent, "the folder");
}

std::string compactUtc(std::time_t when) {
  const std::tm parts = utcParts(when);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &parts));
}

std::string modifiedUtcText(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return "an unknown time";
  const std::tm parts = utcParts(info.st_mtime);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts));
}

// One free name is chosen for the whole group, so companions stay paired with their main file:
// save.db-wal becomes save.db.corrupt-20240501T093000-2-wal if the plain stamp is taken.
fs::path moveAside(const fs::path& file, std::time_t now) {
  const std::string base = file.string() + ".corrupt-" + compactUtc(now);
  fs::path target = base;
  for (int counter = 2; nameTaken(target); ++counter) {
    target = base + "-" + std::to_string(counter);
  }
  if (present(file)) renameOrThrow(file, target);
  for (const char* suffix : kSidecarSuffixes) {
    const auto sidecar = withSuffix(file, suffix);
    if (present(sidecar)) renameOrThrow(sidecar, withSuffix(target, suffix));
  }
  return target;
}

void publish(const fs::path& temporary, const fs::path& target) {
  try {
    // Flushed before the rename, or a power cut could leave the target name on a file whose
    // content never reached the disk.
    syncPath(temporary, O_RDONLY);
    renameOrThrow(temporary, target);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
  // By now the temporary has become the target, so there is nothing to remove if this throws.
  syncFolderOf(target);
}

void copyOver(const fs::path& from, const fs::path& to) {
  const auto temporary = temporaryFor(to);
  try {
    copyBytes(from, temporary);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
  publish(temporary, to);
}

// Sits in the target's own folder because rename works only within one file system; the fixed name
// lets a later run find leftovers.
fs::path temporaryFor(const fs::path& target) { return withSuffix(target, ".tmp"); }

void removeLeftovers(const fs::path& target) {
  const auto temporary = temporaryFor(target);
  std::error_code ignored;
  fs::remove(temporary, ignored);
  for (const char* suffix : kSidecarSuffixes) fs::remove(withSuffix(temporary, suffix), ignored);
}

}  // namespace tg::storefiles
