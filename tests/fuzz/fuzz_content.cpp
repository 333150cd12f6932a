// The content loader on arbitrary JSON: a scene, optionally followed by a line "---" and
// a template "fuzz/t" the scene (or the template itself) may use. Either the content
// loads or a ContentError names the problem; any crash is a finding.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/runner/registration.h"
#include "engine/content/content_error.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"

namespace fs = std::filesystem;

namespace {

// A content folder whose resources are the game's own plus the fuzzed template.
struct Fixture {
  fs::path root;
  tg::TypeRegistry registry;
  std::unique_ptr<tg::Resources> resources;
  tg::Engine engine{[](tg::Context& ctx, const tg::SceneId& id) {
    return std::make_unique<tg::Scene>(ctx, id);
  }};

  Fixture() {
    root = fs::temp_directory_path() / ("tg-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "resources" / "fuzz");
    for (const auto& entry : fs::directory_iterator(fs::path(TG_SOURCE_DIR) / "content" / "resources"))
      fs::create_symlink(entry.path(), root / "resources" / entry.path().filename());
    tg::registerAllTypes(registry);
    resources = std::make_unique<tg::Resources>(root, registry);
    engine.ctx().attach(registry);
    engine.ctx().attach(*resources);
    engine.ctx().log.setSink([](tg::LogLevel, std::string_view) {});
  }
  ~Fixture() { fs::remove_all(root); }
};

void writeFile(const fs::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find("\n---\n");
  writeFile(fixture.root / "scenes" / "9.json", input.substr(0, split));
  writeFile(fixture.root / "resources" / "fuzz" / "t.json",
            split == std::string_view::npos ? std::string_view("{}") : input.substr(split + 5));
  fixture.resources->releaseUnused();
  try {
    tg::Scene scene(fixture.engine.ctx(), {9, {}});
    fixture.resources->loadScene(scene, {9, {}}, true);
  } catch (const tg::ContentError&) {
  }
  try {
    tg::Scene scene(fixture.engine.ctx(), {9, {}});
    fixture.resources->instantiate(scene, "fuzz/t");
  } catch (const tg::ContentError&) {
  }
  return 0;
}
