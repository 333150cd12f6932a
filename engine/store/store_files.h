#pragma once

// File moves behind save recovery. Every failure throws StoreError naming the file.

#include <ctime>
#include <filesystem>
#include <string>

namespace tg::storefiles {

// SQLite's companion files, which belong with the main file wherever it goes.
inline constexpr const char* kSidecarSuffixes[] = {"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix);

void ensureParentDirectory(const std::filesystem::path& file);

// Throws naming the first of the file, its companions or its folder that the game
// could not write, before SQLite gets a chance to open it read-only.
void requireWritable(const std::filesystem::path& file);

// "20240501T093000" in UTC.
std::string compactUtc(std::time_t when);

// "2024-05-01 09:30:00 UTC" from the file's modification time.
std::string modifiedUtcText(const std::filesystem::path& file);

// Renames `file` (and its SQLite companions) to "<file>.corrupt-<UTC stamp>", adding
// "-2", "-3", ... when that name is taken. Returns the new name. Nothing is deleted.
// Companions are moved even when the main file itself is gone.
std::filesystem::path moveAside(const std::filesystem::path& file, std::time_t now);

// fsync of the file, then rename over `target`, then fsync of the folder, so after a
// crash `target` is either the old file or the whole new one. `temporary` is removed
// when this fails.
void publish(const std::filesystem::path& temporary, const std::filesystem::path& target);

// Copies `from` over `to` through "<to>.tmp" and publish().
void copyOver(const std::filesystem::path& from, const std::filesystem::path& to);

// "<target>.tmp", where copies and backups to `target` are built.
std::filesystem::path temporaryFor(const std::filesystem::path& target);

// Removes what a copy or backup to `target` killed half way left behind.
void removeLeftovers(const std::filesystem::path& target);

}  // namespace tg::storefiles
