/*
 * Keeps the saved state as typed rows of one SQLite table. Opening runs in a fixed order:
 * integrity, ownership, journal mode, table, prepared statements; both checks come before any
 * change of ours, so a refused file keeps its mode and tables. Loading tests each row against its
 * kind before converting it. A save runs begin, then eraseAll and write, then commit or rollback,
 * on statements prepared once at opening. backupTo builds a copy beside its target and leaves the
 * swap to storefiles.
 */
#include "engine/store/store_database.h"

#include <bit>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "engine/store/store_error.h"
#include "engine/store/store_files.h"

namespace tg {
namespace {

// createSchema writes this as a literal 1, so the two numbers have to change together.
constexpr int kSchemaVersion = 1;

// A row fills only the columns its kind uses and leaves the rest NULL: an int sets ival, a float
// ival and fval, a string sval.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID";

// Replaces every column but the key, so a key going from int 5 to string "a" ends with ival NULL,
// not a stale 5.
constexpr std::string_view kUpsert =
    "INSERT INTO kv(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, "
    "fval = excluded.fval, sval = excluded.sval";

// Widening from unsigned keeps the number non-negative: -0.0f has the bits 0x80000000 and is
// stored as 2147483648, within the range readRow accepts.
std::int64_t floatBits(float value) { return std::bit_cast<std::uint32_t>(value); }

float floatFromBits(std::int64_t bits) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}

// The view points into SQLite's buffer and ends with the next step, reset or finalize. Text is
// fetched before its size because fetching may convert the value and change its length.
std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

// A null pointer would bind SQL NULL, so an empty view always points at "".
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  const char* data = text.data() ? text.data() : "";
  sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

enum class RowState { Good, Unreadable, UnknownKind };

// The type test comes first because SQLite converts on reading: the text "abc" would come back as
// 0 and look real.
bool integerIn(sqlite3_stmt* row, int column, std::int64_t lo, std::int64_t hi) {
  if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return false;
  const std::int64_t value = sqlite3_column_int64(row, column);
  return value >= lo && value <= hi;
}

// Columns: key, kind, ival, sval. A value the game did not write ("abc" or 2^40 in an
// int) is unreadable rather than cut down to something that looks real.
RowState readRow(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return RowState::Unreadable;
  // Read at 64 bits so that kind 4294967296 is unknown; cut to 32 bits it would become 0, an int.
  switch (sqlite3_column_int64(row, 1)) {
    case static_cast<int>(ValueKind::Int):
      return integerIn(row, 2, INT32_MIN, INT32_MAX) ? RowState::Good : RowState::Unreadable;
    case static_cast<int>(ValueKind::Float):
      return integerIn(row, 2, 0, UINT32_MAX) ? RowState::Good : RowState::Unreadable;
    case static_cast<int>(ValueKind::String):
      return sqlite3_column_type(row, 3) == SQLITE_TEXT ? RowState::Good : RowState::Unreadable;
    default:
      return RowState::UnknownKind;
  }
}

// Call only for a row readRow found Good; the casts here check nothing.
StoreValue valueOf(sqlite3_stmt* row) {
  const std::int64_t ival = sqlite3_column_int64(row, 2);
  switch (static_cast<ValueKind>(sqlite3_column_int(row, 1))) {
    case ValueKind::Int:
      return StoreValue(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(ival));
    case ValueKind::Float:
      return StoreValue(std::in_place_type<float>, floatFromBits(ival));
    case ValueKind::String:
      break;
  }
  return StoreValue(std::in_place_type<std::string>, columnText(row, 3));
}

int readUserVersion(sqlite3* db, const std::string& name) {
  const auto statement = sqlite::prepare(db, "PRAGMA user_version", name);
  const int rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) sqlite::fail(db, rc, "cannot read the schema version of", name);
  return sqlite3_column_int(statement.get(), 0);
}

// A newer game's save or another program's database is left exactly as it is.
void requireOurs(sqlite3* db, const std::string& name) {
  const int version = readUserVersion(db, name);
  if (version > kSchemaVersion) {
    throw StoreError("saved state " + name + " was written by a newer version of the game (schema " +
                     std::to_string(version) + "); it was left untouched");
  }
  // The escaped underscore is literal, so only names starting with sqlite_ are skipped; a table
  // called sqlitedata still marks the file as foreign.
  const auto tables = sqlite::prepare(
      db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name <> 'kv' "
          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name LIMIT 1", name);
  const int rc = sqlite3_step(tables.get());
  if (rc == SQLITE_ROW) {
    throw StoreError("saved state " + name + " is another program's database (it has a table \"" +
                     std::string(columnText(tables.get(), 0)) +
                     "\"); it was left untouched, give the game its own file");
  }
  if (rc != SQLITE_DONE) sqlite::fail(db, rc, "cannot read the tables of", name);
}

}  // namespace

StoreDatabase::StoreDatabase(sqlite::Connection db, std::string name)
    : db_(std::move(db)), name_(std::move(name)) {}

