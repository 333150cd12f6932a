#pragma once

// Thin RAII and error helpers over the SQLite C API, private to the store.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace tg::sqlite {

struct ConnectionCloser {
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};

using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Throws StoreError "<what> <name>: <SQLite's message>".
[[noreturn]] void fail(sqlite3* db, int rc, std::string_view what, const std::string& name);

// Codes that mean the file itself is damaged or not a database at all.
bool isDamage(int rc) noexcept;

// Opens `path` for reading and writing; `create` allows a new file. Throws StoreError.
Connection open(const std::string& path, bool create);

Statement prepare(sqlite3* db, std::string_view sql, const std::string& name);

// Runs SQL that needs no parameters (pragmas, schema, transaction control).
void exec(sqlite3* db, const char* sql, const std::string& name);

enum class Integrity { Sound, Damaged };

// PRAGMA integrity_check; a file SQLite cannot even read as a database is Damaged.
// Other failures (I/O, locks) throw StoreError.
Integrity checkIntegrity(sqlite3* db, const std::string& name);

// Opens an existing file, checks it and closes it again.
Integrity checkFileIntegrity(const std::string& path);

}  // namespace tg::sqlite
