/*
 * Keeps the whole saved state in a map in memory and carries changes to the database in batches.
 * Opening loads each readable row as a clean slot; setters go through put(), which marks a changed
 * slot dirty and queues a pointer to it. commit() writes a pending erase and then the queued slots
 * in one transaction, and clears the marks only after the database has accepted it. Getters look
 * only at the map, so they see uncommitted values at once.
 */
#include "engine/store/save_store.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/store/store_database.h"
#include "engine/store/store_recovery.h"

namespace tg {
namespace {

bool sameValue(const StoreValue& a, const StoreValue& b) {
  // A change of kind is a change even when the numbers match, such as int 1 over float 1.0. It
  // also guarantees that b holds a float in the branch below.
  if (a.index() != b.index()) return false;
  // Floats compare by bits so -0.0 over 0.0 and NaN over NaN are real changes.
  if (const auto* f = std::get_if<float>(&a)) {
    // Two NaNs with identical bits count as unchanged, which == would never say, so storing the
    // same one repeatedly queues nothing.
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

std::filesystem::path fromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  // A variable set to an empty string is treated like an unset one.
  if (!value || !*value) return {};
  std::filesystem::path path(value);
  // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
  return path.is_absolute() ? path : std::filesystem::path();
}

// One line for the log, with at most a handful of names.
std::string unreadableLine(const std::filesystem::path& file, const std::vector<std::string>& keys) {
  constexpr std::size_t kNamed = 8;
  std::string line = "twistgrip: saved state " + file.string() + ": could not read " +
                     std::to_string(keys.size()) + (keys.size() == 1 ? " key" : " keys") +
                     " (value does not fit its kind; read as zero):";
  // With 10 unreadable keys this names the first 8 and the next line adds "and 2 more".
  for (std::size_t i = 0; i < keys.size() && i < kNamed; ++i) line += " \"" + keys[i] + "\"";
  if (keys.size() > kNamed) line += " and " + std::to_string(keys.size() - kNamed) + " more";
  return line;
}

}  // namespace

SaveStore::SaveStore(std::unique_ptr<StoreDatabase> db, std::filesystem::path file)
    : db_(std::move(db)), file_(std::move(file)) {
  loadFromDatabase();
}

SaveStore::~SaveStore() {
  // An exception leaving a destructor would end the program, so both handlers stop it here. The
  // database member is still alive at this point, as members are destroyed after the body.
  try {
    commit();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "twistgrip: saved progress not written at exit: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "twistgrip: saved progress not written at exit\n");
  }
}

std::unique_ptr<SaveStore> SaveStore::open(const std::filesystem::path& file, std::string* notice) {
  // A file-size limit must surface as a failed write (EFBIG, reported as a full disk),
  // not as SIGXFSZ ending the program in the middle of a commit.
  std::signal(SIGXFSZ, SIG_IGN);
  auto db = openWithRecovery(file, notice);
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<SaveStore>(new SaveStore(std::move(db), file));
}

std::unique_ptr<SaveStore> SaveStore::inMemory() {
  return std::unique_ptr<SaveStore>(new SaveStore(StoreDatabase::openMemory(), {}));
}

std::filesystem::path SaveStore::defaultPath() {
  if (auto data = fromEnvironment("XDG_DATA_HOME"); !data.empty()) {
    return data / "twistgrip" / "save.db";
  }
  if (auto home = fromEnvironment("HOME"); !home.empty()) {
    return home / ".local" / "share" / "twistgrip" / "save.db";
  }
  throw StoreError("cannot place the saved state: neither XDG_DATA_HOME nor HOME is set");
}

void SaveStore::loadFromDatabase() {
  const auto unreadable = db_->loadAll([this](std::string_view key, StoreValue value) {
    // Loaded slots start clean and stay out of dirty_, so opening a store leaves nothing to
    // commit.
    values_.insert_or_assign(std::string(key), Slot{std::move(value), false});
  });
  if (!unreadable.empty()) std::fprintf(stderr, "%s\n", unreadableLine(file_, unreadable).c_str());
}

void SaveStore::backupIfOlderThan(std::chrono::steady_clock::duration maxAge) {
  if (file_.empty()) return;
  const auto now = std::chrono::steady_clock::now();
  if (maxAge > std::chrono::steady_clock::duration::zero() && now - lastBackup_ < maxAge) return;
  // Stamped before the attempt, so a backup that keeps failing is not tried again on every call.
  lastBackup_ = now;
  try {
    db_->backupTo(backupPathFor(file_));
  } catch (const std::exception& error) {
    // The save itself is untouched; only the safety copy is older than planned.
    std::fprintf(stderr, "twistgrip: backup not refreshed: %s\n", error.what());
  }
}

// The pointer leads into the map: deleteAll() invalidates it, and a later write to the key changes
// what it shows.
const StoreValue* SaveStore::find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second.value;
}

std::int32_t SaveStore::getInt(std::string_view key) const {
  const StoreValue* value = find(key);
  const auto* i = value ? std::get_if<std::int32_t>(value) : nullptr;
  return i ? *i : 0;
}

float SaveStore::getFloat(std::string_view key) const {
  const StoreValue* value = find(key);
  const auto* f = value ? std::get_if<float>(value) : nullptr;
  return f ? *f : 0.0f;
}

std::string SaveStore::getString(std::string_view key) const {
  const StoreValue* value = find(key);
  const auto* s = value ? std::get_if<std::string>(value) : nullptr;
  return s ? *s : std::string();
}

bool SaveStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void SaveStore::setInt(std::string_view key, std::int32_t value) {
  put(key, StoreValue(std::in_place_type<std::int32_t>, value));
}

void SaveStore::setFloat(std::string_view key, float value) {
  put(key, StoreValue(std::in_place_type<float>, value));
}

void SaveStore::setString(std::string_view key, std::string_view value) {
  put(key, StoreValue(std::in_place_type<std::string>, value));
}

// Several writes to one key between commits cost one row: setting 5 and then 7 queues the slot
// once and writes 7. Going back to the committed value does not take the slot out of the queue.
void SaveStore::put(std::string_view key, StoreValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    // Inserted as clean so that the check below queues a new key in the same way as a changed one.
    it = values_.emplace(std::string(key), Slot{std::move(value), false}).first;
  } else if (sameValue(it->second.value, value)) {
    return;  // rewriting the same value is common and needs no commit
  } else {
    it->second.value = std::move(value);
  }
  // The flag keeps a slot from entering dirty_ twice.
  if (!it->second.dirty) {
    it->second.dirty = true;
    dirty_.push_back(&*it);
  }
}

