/*
 * Carries out one run from options to exit code. setUp opens the content, store and services and
 * builds the game; then a window is opened unless the run is headless, the scene is loaded, and
 * either the fixed-step or the real-time loop plays it. finish shuts the engine down and writes
 * the dump and summary. Program owns the game and script throughout, and failures travel as
 * exceptions to runProgram, which turns them into a message and an exit code.
 */
#include "app/runner/runtime.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <ostream>

#include "app/runner/dump.h"
#include "app/runner/game_runtime.h"
#include "app/runner/program.h"
#include "app/runner/script_player.h"
#include "engine/content/content_error.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/services/services.h"
#include "engine/render/desktop_frontend.h"
#include "engine/store/save_store.h"
#include "engine/store/store_error.h"

#ifndef TG_CONTENT_DIR
#define TG_CONTENT_DIR "content"
#endif

namespace tg {
namespace fs = std::filesystem;

fs::path contentDir(const RunOptions& o) {
  if (o.content) return *o.content;
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("TWISTGRIP_CONTENT"); env && *env) return env;
  return TG_CONTENT_DIR;
}

namespace {

// Uses the values parseStoreSeed already converted; a kind other than 'i' or 'f' is stored as a
// string.
void seedStore(SaveStore& store, const std::vector<StoreSeed>& sets) {
  for (const StoreSeed& s : sets) {
    if (s.kind == 'i') store.setInt(s.key, s.intValue);
    else if (s.kind == 'f') store.setFloat(s.key, s.floatValue);
    else store.setString(s.key, s.value);
  }
}

// When a headless run ends without --seconds or --frames.
long frameBudget(const RunOptions& o, const ScriptPlayer* script) {
  // An exact frame count wins. Otherwise the length is --seconds, or one second past the script's
  // last command, or 5 seconds with no script. With a last command at 2.5 s and 60 fps, 3.5 * 60 +
  // 0.5 = 210.5 is cut to 210 frames; --seconds 0 gives none.
  if (o.frames) return *o.frames;
  double seconds = o.seconds ? *o.seconds : (script ? script->lastTime() + 1.0 : 5.0);
  return static_cast<long>(seconds * o.fps + 0.5);
}

// Runs before the --set values are stored, so a mistyped scene or component ends the run without
// applying them. A watched object that does not exist is no error, because the dump reports it as
// not present.
void checkRequest(const RunOptions& o, GameRuntime& g) {
  if (!g.resources().sceneExists(o.scene))
    throw UsageError("unknown scene \"" + o.scene.text() + "\" (no " +
                     g.resources().sceneFile(o.scene).string() + ")");
  for (const WatchTarget& w : o.watches)
    if (!w.component.empty() && !g.registry().find(w.component))
      throw UsageError("unknown component \"" + w.component + "\" in --watch " + w.text());
}

}  // namespace

void setUp(const RunOptions& o, Program& p, std::ostream& err) {
  fs::path content = contentDir(o);
  Links links = loadLinks(content / "config" / "links.json");
  std::unique_ptr<ScriptPlayer> script;
  // The script is read before the store is opened, so a script that does not parse stops the run
  // without touching saved data.
  if (o.script) script = std::make_unique<ScriptPlayer>(loadScript(*o.script), o.script->string());
  std::string notice;
  auto store = SaveStore::open(o.save ? *o.save : SaveStore::defaultPath(), &notice);
  if (!notice.empty()) err << notice << "\n";
  // Headless runs get the fake services, windowed ones the desktop services.
  Services services = o.headless ? Services::fake(links) : Services::desktop({defaultDataDir(), links});
  std::string audioNotice;
  p.game = std::make_unique<GameRuntime>(content, std::move(store), std::move(services), o.headless,
                                         &audioNotice);
  if (!audioNotice.empty()) err << audioNotice << "\n";
  checkRequest(o, *p.game);
  seedStore(p.game->store(), o.sets);
  // Seeded values are committed before the first scene loads.
  p.game->store().commit();
  p.engine = &p.game->engine();
  // Unseeded runs differ, so every fresh install draws its own default name.
  p.engine->ctx().random.setSeed(o.seed ? *o.seed : Random::freshSeed());
  p.script = std::move(script);
  // A script with a tilt command turns the sensor on before the scene loads, not only when that
  // command comes due.
  if (p.script && p.script->tilts()) p.game->input().setTiltSensor(true);
  if (p.script) p.game->addInputSource(p.script.get());
}

namespace {

// Each frame advances the game by exactly 1/fps without waiting for a clock, so game time does not
// depend on how fast the machine is. A stop request is checked before each frame.
void runHeadless(const RunOptions& o, Program& p) {
  const long frames = frameBudget(o, p.script.get());
  const double dt = 1.0 / o.fps;
  for (long i = 0; i < frames && !stopRequested(p); ++i) {
    p.engine->frame(dt);
    if (Scene* s = p.engine->scene()) s->scheduler().rethrowErrors();
  }
}

}  // namespace

// Either side can end a run: the game through its context or the script through its quit command.
// Both loops ask here before starting a frame.
bool stopRequested(Program& p) {
  return p.engine->ctx().quitRequested || (p.script && p.script->quit());
}

