/*
 * Plays a parsed script into the running game. At the start of each frame beginFrame runs the
 * commands that have come due, and run carries each one out on a widget, the input state or a
 * registered component operation. next_ marks the first command not yet run and only moves
 * forward. A command that does not fit the current scene throws a ScriptError with its script
 * line.
 */
#include "app/runner/script_player.h"

#include <cstdlib>

#include "engine/content/binding.h"
#include "engine/content/op_arg.h"
#include "engine/content/registry.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"

namespace tg {

// Never returns, so callers use the pointer they have just tested without another check.
void ScriptPlayer::fail(const ScriptCommand& c, const std::string& why) const {
  throw ScriptError(file_ + ":" + std::to_string(c.line) + ": " + why);
}

// setUp asks this before the first frame, to decide whether the tilt sensor is on from the start.
bool ScriptPlayer::tilts() const {
  for (const ScriptCommand& c : commands_)
    if (c.verb == ScriptVerb::Tilt) return true;
  return false;
}

// Everything due runs in the same frame, in list order, until a quit, which also drops later
// commands with the same time. The 1e-9 margin absorbs rounding: ten steps of 0.1 add up to
// 0.9999999999999999, and a command at 1 should still run then.
void ScriptPlayer::beginFrame(Context& ctx) {
  // Scripts run on unscaled time, so a paused game can still be resumed.
  while (!quit_ && next_ < commands_.size() && commands_[next_].at <= ctx.time.unscaledTime + 1e-9)
    run(ctx, commands_[next_++]);
}

void ScriptPlayer::run(Context& ctx, const ScriptCommand& c) {
  Scene* scene = ctx.scene;
  auto uiObject = [&](const std::string& name) -> Object* {
    Object* o = scene ? scene->find(name) : nullptr;
    if (!o) fail(c, "no active object \"" + name + "\"");
    return o;
  };
  auto button = [&](const std::string& name) -> Button* {
    Button* b = uiObject(name)->get<Button>();
    if (!b) fail(c, "\"" + name + "\" is not a button");
    return b;
  };
  switch (c.verb) {
    case ScriptVerb::Press: button(c.args[0])->pointerDown(); break;
    case ScriptVerb::Release: button(c.args[0])->pointerUp(); break;
    // Press and release happen within one frame. An object with both a button and a toggle is
    // treated as a button.
    case ScriptVerb::Click: {
      Object* o = uiObject(c.args[0]);
      if (auto* b = o->get<Button>()) {
        b->pointerDown();
        b->pointerUp();
      } else if (auto* t = o->get<Toggle>()) {
        t->click();
      } else {
        fail(c, "\"" + c.args[0] + "\" is neither a button nor a toggle");
      }
      break;
    }
    case ScriptVerb::Tilt: {
      // Only x is replaced; y and z keep their current values.
      Vec3 a = ctx.input->acceleration();
      a.x = std::strtof(c.args[0].c_str(), nullptr);
      ctx.input->setAcceleration(a);
      ctx.input->setTiltSensor(true);
      break;
    }
    case ScriptVerb::Key: ctx.input->tapKey(c.args[0]); break;
    case ScriptVerb::Hold: ctx.input->setKey(c.args[0], true); break;
    case ScriptVerb::Unhold: ctx.input->setKey(c.args[0], false); break;
    case ScriptVerb::Call: {
      // Unlike the widget commands, call also reaches inactive objects.
      Object* o = scene ? scene->findIncludingInactive(c.args[0]) : nullptr;
      if (!o) fail(c, "no object \"" + c.args[0] + "\"");
      Component* comp = componentByTypeName(*o, c.args[1], ctx.registry());
      if (!comp) fail(c, "\"" + c.args[0] + "\" has no component " + c.args[1]);
      // The parser guarantees three or four arguments; without the fourth, the operation gets a
      // default OpArg.
      OpArg arg = c.args.size() > 3 ? parseOpArg(c.args[3]) : OpArg{};
      if (!ctx.registry().call(*comp, c.args[2], arg))
        fail(c, c.args[1] + " has no operation \"" + c.args[2] + "\"");
      break;
    }
    case ScriptVerb::Slider: {
      auto* s = uiObject(c.args[0])->get<Slider>();
      if (!s) fail(c, "\"" + c.args[0] + "\" is not a slider");
      s->setValue(std::strtof(c.args[1].c_str(), nullptr));
      break;
    }
    case ScriptVerb::Type: {
      auto* f = uiObject(c.args[0])->get<InputField>();
      if (!f) fail(c, "\"" + c.args[0] + "\" is not an input field");
      f->type(c.args[1]);
      break;
    }
    // Only sets the flag. The frame in progress finishes, and the loop sees the request through
    // stopRequested before the next one.
    case ScriptVerb::Quit: quit_ = true; break;
  }
}

}  // namespace tg
