#pragma once
// Sprites are drawn, not loaded: a sprite name picks a built-in shape ("solid", "rounded",
// "circle", "arrow", "tick", "lamp", "none") or an entry of the content file sprites.json,
// {"name": {"shape": "rounded", "color": "#ffd000", "rotation": 180}}.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace tg {

enum class SpriteShape { Solid, Rounded, Circle, Arrow, Tick, Lamp, None };

struct SpriteDef {
  SpriteShape shape = SpriteShape::Solid;
  Color color = Color::white();  // multiplied into the image colour
  float rotation = 0;            // degrees anticlockwise; the arrow points right at 0
};

class SpriteLibrary {
 public:
  SpriteLibrary();
  // Reads sprites.json from the content folder when there is one. Throws ContentError
  // naming the file for a malformed entry.
  void loadFrom(const std::filesystem::path& contentDir);
  void add(std::string name, SpriteDef def) { defs_[std::move(name)] = def; }
  // Unknown names draw as solid, so a missing sprite shows as a plain panel.
  SpriteDef find(std::string_view name) const;
  bool has(std::string_view name) const { return defs_.find(name) != defs_.end(); }

 private:
  std::map<std::string, SpriteDef, std::less<>> defs_;
};

bool parseSpriteShape(std::string_view name, SpriteShape& out);

}  // namespace tg
