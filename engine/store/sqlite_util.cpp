#include "engine/store/sqlite_util.h"

#include "engine/store/store_error.h"

namespace tg::sqlite {

void fail(sqlite3* db, int rc, std::string_view what, const std::string& name) {
  std::string message(what);
  message += ' ';
  message += name;
  message += ": ";
  message += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  throw StoreError(message, rc);
}

bool isDamage(int rc) noexcept {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Connection open(const std::string& path, bool create) {
  // One connection per store, used from the main thread only.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (create) flags |= SQLITE_OPEN_CREATE;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) fail(db.get(), rc, "cannot open saved state", path);
  sqlite3_extended_result_codes(db.get(), 1);
  // A second reader (a backup or the sqlite3 shell) may hold the file briefly.
  sqlite3_busy_timeout(db.get(), 2000);
  return db;
}

Statement prepare(sqlite3* db, std::string_view sql, const std::string& name) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) fail(db, rc, "cannot prepare a statement for", name);
  return statement;
}

void exec(sqlite3* db, const char* sql, const std::string& name) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(db, rc, "cannot use saved state", name);
}

Integrity checkIntegrity(sqlite3* db, const std::string& name) {
  // The header is first read here, so "file is not a database" surfaces at prepare.
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr);
  Statement statement(raw);
  if (isDamage(rc)) return Integrity::Damaged;
  if (rc != SQLITE_OK) fail(db, rc, "cannot check saved state", name);

  rc = sqlite3_step(statement.get());
  if (isDamage(rc)) return Integrity::Damaged;
  if (rc != SQLITE_ROW) fail(db, rc, "cannot check saved state", name);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  return text && std::string_view(text) == "ok" ? Integrity::Sound : Integrity::Damaged;
}

Integrity checkFileIntegrity(const std::string& path) {
  const Connection db = open(path, false);
  return checkIntegrity(db.get(), path);
}

}  // namespace tg::sqlite
