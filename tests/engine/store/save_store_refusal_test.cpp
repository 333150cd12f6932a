#include "engine/store/save_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../../support/numbered.h"
#include "store_fixture.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

using testing::readBytes;

// Runs SQL on a file the way another program would, outside the store.
void runSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

std::string openError(const fs::path& file) {
  try {
    SaveStore::open(file);
  } catch (const StoreError& error) {
    return error.what();
  }
  return "";
}

// Runs `body` in a child process; returns its exit code, or 100 + signal when killed.
template <class Body>
int inChild(Body body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(SaveStoreRefusal, FilesItDoesNotOwnAreRefusedAndLeftUntouched) {
  struct Case {
    const char* name;
    const char* sql;
    const char* expected;
  };
  const Case cases[] = {
      {"newer version",
       "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, "
       "fval REAL, sval TEXT) WITHOUT ROWID; INSERT INTO kv VALUES('coins', 0, 5, NULL, NULL); "
       "PRAGMA user_version = 2;",
       "newer version"},
      {"another program", "CREATE TABLE players(name TEXT, score INTEGER); INSERT INTO players VALUES('a', 1);",
       "\"players\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TempDir dir;
    const fs::path file = dir / "save.db";
    runSql(file, c.sql);
    const std::string before = readBytes(file);

    const std::string error = openError(file);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(readBytes(file), before);
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_FALSE(fs::exists(file.string() + ".bak"));
  }
}

TEST(SaveStoreRefusal, ReadOnlySaveIsNamedAndLeavesNoCompanionFiles) {
  const testing::TempDir dir;
  const fs::path file = dir / "save.db";
  SaveStore::open(file)->setInt("coins", 7);
  fs::remove(file.string() + ".bak");
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  // Root writes through any mode, so the check runs as an ordinary user.
  const int code = inChild([&] {
    if (geteuid() == 0) {
      if (chown(dir.path().c_str(), 65534, 65534) != 0 || chown(file.c_str(), 65534, 65534) != 0 ||
          setgid(65534) != 0 || setuid(65534) != 0) {
        return 10;
      }
    }
    const std::string error = openError(file);
    std::fprintf(stderr, "%s\n", error.c_str());
    if (error.find(file.string() + " is read-only") == std::string::npos) return 11;
    return 0;
  });
  EXPECT_EQ(code, 0);
  for (const char* sidecar : {"-shm", "-wal"}) {
    EXPECT_FALSE(fs::exists(file.string() + sidecar)) << sidecar;
  }
}

TEST(SaveStoreRefusal, FileSizeLimitIsReportedAsAFullDisk) {
  const testing::TempDir dir;
  const fs::path file = dir / "save.db";
  const int code = inChild([&] {
    auto store = SaveStore::open(file);
    const rlimit limit{256 * 1024, 256 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    for (int i = 0; i < 4000; ++i) store->setString(testing::numbered("k", i), std::string(200, 'x'));
    try {
      store->commit();
    } catch (const StoreError& error) {
      std::fprintf(stderr, "%s\n", error.what());
      const std::string text = error.what();
      store->deleteAll();  // nothing left for the destructor to write
      return text.find("disk full") != std::string::npos && text.find(file.string()) != std::string::npos
                 ? 0
                 : 11;
    }
    return 12;
  });
  EXPECT_EQ(code, 0) << "100 + signal means the limit killed the program";
}

TEST(SaveStoreRefusal, PathStartingWithFileColonIsAPlainPath) {
  const testing::TempDir dir;
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  const fs::path name = "file:save.db?mode=memory";
  SaveStore::open(name)->setInt("coins", 9);
  const bool onDisk = fs::exists(dir / name.string());
  const int coins = SaveStore::open(name)->getInt("coins");
  fs::current_path(previous);
  EXPECT_TRUE(onDisk);
  EXPECT_EQ(coins, 9);
}

TEST(SaveStoreRefusal, ValuesThatDoNotFitTheirKindReadAsZeroAndAreNamedOnce) {
  const testing::TempDir dir;
  const fs::path file = dir / "save.db";
  {
    auto store = SaveStore::open(file);
    for (const char* key : {"coins", "exp", "myrecord", "myname", "mopo"}) store->setInt(key, 1);
    store->setFloat("myrecord", 2.5f);
    store->setString("myname", "Ann");
  }
  runSql(file,
         "UPDATE kv SET ival = 'abc' WHERE key = 'coins';"
         "UPDATE kv SET ival = 1099511627781 WHERE key = 'exp';"  // 2^40 + 5
         "UPDATE kv SET ival = 1099511627781 WHERE key = 'myrecord';"
         "UPDATE kv SET sval = NULL WHERE key = 'myname';");

  ::testing::internal::CaptureStderr();
  auto store = SaveStore::open(file);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(store->getInt("coins"), 0);
  EXPECT_EQ(store->getInt("exp"), 0);
  EXPECT_EQ(store->getFloat("myrecord"), 0.0f);
  EXPECT_EQ(store->getString("myname"), "");
  EXPECT_EQ(store->getInt("mopo"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  for (const char* key : {"\"coins\"", "\"exp\"", "\"myrecord\"", "\"myname\"", file.c_str()}) {
    EXPECT_NE(log.find(key), std::string::npos) << key << " in " << log;
  }
  EXPECT_EQ(log.find("\"mopo\""), std::string::npos) << log;
}

}  // namespace
}  // namespace tg