std::unique_ptr<DesktopFrontend> openWindow(Program& p) {
  std::string error;
  auto fe = DesktopFrontend::create(FrontendOptions{}, &error);
  if (!fe) throw NoDisplay(error);
  p.game->addInputSource(fe.get());
  // The handler holds a bare game pointer. runProgram declares the window after the Program, so
  // the window is destroyed first. Events other than PadButton are handled as axis movements.
  fe->setPadHandler([game = p.game.get()](const WindowEvent& e) {
    if (e.kind == WindowEvent::PadButton) game->padButton(e.text, e.down);
    else game->padAxis(e.text, e.value);
  });
  p.game->engine().ctx().headless = false;
  p.game->keyHints().setEnabled(true);
  return fe;
}

namespace {

// Plays in real time until the window closes, the script quits or the run length is reached.
void runWindowed(const RunOptions& o, Program& p, std::ostream& out, std::ostream& err,
                 DesktopFrontend& fe) {
  // Bench mode is tested first and replaces both the screenshot and the real-time loop.
  if (o.benchFrames) {
    if (runBenchFrames(fe, *p.engine, static_cast<int>(*o.benchFrames), out) != 0)
      throw std::runtime_error("--bench-frames failed");
    return;
  }
  // At 60 fps --seconds 0.5 gives 30 frames, and --seconds 0 is raised to 1 frame. With neither
  // length given, 30 frames run before the picture.
  if (o.screenshot) {
    // The picture is taken after the run length, counted in frames of 1/fps.
    int frames = o.frames    ? static_cast<int>(*o.frames)
                 : o.seconds ? std::max(1, static_cast<int>(std::lround(*o.seconds * o.fps)))
                             : 30;
    if (runScreenshot(fe, *p.engine, frames, *o.screenshot, err) != 0)
      throw std::runtime_error("cannot write screenshot " + o.screenshot->string());
    return;
  }
  using Clock = std::chrono::steady_clock;
  // Starting last at begin makes the first step close to zero.
  auto begin = Clock::now(), last = begin;
  for (long frame = 1; !stopRequested(p); ++frame) {
    auto now = Clock::now();
    // A stall (window dragged, debugger) must not arrive as one huge step.
    double dt = std::min(0.25, std::chrono::duration<double>(now - last).count());
    last = now;
    p.engine->frame(dt);
    if (Scene* s = p.engine->scene()) s->scheduler().rethrowErrors();
    // Counting starts at 1 and is checked after the frame, so --frames 3 runs exactly three unless
    // something stops it sooner.
    if (o.frames && frame >= *o.frames) break;
    // The limit uses real time since begin, not the sum of the steps, so a stall counts in full
    // although its step was capped at 0.25 s. Even --seconds 0 plays one frame if no stop was
    // requested.
    if (o.seconds && std::chrono::duration<double>(Clock::now() - begin).count() >= *o.seconds) break;
  }
}

void finish(const RunOptions& o, Program& p, std::ostream& out) {
  // Shutdown comes first so that the dump and the summary both describe the state it leaves.
  p.engine->shutdown();
  Context& ctx = p.engine->ctx();
  if (o.dump) {
    // Saved strings and keys may hold any bytes; JSON must be UTF-8, so bad sequences
    // become U+FFFD. The text is built before the file is opened, so a failure cannot
    // leave an empty dump behind.
    const std::string text =
        buildDump(ctx, o.watches).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::ofstream f(*o.dump);
    // The explicit flush brings write errors, such as a full disk, to light here; the stream's
    // destructor would drop them silently.
    if (!(f << text << "\n") || !f.flush())
      throw std::runtime_error("cannot write dump file " + o.dump->string());
  }
  out << "twistgrip: ran " << ctx.time.frameCount << " frames (" << ctx.time.unscaledTime
      << " s); scene " << (ctx.scene ? ctx.scene->id().text() : "none") << "; "
      << p.game->store().entries().size() << " saved keys\n";
}

}  // namespace

int runProgram(const RunOptions& o, std::ostream& out, std::ostream& err) {
  if (o.help) {
    out << usageText();
    return kExitOk;
  }
  // Declared outside the try block so that it outlives the window, whose pad handler points into
  // the game.
  Program p;
  // Handlers are tried in order, and NoDisplay, UsageError and ScriptError are also
  // std::exceptions, so the general handler has to stay last or they would lose their own exit
  // codes.
  try {
    setUp(o, p, err);
    std::unique_ptr<DesktopFrontend> window;
    if (!o.headless) window = openWindow(p);
    p.engine->loadNow(o.scene);
    if (window)
      runWindowed(o, p, out, err, *window);
    else
      runHeadless(o, p);
    finish(o, p, out);
  } catch (const NoDisplay& e) {
    err << "twistgrip: cannot open a window: " << e.what() << "\n";
    return kExitNoDisplay;
  } catch (const UsageError& e) {
    err << "twistgrip: " << e.what() << "\n";
    return kExitBadInput;
  } catch (const ScriptError& e) {
    err << "twistgrip: " << e.what() << "\n";
    return kExitBadInput;
  } catch (const ContentError& e) {
    err << "twistgrip: content error: " << e.what() << "\n";
    return kExitFailure;
  } catch (const StoreError& e) {
    err << "twistgrip: saved state error: " << e.what() << "\n";
    return kExitFailure;
  } catch (const std::exception& e) {
    err << "twistgrip: " << e.what() << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace tg
