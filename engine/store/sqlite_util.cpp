#include "engine/store/sqlite_util.h"

#include <sys/resource.h>

#include <cerrno>

#include "engine/store/store_error.h"

namespace tg::sqlite {
namespace {

bool underFileSizeLimit() {
  rlimit limit{};
  return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// A file-size limit (EFBIG) or a quota stops writes just like a full disk does.
// SQLite reports EFBIG as a plain write error and often loses the errno on the way,
// so a write error under a file-size limit counts as the limit.
bool outOfSpace(sqlite3* db, int rc) {
  if ((rc & 0xff) == SQLITE_FULL) return true;
  if (rc == SQLITE_IOERR_WRITE && underFileSizeLimit()) return true;
  if (!db || (rc & 0xff) != SQLITE_IOERR) return false;
  const int code = sqlite3_system_errno(db);
  return code == ENOSPC || code == EFBIG || code == EDQUOT;
}

// SQLite reads "file:..." as a URI when built with URI support; "./" keeps it a path.
std::string plainPath(const std::string& path) {
  if (path.rfind("file:", 0) == 0) return "./" + path;
  return path;
}

}  // namespace

void fail(sqlite3* db, int rc, std::string_view what, const std::string& name) {
  std::string message(what);
  message += ' ';
  message += name;
  message += ": ";
  if (outOfSpace(db, rc)) {
    message += "disk full (database or disk is full)";
    throw StoreError(message, SQLITE_FULL);
  }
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
  const int rc = sqlite3_open_v2(plainPath(path).c_str(), &raw, flags, nullptr);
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
