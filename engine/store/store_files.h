#pragma once

// File moves behind save recovery. Every failure throws StoreError naming the file.

#include <ctime>
#include <filesystem>
#include <string>

namespace tg::storefiles {

// SQLite's companion files, which belong with the main file wherever it goes.
inline constexpr const char* kSidecarSuffixes[] = {"-wal", "-shm", "-journal"};

void ensureParentDirectory(const std::filesystem::path& file);

// "20240501T093000" in UTC.
std::string compactUtc(std::time_t when);

// "2024-05-01 09:30:00 UTC" from the file's modification time.
std::string modifiedUtcText(const std::filesystem::path& file);

// Renames `file` (and its SQLite companions) to "<file>.corrupt-<UTC stamp>", adding
// "-2", "-3", ... when that name is taken. Returns the new name. Nothing is deleted.
std::filesystem::path moveAside(const std::filesystem::path& file, std::time_t now);

// Copies `from` over `to` through a temporary file, so `to` is never half written.
void copyOver(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tg::storefiles
