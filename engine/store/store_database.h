#pragma once

// The SQLite side of the save store: one table, one row per key.
//   kv(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL, sval TEXT)
// A float row keeps its 32 bit pattern in ival, so NaN payloads and -0.0 come back
// exactly; fval holds the same value only for people reading the file by hand.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/sqlite_util.h"
#include "engine/store/store_value.h"

namespace tg {

class StoreDatabase {
 public:
  // Opens or creates `file`. Returns nullptr when an existing file fails its
  // integrity check or is not a database; throws StoreError on other failures.
  static std::unique_ptr<StoreDatabase> openIfSound(const std::filesystem::path& file);
  static std::unique_ptr<StoreDatabase> openMemory();

  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;
  ~StoreDatabase() = default;

  using RowSink = std::function<void(std::string_view key, StoreValue value)>;
  // Hands every readable row to `sink` and returns the keys whose stored value does
  // not fit their kind (those rows stay untouched in the file).
  std::vector<std::string> loadAll(const RowSink& sink);

  void begin();
  void eraseAll();
  void write(std::string_view key, const StoreValue& value);
  void commit();
  void rollback() noexcept;

  // Copies the whole database to `target` through a temporary file that is flushed
  // and renamed into place, so an interrupted copy never replaces the previous backup.
  void backupTo(const std::filesystem::path& target);

  const std::string& name() const noexcept { return name_; }

 private:
  StoreDatabase(sqlite::Connection db, std::string name);
  void createSchema();
  void prepareStatements();
  void stepOnce(sqlite3_stmt* statement, std::string_view what);

  sqlite::Connection db_;
  std::string name_;
  sqlite::Statement begin_;
  sqlite::Statement commit_;
  sqlite::Statement rollback_;
  sqlite::Statement eraseAll_;
  sqlite::Statement upsert_;
};

}  // namespace tg
