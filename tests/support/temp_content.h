#pragma once
// A content folder made on the fly for one test: write scene and template files, then point a
// GameRuntime at it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tg::testing {

class TempContent {
 public:
  TempContent() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("tg_content_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "resources");
    // Shared engine content (sound clips, settings) comes from the real folder.
    for (const char* shared : {"audio", "config", "anim"}) {
      std::filesystem::path real = std::filesystem::path(TG_SOURCE_DIR) / "content" / shared;
      if (std::filesystem::exists(real)) std::filesystem::create_directory_symlink(real, dir_ / shared);
    }
  }
  ~TempContent() { std::filesystem::remove_all(dir_); }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  void scene(const std::string& id, const std::string& json) { write("scenes/" + id + ".json", json); }
  void templ(const std::string& path, const std::string& json) { write("resources/" + path + ".json", json); }
  void write(const std::string& rel, const std::string& text) {
    auto p = dir_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace tg::testing
