#pragma once
// The pieces of one run that the command-line loop and the browser's frame callback share.
#include <iosfwd>
#include <memory>
#include <stdexcept>

#include "app/runner/game_runtime.h"
#include "app/runner/options.h"
#include "app/runner/script_player.h"
#include "engine/render/desktop_frontend.h"

namespace tg {

struct NoDisplay : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Program {
  std::unique_ptr<GameRuntime> game;
  std::unique_ptr<ScriptPlayer> script;
  Engine* engine = nullptr;
};

// Opens the store, content and services the options name; notices go to err.
void setUp(const RunOptions& o, Program& p, std::ostream& err);
// The game window with its input wired to the game. Throws NoDisplay.
std::unique_ptr<DesktopFrontend> openWindow(Program& p);
bool stopRequested(Program& p);

}  // namespace tg
