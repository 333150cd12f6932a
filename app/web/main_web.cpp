// The game in a browser page. The browser owns the loop: main() mounts the saved progress
// and returns; once it is loaded the game starts and runs one engine frame per animation
// frame. Content and the font are packed under the paths the desktop build reads.
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/runner/program.h"
#include "app/runner/runtime.h"
#include "engine/platform/web/browser_motion.h"
#include "engine/platform/web/browser_storage.h"
#include "engine/ui/canvas.h"

namespace {
constexpr const char* kSaveDir = "/save";
}  // namespace

struct WebGame {
  tg::RunOptions options;
  tg::Program program;
  std::unique_ptr<tg::DesktopFrontend> window;
  tg::BrowserMotion motion;
  tg::BrowserStorage storage;
  double lastMs = -1;
};

namespace {

void fail(const std::string& why) {
  std::cerr << "twistgrip: " << why << "\n";
  EM_ASM({ if (Module.tgFailed) Module.tgFailed(UTF8ToString($0)); }, why.c_str());
  emscripten_cancel_main_loop();
}

}  // namespace

// What the page's tests read (see page.js): saved values, the scene, where a widget sits.
extern "C" {
EMSCRIPTEN_KEEPALIVE int tg_web_store_int(WebGame* g, const char* key) {
  return g->program.game->store().getInt(key);
}
EMSCRIPTEN_KEEPALIVE int tg_web_scene(WebGame* g) {
  const tg::Scene* s = g->program.engine->scene();
  return s ? s->id().index : -1;
}
// One side of the widget's box in drawable pixels from the top-left (0 x, 1 y, 2 w, 3 h);
// -1 when no widget of that name is on screen.
EMSCRIPTEN_KEEPALIVE float tg_web_widget(WebGame* g, const char* name, int side) {
  tg::Scene* s = g->program.engine->scene();
  tg::Object* o = s ? s->find(name) : nullptr;
  if (!o || !tg::isOnScreen(*o)) return -1;
  auto box = tg::screenRectOf(*o);
  if (!box) return -1;
  const float sides[] = {box->x, box->y, box->w, box->h};
  return sides[std::clamp(side, 0, 3)];
}
}

namespace {

void frame(void* arg) {
  auto* g = static_cast<WebGame*>(arg);
  const double now = emscripten_get_now();
  // A tab in the background gets no frames; coming back must not arrive as one huge step.
  const double dt = g->lastMs < 0 ? 1.0 / 60 : std::min(0.25, (now - g->lastMs) / 1000.0);
  g->lastMs = now;
  try {
    g->program.engine->frame(dt);
    if (tg::Scene* s = g->program.engine->scene()) s->scheduler().rethrowErrors();
    g->storage.afterFrame(g->program.game->store());
    EM_ASM({ if (Module.tgFrame) Module.tgFrame(); });
  } catch (const std::exception& e) {
    fail(e.what());
  }
}

// Browsers start audio suspended. Emscripten's OpenAL resumes it on the first touchstart,
// which mobile Chrome does not count as a gesture; the page retries on every gesture.
void exposeAudioResume() {
  EM_ASM({
    Module.tgResumeAudio = function() {
      if (typeof AL === 'undefined' || !AL.currentCtx) return;
      var ctx = AL.currentCtx.audioCtx;
      if (ctx && ctx.state === 'suspended') ctx.resume();
    };
    Module.tgAudioState = function() {
      return typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx.state : 'none';
    };
  });
}

void start() {
  auto* g = new WebGame();  // lives as long as the page
  g->options.save = std::filesystem::path(kSaveDir) / "twistgrip.db";
  g->options.content = "/content";
  try {
    tg::setUp(g->options, g->program, std::cerr);
    g->window = tg::openWindow(g->program);
    g->program.game->addInputSource(&g->motion);
    g->program.engine->loadNow(g->options.scene);
  } catch (const std::exception& e) {
    fail(e.what());
    return;
  }
  exposeAudioResume();
  EM_ASM({ Module.tgGame = $0; if (Module.tgStarted) Module.tgStarted(); }, g);
  emscripten_set_main_loop_arg(frame, g, 0, false);
}

}  // namespace

int main() {
  tg::mountBrowserStorage(kSaveDir, start);
  return 0;
}
