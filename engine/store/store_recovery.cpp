/*
 * Opens the save file and repairs it from its backup when it is missing, emptied or damaged. A
 * sound file is opened and copied to the backup before the caller can change it. Otherwise the bad
 * file is moved aside, a sound backup is copied into its place and the result is opened; with no
 * usable backup that open creates an empty store. The notice is written only once this has
 * succeeded.
 */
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

// Tells describe whether moveAside really moved something, since it returns a name even when there
// was nothing to move.
bool anyExists(const fs::path& file) {
  if (fileExists(file)) return true;
  for (const char* suffix : storefiles::kSidecarSuffixes) {
    if (fileExists(storefiles::withSuffix(file, suffix))) return true;
  }
  return false;
}

// An empty file next to a backup means its content was lost (SQLite itself would
// take it as a fresh database and the next backup would overwrite the good one).
bool lostItsContent(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  // Without a backup there is nothing to restore, so an empty file is opened as a new store.
  return !error && size == 0 && fileExists(backupPathFor(file));
}

bool hasNoKeys(const fs::path& file) {
  const auto db = sqlite::open(file.string(), false);
  sqlite3_stmt* raw = nullptr;
  // A backup taken before the table existed has no table at all.
  if (sqlite3_prepare_v2(db.get(), "SELECT 1 FROM kv LIMIT 1", -1, &raw, nullptr) != SQLITE_OK) {
    return true;
  }
  const sqlite::Statement rows(raw);
  return sqlite3_step(rows.get()) != SQLITE_ROW;
}

// Changes only the wording of the notice; the recovery steps are the same. An emptied file counts
// as Damaged.
enum class Loss { Missing, Damaged };

struct Restore {
  bool restored = false;
  bool empty = false;
  std::string backupTime;
  fs::path damagedBackup;  // set when the backup failed its own check
};

Restore restoreBackup(const fs::path& file, std::time_t now) {
  Restore result;
  const auto backup = backupPathFor(file);
  if (!fileExists(backup)) return result;
  if (sqlite::checkFileIntegrity(backup.string()) == sqlite::Integrity::Damaged) {
    // Moved out of the way because the next sound open would write a new backup over it.
    result.damagedBackup = storefiles::moveAside(backup, now);
    return result;
  }
  result.backupTime = storefiles::modifiedUtcText(backup);
  result.empty = hasNoKeys(backup);
  storefiles::copyOver(backup, file);
  result.restored = true;
  return result;
}

// For a missing file with a sound backup and no leftovers the line reads: Saved progress at
// save.db was missing; the backup from 2024-05-01 09:30:00 UTC was restored.
std::string describe(const fs::path& file, Loss loss, const fs::path& aside, const Restore& restore) {
  std::string line = "Saved progress at " + file.string();
  if (loss == Loss::Damaged) {
    line += " was damaged; it was moved to " + aside.string();
  } else {
    line += " was missing";
    if (anyExists(aside)) line += "; its leftover journal files were moved to " + aside.string() + "-*";
  }
  if (restore.restored && restore.empty) {
    return line + "; the backup from " + restore.backupTime +
           " was empty, so progress starts from the beginning.";
  }
  if (restore.restored) return line + "; the backup from " + restore.backupTime + " was restored.";
  if (!restore.damagedBackup.empty()) {
    return line + "; its backup was damaged too (moved to " + restore.damagedBackup.string() +
           "), so progress starts from the beginning.";
  }
  return line + "; no backup was found, so progress starts from the beginning.";
}

std::unique_ptr<StoreDatabase> recover(const fs::path& file, Loss loss, std::string* notice) {
  const std::time_t now = std::time(nullptr);
  // A missing file's stale -wal would be replayed onto the restored copy, so it goes too.
  const auto aside = storefiles::moveAside(file, now);
  const Restore restore = restoreBackup(file, now);
  auto db = StoreDatabase::openIfSound(file);
  if (!db) throw StoreError("saved state " + file.string() + " is still damaged after recovery");
  if (notice) *notice = describe(file, loss, aside, restore);
  return db;
}

}  // namespace

fs::path backupPathFor(const fs::path& file) { return fs::path(file.string() + ".bak"); }

std::unique_ptr<StoreDatabase> openWithRecovery(const fs::path& file, std::string* notice) {
  if (notice) notice->clear();
  // The folder has to exist before requireWritable can test it.
  storefiles::ensureParentDirectory(file);
  storefiles::requireWritable(file);
  const auto backup = backupPathFor(file);
  storefiles::removeLeftovers(file);
  storefiles::removeLeftovers(backup);
  // A missing file with no backup is a first start, not a loss, and is created by openIfSound
  // below.
  if (!fileExists(file) && fileExists(backup)) return recover(file, Loss::Missing, notice);
  if (!lostItsContent(file)) {
    if (auto db = StoreDatabase::openIfSound(file)) {
      // Taken before the caller can write anything, so the backup holds the state the file had
      // when it was opened.
      db->backupTo(backup);
      return db;
    }
  }
  return recover(file, Loss::Damaged, notice);
}

}  // namespace tg