std::unique_ptr<StoreDatabase> StoreDatabase::openIfSound(const std::filesystem::path& file) {
  const std::string name = file.string();
  auto db = sqlite::open(name, true);
  if (sqlite::checkIntegrity(db.get(), name) == sqlite::Integrity::Damaged) return nullptr;
  // Refuse before anything below switches the journal mode or adds our table.
  requireOurs(db.get(), name);
  // WAL with NORMAL sync: a commit is one append without fsync, and a killed process
  // loses nothing it committed; only a power cut may drop the newest commits.
#ifdef __EMSCRIPTEN__
  // The browser's file system has no shared memory for WAL's index.
  sqlite::exec(db.get(), "PRAGMA journal_mode = DELETE", name);
#else
  sqlite::exec(db.get(), "PRAGMA journal_mode = WAL", name);
#endif
  sqlite::exec(db.get(), "PRAGMA synchronous = NORMAL", name);
  std::unique_ptr<StoreDatabase> store(new StoreDatabase(std::move(db), name));
  store->createSchema();
  store->prepareStatements();
  return store;
}

std::unique_ptr<StoreDatabase> StoreDatabase::openMemory() {
  std::unique_ptr<StoreDatabase> store(
      new StoreDatabase(sqlite::open(":memory:", true), ":memory:"));
  store->createSchema();
  store->prepareStatements();
  return store;
}

// Runs on each open. If it is cut off after the table is made, the version is still 0 and the next
// open finishes the job.
void StoreDatabase::createSchema() {
  const int version = readUserVersion(db_.get(), name_);
  sqlite::exec(db_.get(), kCreateTable, name_);
  if (version < kSchemaVersion) sqlite::exec(db_.get(), "PRAGMA user_version = 1", name_);
}

// Must follow createSchema: SQLite looks up tables while preparing, so the DELETE and the upsert
// would fail without kv.
void StoreDatabase::prepareStatements() {
  // IMMEDIATE takes the write lock at once, so a competing writer is met in begin() and not midway
  // through the rows.
  begin_ = sqlite::prepare(db_.get(), "BEGIN IMMEDIATE", name_);
  commit_ = sqlite::prepare(db_.get(), "COMMIT", name_);
  rollback_ = sqlite::prepare(db_.get(), "ROLLBACK", name_);
  eraseAll_ = sqlite::prepare(db_.get(), "DELETE FROM kv", name_);
  upsert_ = sqlite::prepare(db_.get(), kUpsert, name_);
}

// The key view lasts only until the next step, so a sink that keeps it must copy it. A failed step
// throws after sink has already received the earlier rows.
std::vector<std::string> StoreDatabase::loadAll(const RowSink& sink) {
  const auto rows = sqlite::prepare(db_.get(), "SELECT key, kind, ival, sval FROM kv", name_);
  std::vector<std::string> unreadable;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const std::string_view key = columnText(rows.get(), 0);
    switch (readRow(rows.get())) {
      case RowState::Good:
        sink(key, valueOf(rows.get()));
        break;
      case RowState::Unreadable:
        unreadable.emplace_back(key);
        break;
      case RowState::UnknownKind:
        break;  // a kind this build does not know; the row stays untouched in the file
    }
  }
  if (rc != SQLITE_DONE) sqlite::fail(db_.get(), rc, "cannot read saved state", name_);
  return unreadable;
}

// Reset and clear come before the error check, so a failed statement can be used again. Without
// the clear, an int written after a string would still carry the string's pointer in parameter 5.
void StoreDatabase::stepOnce(sqlite3_stmt* statement, std::string_view what) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) sqlite::fail(db_.get(), rc, what, name_);
}

void StoreDatabase::begin() { stepOnce(begin_.get(), "cannot start a commit to"); }

void StoreDatabase::eraseAll() { stepOnce(eraseAll_.get(), "cannot delete the keys of"); }

void StoreDatabase::commit() { stepOnce(commit_.get(), "cannot commit to"); }

void StoreDatabase::rollback() noexcept {
  if (sqlite3_get_autocommit(db_.get())) return;  // SQLite already rolled back
  sqlite3_step(rollback_.get());
  sqlite3_reset(rollback_.get());
}

void StoreDatabase::write(std::string_view key, const StoreValue& value) {
  sqlite3_stmt* s = upsert_.get();
  // SQLITE_STATIC: the step below runs before the caller's key or value can change.
  bindText(s, 1, key);
  sqlite3_bind_int(s, 2, static_cast<int>(kindOf(value)));
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int64(s, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    // SQLite stores a NaN double as NULL, so only the bits in ival can bring a NaN back.
    sqlite3_bind_int64(s, 3, floatBits(*f));
    sqlite3_bind_double(s, 4, static_cast<double>(*f));
  } else {
    bindText(s, 5, std::get<std::string>(value));
  }
  stepOnce(s, "cannot write to");
}

void StoreDatabase::backupTo(const std::filesystem::path& target) {
  const std::filesystem::path temporary = storefiles::temporaryFor(target);
  storefiles::removeLeftovers(target);
  try {
    // Closed at the end of the try block, before publish renames the file.
    const auto copy = sqlite::open(temporary.string(), true);
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", db_.get(), "main");
    // A failed init leaves its error on the destination, so copy is asked and not db_.
    if (!backup) sqlite::fail(copy.get(), sqlite3_errcode(copy.get()), "cannot back up to", temporary.string());
    sqlite3_backup_step(backup, -1);
    const int rc = sqlite3_backup_finish(backup);
    if (rc != SQLITE_OK) sqlite::fail(copy.get(), rc, "cannot back up to", temporary.string());
  } catch (...) {
    storefiles::removeLeftovers(target);
    throw;
  }
  // Outside the try: publish removes the temporary itself when it cannot put it in place.
  storefiles::publish(temporary, target);
}

}  // namespace tg
