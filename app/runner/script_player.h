#pragma once
#include <vector>

#include "app/runner/script.h"
#include "engine/core/engine.h"

namespace tg {

// Plays a script's commands at their times, before the frame's game code runs. Commands act
// through the same entry points as fingers and keys (buttons, sliders, input state).
class ScriptPlayer : public FrameHook {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName = "script")
      : commands_(std::move(commands)), file_(std::move(fileName)) {}
  void beginFrame(Context& ctx) override;
  bool finished() const { return next_ >= commands_.size(); }
  bool quit() const { return quit_; }
  double lastTime() const { return commands_.empty() ? 0.0 : commands_.back().at; }
  // A script that tilts plays the device's tilt sensor, from the first frame on.
  bool tilts() const;

 private:
  void run(Context& ctx, const ScriptCommand& c);
  [[noreturn]] void fail(const ScriptCommand& c, const std::string& why) const;

  std::vector<ScriptCommand> commands_;
  std::string file_;
  size_t next_ = 0;
  bool quit_ = false;
};

}  // namespace tg
