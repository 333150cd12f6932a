#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/store/save_store.h"
#include "temp_dir.h"

namespace tg::testing {

// A file's bytes as they are on disk, to show what the store left untouched or wrote.
inline std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A save file in its own temp folder, opened and reopened as the game would.
class StoreFileTest : public ::testing::Test {
 protected:
  StoreFileTest() : file_(dir_ / "save.db") {}

  SaveStore& open() {
    store_.reset();
    store_ = SaveStore::open(file_, &notice_);
    return *store_;
  }
  // Closing runs the exit path (commit in the destructor).
  void close() { store_.reset(); }
  SaveStore& store() { return *store_; }
  const std::string& notice() const { return notice_; }
  const std::filesystem::path& file() const { return file_; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::filesystem::path file_;
  std::string notice_;
  std::unique_ptr<SaveStore> store_;
};

}  // namespace tg::testing
