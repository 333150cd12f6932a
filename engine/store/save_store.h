#pragma once

// The game's one persistent key-value store. Reads come from memory; writes land in
// memory at once and reach the file when the engine calls commit() (end of frame,
// scene loads, exit), so a burst of writes costs one transaction.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store/store_error.h"
#include "engine/store/store_value.h"

namespace tg {

class StoreDatabase;

class SaveStore {
 public:
  // Opens (creating when needed) the save file and its folder. A damaged file is
  // moved aside and its backup restored; *notice then gets one line for the player,
  // otherwise it is cleared. Throws StoreError when the file cannot be used at all.
  static std::unique_ptr<SaveStore> open(const std::filesystem::path& file,
                                         std::string* notice = nullptr);
  // A store with no file behind it (tests, tools).
  static std::unique_ptr<SaveStore> inMemory();
  // $XDG_DATA_HOME/twistgrip/save.db, else $HOME/.local/share/twistgrip/save.db.
  static std::filesystem::path defaultPath();

  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;
  // Commits what is left; a failure is reported on stderr, never thrown.
  ~SaveStore();

  // --- What the game uses. A read of an absent key, or of a key that holds another
  // kind, gives 0, 0.0f or "". A write replaces both value and kind.
  std::int32_t getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  std::string getString(std::string_view key) const;
  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteAll();

  // --- Engine only.
  // Writes every change since the last commit in one transaction; returns at once
  // when nothing changed. On failure nothing is lost from memory, the changes stay
  // pending and StoreError is thrown.
  void commit();
  // Keys changed since the last commit, plus one for a pending deleteAll.
  std::size_t pendingChanges() const noexcept;
  // Commits that wrote something since the store opened (a browser copies the file to
  // lasting storage after each).
  std::uint64_t writtenCommits() const noexcept { return writtenCommits_; }
  // Every key with its value, sorted by key (for the headless runner's dump).
  std::vector<StoreEntry> entries() const;
  // Refreshes "<file>.bak" from the committed file when the last backup is at least
  // `maxAge` old (a zero age always refreshes). Called at safe points, right after a
  // commit. A failure is reported on stderr and retried after another `maxAge`.
  void backupIfOlderThan(std::chrono::steady_clock::duration maxAge);
  // Empty for an in-memory store.
  const std::filesystem::path& file() const noexcept { return file_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  struct Slot {
    StoreValue value;
    bool dirty = false;
  };
  using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

  SaveStore(std::unique_ptr<StoreDatabase> db, std::filesystem::path file);
  void loadFromDatabase();
  const StoreValue* find(std::string_view key) const;
  void put(std::string_view key, StoreValue value);
  void writePending();
  void markCommitted();

  std::unique_ptr<StoreDatabase> db_;
  std::filesystem::path file_;
  Map values_;
  // Node pointers stay valid across rehashing; cleared with values_ on deleteAll.
  std::vector<Map::value_type*> dirty_;
  bool eraseAllPending_ = false;
  // Opening a file backs it up, so the clock starts then.
  std::chrono::steady_clock::time_point lastBackup_ = std::chrono::steady_clock::now();
  std::uint64_t writtenCommits_ = 0;
};

}  // namespace tg
