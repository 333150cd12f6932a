/*
 * Puts a small key caption on canvas buttons that a controller map ties to keys. When a scene
 * loads with hints enabled and a map set, the scene is walked for matching button names, each key
 * list becomes one text, and the labels are then created as children of the buttons.
 */
#include "engine/ui/key_hints.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"

namespace tg {

namespace {

std::string keyName(const std::string& key) {
  static const std::map<std::string, std::string, std::less<>> names = {
      {"escape", "Esc"}, {"up", "Up"}, {"down", "Down"}, {"left", "Left"}, {"right", "Right"},
      {"space", "Space"}, {"return", "Enter"}, {"tab", "Tab"}, {"backspace", "Bksp"}};
  if (auto it = names.find(key); it != names.end()) return it->second;
  std::string out = key;
  // Names outside the table only get a capital first letter, as in "f1" to "F1". The cast matters
  // because std::toupper is undefined for negative char values.
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// Letters and digits before named keys: "W/Up" reads better than "Up/W".
bool before(const std::string& a, const std::string& b) {
  if ((a.size() == 1) != (b.size() == 1)) return a.size() == 1;
  return a < b;
}

void label(Scene& scene, Object& button, const std::string& text) {
  Object* hint = scene.create(KeyHints::kLabelName, &button);
  auto* rect = hint->add<UiRect>();
  // 11 units a character plus 10, but at least 26: "W" gets 26 and "W/Up" gets 54.
  const float width = std::max(26.0f, 11.0f * static_cast<float>(text.size()) + 10);
  rect->size = {width, 24};
  // On the button's top edge at its right corner, half outside, so the caption stays readable.
  rect->anchorMin = rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 0.5f};
  // The centre is measured from the button's top right corner, so at any width the label sticks
  // out 6 units to the right and 8 above.
  hint->setLocalPosition({-width / 2 + 6, -4, 0});
  auto* back = hint->add<Image>();
  back->color = {0.05f, 0.05f, 0.08f, 0.8f};
  back->sprite = "rounded";
  // With this on, the plate's overhang would take touches for the button, since a hit climbs to
  // the nearest widget.
  back->raycastTarget = false;
  auto* caption = hint->add<Text>();
  caption->text = text;
  caption->fontSize = 17;
  caption->color = Color::white();
  caption->alignment = 1;
  caption->wrap = false;
}

}  // namespace

std::string KeyHints::caption(std::vector<std::string> keys) {
  // Sorts by the raw key names, not the displayed ones: {"right", "left", "a"} gives
  // "A/Left/Right".
  std::sort(keys.begin(), keys.end(), before);
  std::string out;
  for (const std::string& k : keys) {
    if (!out.empty()) out += '/';
    out += keyName(k);
  }
  return out;
}

int KeyHints::addHints(Scene& scene, const ControllerMap& map) {
  const auto byButton = map.keysByButton();
  std::vector<std::pair<Object*, std::string>> todo;
  scene.forEachObject([&](Object* o) {
    // Being under a canvas is enough; a button parked off screen is labelled too, ready for when
    // it moves in.
    auto it = byButton.find(o->name());
    if (it != byButton.end() && o->get<Button>() && canvasOf(*o)) todo.emplace_back(o, caption(it->second));
  });
  // Added after the walk: new children must not join the walk itself.
  for (auto& [button, text] : todo) label(scene, *button, text);
  return static_cast<int>(todo.size());
}

void KeyHints::sceneLoaded(Context&, Scene& scene) {
  if (enabled_ && map_) addHints(scene, *map_);
}

bool buttonShown(const Scene& scene, const std::string& name) {
  const Object* o = scene.find(name);
  return o && o->get<Button>() && isOnScreen(*o);
}

}  // namespace tg
