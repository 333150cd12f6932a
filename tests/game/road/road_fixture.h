#pragma once
// A content folder with the shipped road templates and a scene holding a bare rider "mopo".
#include <filesystem>
#include <memory>
#include <string>

#include "../../support/temp_content.h"
#include "app/runner/game_runtime.h"
#include "engine/core/scene.h"

namespace tg::testing {

class RoadGame {
 public:
  RoadGame() {
    std::filesystem::create_directory_symlink(std::filesystem::path(TG_SOURCE_DIR) / "content/resources/road",
                                              content.dir() / "resources/road");
    std::filesystem::create_symlink(std::filesystem::path(TG_SOURCE_DIR) / "content/materials.json",
                                    content.dir() / "materials.json");
  }
  TempContent content;
  std::unique_ptr<GameRuntime> game;

  template <class F>
  void start(const std::string& objects, F&& seed) {
    content.scene("road", R"({"objects": [{"name": "mopo"}, )" + objects + "]}");
    auto store = SaveStore::inMemory();
    seed(*store);
    game = std::make_unique<GameRuntime>(content.dir(), std::move(store), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({-1, "road"});
    game->frames(1, 0.0);
  }
  void start(const std::string& objects) {
    start(objects, [](SaveStore&) {});
  }
  Scene& scene() { return game->scene(); }
  Object* find(const char* n) { return scene().findIncludingInactive(n); }
  // Puts the rider at the newest tile's start each frame, so the generator lays one more.
  void layTiles(int frames) {
    Object* rider = find("mopo");
    for (int i = 0; i < frames; ++i) {
      rider->setPosition(roots("road_").back()->position());
      game->frames(1);
    }
  }
  // Root objects whose name starts with prefix, in scene order.
  std::vector<Object*> roots(const std::string& prefix) {
    std::vector<Object*> out;
    for (Object* o : scene().roots())
      if (!o->destroyPending() && o->name().rfind(prefix, 0) == 0) out.push_back(o);
    return out;
  }
};

// The generator with the shipped templates and the given settings (a JSON fragment).
inline std::string generatorNode(const std::string& settings) {
  std::string curves;
  for (const char* sev : {"Light", "Easy", "Medium", "Hard", "Extreme"}) {
    std::string lower = sev;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
    curves += std::string(R"("roadPrefR_)") + sev + R"(": "road/r_)" + lower + R"(", "roadPrefL_)" + sev +
              R"(": "road/l_)" + lower + R"(", )";
  }
  return R"({"name": "generator", "components": [{"type": "roadGenerate", "roadPref_Straight": "road/straight", )" +
         curves +
         R"("roadPref_Up": "road/up", "roadPref_Down": "road/down", "roadPref_LeanR": "road/lean_r",
         "roadPref_LeanL": "road/lean_l", )" +
         settings + "}]}";
}

}  // namespace tg::testing
