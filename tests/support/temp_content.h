#pragma once
// A content folder made on the fly for one test: write scene and template files, then point a
// GameRuntime at it.
#include <filesystem>
#include <fstream>
#include <string>

#include "temp_dir.h"

namespace tg::testing {

class TempContent {
 public:
  TempContent() {
    std::filesystem::create_directories(dir() / "scenes");
    std::filesystem::create_directories(dir() / "resources");
    // Shared engine content (sound clips, settings) comes from the real folder.
    for (const char* shared : {"audio", "config", "anim"}) {
      std::filesystem::path real = std::filesystem::path(TG_SOURCE_DIR) / "content" / shared;
      if (std::filesystem::exists(real)) std::filesystem::create_directory_symlink(real, dir() / shared);
    }
  }

  const std::filesystem::path& dir() const { return tmp_.path(); }
  void scene(const std::string& id, const std::string& json) { write("scenes/" + id + ".json", json); }
  void templ(const std::string& path, const std::string& json) { write("resources/" + path + ".json", json); }
  void write(const std::string& rel, const std::string& text) {
    auto p = dir() / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }

 private:
  TempDir tmp_{"tg-content"};
};

}  // namespace tg::testing
