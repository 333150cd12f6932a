#include "engine/store/save_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/store/store_files.h"
#include "store_fixture.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

using testing::readBytes;

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void writeGarbage(const fs::path& file) { writeBytes(file, std::string(8192, '\xa5')); }

void overwriteHeader(const fs::path& file) {
  std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
  io << std::string(100, 'Z');
}

void truncateMidPage(const fs::path& file) {
  fs::resize_file(file, fs::file_size(file) / 2 + 1000);
}

void truncateToNothing(const fs::path& file) { fs::resize_file(file, 0); }

std::vector<fs::path> corruptCopiesOf(const fs::path& file) {
  const std::regex pattern(std::regex_replace(file.filename().string(), std::regex(R"(\.)"), R"(\.)") +
                           R"(\.corrupt-\d{8}T\d{6}(-\d+)?)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    if (std::regex_match(entry.path().filename().string(), pattern)) found.push_back(entry.path());
  }
  return found;
}

class SaveStoreRecovery : public testing::StoreFileTest {
 protected:
  // Leaves the file with coins 250 and 3000 ghost samples, and a backup (taken at
  // the second open) with coins 100 and the same samples.
  void makeSaveWithBackup() {
    open();
    store().setInt("coins", 100);
    store().setString("myname", "Rollbarion7");
    for (int i = 0; i < 3000; ++i) store().setFloat("6969positionx" + std::to_string(i), 1.0f * i);
    close();
    open();
    ASSERT_TRUE(notice().empty());
    store().setInt("coins", 250);
    close();
  }

  fs::path backup() const { return fs::path(file().string() + ".bak"); }

  void expectBackupRestored() {
    EXPECT_EQ(store().getInt("coins"), 100);
    EXPECT_EQ(store().getString("myname"), "Rollbarion7");
    EXPECT_EQ(store().getFloat("6969positionx2999"), 2999.0f);
    EXPECT_NE(notice().find(file().string()), std::string::npos) << notice();
    EXPECT_NE(notice().find("backup from"), std::string::npos) << notice();
    EXPECT_EQ(notice().find('\n'), std::string::npos);
  }
};

TEST_F(SaveStoreRecovery, SoundOpenLeavesNoNoticeAndWritesASoundBackup) {
  makeSaveWithBackup();
  ASSERT_TRUE(fs::exists(backup()));
  // Look into the backup through a copy, so this open does not touch it.
  const fs::path copy = dir() / "copy.db";
  fs::copy_file(backup(), copy);
  std::string copyNotice = "stale";
  auto fromBackup = SaveStore::open(copy, &copyNotice);
  EXPECT_TRUE(copyNotice.empty());
  EXPECT_EQ(fromBackup->getInt("coins"), 100);
  EXPECT_EQ(fromBackup->getFloat("6969positionx1234"), 1234.0f);
}

TEST_F(SaveStoreRecovery, DamagedFileIsKeptAsideAndBackupRestored) {
  struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
  };
  const std::vector<Damage> damages = {
      {"garbage", writeGarbage},
      {"header overwritten", overwriteHeader},
      {"truncated mid page", truncateMidPage},
      {"emptied", truncateToNothing},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    makeSaveWithBackup();
    for (const auto& old : corruptCopiesOf(file())) fs::remove(old);
    damage.apply(file());
    const std::string damagedBytes = readBytes(file());

    open();
    expectBackupRestored();
    const auto copies = corruptCopiesOf(file());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readBytes(copies[0]), damagedBytes);
    EXPECT_NE(notice().find(copies[0].string()), std::string::npos) << notice();
    EXPECT_TRUE(fs::exists(backup()));

    // The restored file is sound and takes new writes.
    store().setInt("coins", 101);
    open();
    EXPECT_TRUE(notice().empty()) << notice();
    EXPECT_EQ(store().getInt("coins"), 101);
    close();
  }
}

TEST_F(SaveStoreRecovery, WithoutBackupStartsEmptyAndSaysSo) {
  makeSaveWithBackup();
  fs::remove(backup());
  writeGarbage(file());

  open();
  EXPECT_TRUE(store().entries().empty());
  EXPECT_FALSE(notice().empty());
  EXPECT_NE(notice().find("no backup"), std::string::npos) << notice();
  EXPECT_EQ(corruptCopiesOf(file()).size(), 1u);
  store().setInt("coins", 5);
  open();
  EXPECT_EQ(store().getInt("coins"), 5);
}

TEST_F(SaveStoreRecovery, DamagedBackupIsAlsoKeptAndStoreStartsEmpty) {
  makeSaveWithBackup();
  writeGarbage(file());
  writeGarbage(backup());

  open();
  EXPECT_TRUE(store().entries().empty());
  EXPECT_NE(notice().find("backup was damaged"), std::string::npos) << notice();
  EXPECT_EQ(corruptCopiesOf(file()).size(), 1u);
  EXPECT_EQ(corruptCopiesOf(backup()).size(), 1u);
}

TEST_F(SaveStoreRecovery, EmptyFileWithoutBackupIsAFreshStart) {
  writeBytes(file(), "");
  open();
  EXPECT_TRUE(notice().empty()) << notice();
  EXPECT_TRUE(corruptCopiesOf(file()).empty());
}

std::vector<std::string> temporaryFilesIn(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp") != std::string::npos) found.push_back(name);
  }
  return found;
}

