#pragma once
// The real game on the shipped content for scenario tests: headless, fake services, a quiet log.
#include <memory>
#include <string_view>

#include "app/runner/game_runtime.h"
#include "engine/store/save_store.h"

namespace tg::testing {

// Started in `first`; the caller runs the frames it needs.
inline std::unique_ptr<GameRuntime> quietGame(std::unique_ptr<SaveStore> store, SceneId first) {
  auto game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
  game->ctx().log.setSink([](LogLevel, std::string_view) {});
  game->engine().loadNow(first);
  return game;
}

// What the garage's bicycle list writes on its first start: the first pedal bike's strengths.
inline void firstBicycle(SaveStore& st) {
  st.setInt("speed", 20);
  st.setInt("wheelie", 30);
}

}  // namespace tg::testing
