#pragma once
// Desktop help: a small label with the key's name beside every on-screen button a keyboard
// key presses (from the controller map), so a player with a keyboard sees what to press.
// Touch and headless runs leave it off; the desktop front end's owner turns it on.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/controller_map.h"

namespace tg {

class KeyHints : public FrameHook {
 public:
  explicit KeyHints(const ControllerMap* map) : map_(map) {}
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  void sceneLoaded(Context& ctx, Scene& scene) override;

  // Labels every button of the scene that `map` names. Returns how many labels it added.
  static int addHints(Scene& scene, const ControllerMap& map);
  // How a list of keys reads on a label: {"up", "w"} -> "W/Up", {"escape", "p"} -> "P/Esc".
  static std::string caption(std::vector<std::string> keys);

  static constexpr const char* kLabelName = "keyhint";

 private:
  const ControllerMap* map_;
  bool enabled_ = false;
};

// A button that a key may press now: active in the hierarchy and on the canvas (not moved
// off-screen). Unknown names and objects without a Button are not shown.
bool buttonShown(const Scene& scene, const std::string& name);

}  // namespace tg