TEST_F(SaveStoreRecovery, MissingFileIsRestoredFromItsBackupNotOverwritingIt) {
  struct Loss {
    const char* name;
    bool staleWal;
  };
  for (const Loss& loss : {Loss{"deleted", false}, Loss{"deleted, stale -wal left", true}}) {
    SCOPED_TRACE(loss.name);
    makeSaveWithBackup();
    fs::remove(file());
    if (loss.staleWal) writeGarbage(file().string() + "-wal");
    // What a copy killed half way leaves behind.
    writeBytes(file().string() + ".tmp", "half a copy");
    writeBytes(backup().string() + ".tmp", "half a backup");

    open();
    expectBackupRestored();
    EXPECT_NE(notice().find("was missing"), std::string::npos) << notice();
    EXPECT_TRUE(temporaryFilesIn(dir().path()).empty());
    close();
    open();
    EXPECT_TRUE(notice().empty()) << notice();
    EXPECT_EQ(store().getInt("coins"), 100);
    close();
    for (const auto& old : corruptCopiesOf(file())) fs::remove(old);
  }
}

TEST_F(SaveStoreRecovery, BackupIsRefreshedDuringPlayAndAnEmptyOneIsNamedSo) {
  open();
  store().setInt("coins", 40);
  store().commit();
  store().backupIfOlderThan(std::chrono::hours(1));  // just opened: not due yet
  store().setInt("coins", 41);
  store().commit();
  store().backupIfOlderThan(std::chrono::seconds(0));
  store().setInt("coins", 42);
  store().commit();
  store().backupIfOlderThan(std::chrono::hours(1));
  EXPECT_TRUE(temporaryFilesIn(dir().path()).empty());
  close();

  fs::remove(file());
  open();
  EXPECT_EQ(store().getInt("coins"), 41);
  EXPECT_NE(notice().find("backup from " + storefiles::modifiedUtcText(backup()) + " was restored"),
            std::string::npos)
      << notice();

  // The backup taken when a fresh file is first opened holds no keys.
  close();
  fs::remove(file());
  fs::remove(backup());
  open();
  close();
  fs::remove(file());
  open();
  EXPECT_NE(notice().find("was empty"), std::string::npos) << notice();
}

TEST(StoreFiles, MoveAsideNeverReusesANameAndTakesCompanionFiles) {
  const testing::TempDir dir;
  const fs::path file = dir / "save.db";
  const std::time_t when = 1714555800;  // 2024-05-01 09:30:00 UTC

  writeBytes(file, "first");
  writeBytes(file.string() + "-wal", "first wal");
  const fs::path firstAside = storefiles::moveAside(file, when);
  EXPECT_EQ(firstAside, dir / "save.db.corrupt-20240501T093000");

  writeBytes(file, "second");
  const fs::path secondAside = storefiles::moveAside(file, when);
  EXPECT_EQ(secondAside, dir / "save.db.corrupt-20240501T093000-2");

  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  EXPECT_EQ(readBytes(firstAside), "first");
  EXPECT_EQ(readBytes(firstAside.string() + "-wal"), "first wal");
  EXPECT_EQ(readBytes(secondAside), "second");
}

TEST(SaveStoreOpen, RealFailuresThrowNamingTheFile) {
  const testing::TempDir dir;
  writeBytes(dir / "plainfile", "x");
  const std::vector<fs::path> unusable = {
      dir / "plainfile" / "save.db",  // folder cannot be made
      dir.path(),                     // a folder, not a file
  };
  for (const fs::path& path : unusable) {
    try {
      SaveStore::open(path);
      ADD_FAILURE() << "opened " << path;
    } catch (const StoreError& error) {
      EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
  }
}

class DefaultPath : public ::testing::Test {
 protected:
  DefaultPath() : xdg_(get("XDG_DATA_HOME")), home_(get("HOME")) {}
  ~DefaultPath() override {
    put("XDG_DATA_HOME", xdg_);
    put("HOME", home_);
  }
  static std::optional<std::string> get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void put(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  std::optional<std::string> xdg_;
  std::optional<std::string> home_;
};

TEST_F(DefaultPath, FollowsXdgDataHomeThenHome) {
  setenv("HOME", "/home/rider", 1);
  setenv("XDG_DATA_HOME", "/data/rider", 1);
  EXPECT_EQ(SaveStore::defaultPath(), fs::path("/data/rider/twistgrip/save.db"));
  setenv("XDG_DATA_HOME", "relative/dir", 1);  // invalid by XDG rules, ignored
  EXPECT_EQ(SaveStore::defaultPath(), fs::path("/home/rider/.local/share/twistgrip/save.db"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SaveStore::defaultPath(), fs::path("/home/rider/.local/share/twistgrip/save.db"));
  unsetenv("HOME");
  EXPECT_THROW(SaveStore::defaultPath(), StoreError);
}

TEST_F(DefaultPath, OpenCreatesTheMissingFolders) {
  const testing::TempDir dir;
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  const fs::path path = SaveStore::defaultPath();
  {
    auto store = SaveStore::open(path);
    store->setInt("coins", 3);
  }
  EXPECT_TRUE(fs::exists(dir / "twistgrip" / "save.db"));
  EXPECT_EQ(SaveStore::open(path)->getInt("coins"), 3);
}

}  // namespace
}  // namespace tg