// Both containers must be cleared together, because dirty_ points into values_. The rows in the
// file stay until the next commit, while reads find nothing from now on. A setInt after this makes
// pendingChanges() 2: the erase and the new key.
void SaveStore::deleteAll() {
  values_.clear();
  dirty_.clear();
  eraseAllPending_ = true;
}

std::size_t SaveStore::pendingChanges() const noexcept {
  return dirty_.size() + (eraseAllPending_ ? 1 : 0);
}

void SaveStore::commit() {
  if (pendingChanges() == 0) return;
  // Stays outside the try block: if begin() throws, there is no transaction of ours to roll back.
  db_->begin();
  try {
    writePending();
    db_->commit();
  } catch (...) {
    // The dirty marks and the erase flag are untouched here, so the next commit() tries the same
    // changes again.
    db_->rollback();
    throw;
  }
  markCommitted();
  ++writtenCommits_;
}

void SaveStore::writePending() {
  // The erase must come first, or it would remove the values set after deleteAll().
  if (eraseAllPending_) db_->eraseAll();
  for (const auto* entry : dirty_) db_->write(entry->first, entry->second.value);
}

void SaveStore::markCommitted() {
  // The flags are reset through the queued pointers, so this has to happen before the queue is
  // emptied.
  for (auto* entry : dirty_) entry->second.dirty = false;
  dirty_.clear();
  eraseAllPending_ = false;
}

std::vector<StoreEntry> SaveStore::entries() const {
  std::vector<StoreEntry> list;
  list.reserve(values_.size());
  for (const auto& [key, slot] : values_) list.push_back({key, slot.value});
  // The hash map has no fixed order, so sorting is what makes two dumps of the same state
  // comparable.
  std::sort(list.begin(), list.end(),
            [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
  return list;
}

}  // namespace tg
