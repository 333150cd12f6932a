#include "engine/store/store_recovery.h"

#include <ctime>
#include <system_error>

#include "engine/store/store_error.h"
#include "engine/store/store_files.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

bool fileExists(const fs::path& file) {
  std::error_code ignored;
  return fs::exists(file, ignored);
}

// An empty file next to a backup means its content was lost (SQLite itself would
// take it as a fresh database and the next backup would overwrite the good one).
bool lostItsContent(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  return !error && size == 0 && fileExists(backupPathFor(file));
}

std::unique_ptr<StoreDatabase> openSoundFile(const fs::path& file) {
  if (lostItsContent(file)) return nullptr;
  return StoreDatabase::openIfSound(file);
}

struct Restore {
  bool restored = false;
  std::string backupTime;
  fs::path damagedBackup;  // set when the backup failed its own check
};

Restore restoreBackup(const fs::path& file, std::time_t now) {
  Restore result;
  const auto backup = backupPathFor(file);
  if (!fileExists(backup)) return result;
  if (sqlite::checkFileIntegrity(backup.string()) == sqlite::Integrity::Damaged) {
    result.damagedBackup = storefiles::moveAside(backup, now);
    return result;
  }
  result.backupTime = storefiles::modifiedUtcText(backup);
  storefiles::copyOver(backup, file);
  result.restored = true;
  return result;
}

std::string describe(const fs::path& file, const fs::path& aside, const Restore& restore) {
  std::string line = "Saved progress at " + file.string() + " was damaged; it was moved to " +
                     aside.string();
  if (restore.restored) return line + " and the backup from " + restore.backupTime + " was restored.";
  if (!restore.damagedBackup.empty()) {
    return line + "; its backup was damaged too (moved to " + restore.damagedBackup.string() +
           "), so progress starts from the beginning.";
  }
  return line + " and no backup was found, so progress starts from the beginning.";
}

}  // namespace

fs::path backupPathFor(const fs::path& file) { return fs::path(file.string() + ".bak"); }

std::unique_ptr<StoreDatabase> openWithRecovery(const fs::path& file, std::string* notice) {
  if (notice) notice->clear();
  storefiles::ensureParentDirectory(file);
  if (auto db = openSoundFile(file)) {
    db->backupTo(backupPathFor(file));
    return db;
  }
  const std::time_t now = std::time(nullptr);
  const auto aside = storefiles::moveAside(file, now);
  const Restore restore = restoreBackup(file, now);
  auto db = StoreDatabase::openIfSound(file);
  if (!db) throw StoreError("saved state " + file.string() + " is still damaged after recovery");
  if (notice) *notice = describe(file, aside, restore);
  return db;
}

}  // namespace tg
