/*
 * Maps sprite names to a shape, colour and rotation. The table starts with built-in shapes in
 * white, and a content folder's sprites.json may add entries or replace them. Lookups return a
 * copy, with a default definition for unknown names.
 */
#include "engine/ui/sprites.h"

#include "engine/content/codec.h"
#include "engine/content/content_error.h"
#include "engine/content/resources.h"
#include "engine/content/codec.h"

namespace tg {

namespace {
const std::pair<const char*, SpriteShape> kShapes[] = {
    {"solid", SpriteShape::Solid}, {"rounded", SpriteShape::Rounded}, {"circle", SpriteShape::Circle},
    {"arrow", SpriteShape::Arrow}, {"tick", SpriteShape::Tick},       {"lamp", SpriteShape::Lamp},
    {"none", SpriteShape::None}};
}

// Leaves out unchanged when no name matches.
bool parseSpriteShape(std::string_view name, SpriteShape& out) {
  for (auto& [n, s] : kShapes)
    if (name == n) {
      out = s;
      return true;
    }
  return false;
}

SpriteLibrary::SpriteLibrary() {
  for (auto& [n, s] : kShapes) defs_[n] = SpriteDef{s, Color::white(), 0};
  defs_[""] = SpriteDef{};
}

void SpriteLibrary::loadFrom(const std::filesystem::path& contentDir) {
  std::filesystem::path file = contentDir / "sprites.json";
  // The file is optional, but one that exists must be valid: wrong contents raise an error naming
  // the file and sprite.
  if (!std::filesystem::exists(file)) return;
  Json j = readJsonFile(file);
  if (!j.is_object()) throw ContentError(file.string() + ": expected an object of sprites");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const Json& e = it.value();
    std::string where = file.string() + ": sprite \"" + it.key() + "\"";
    SpriteDef d;
    if (!e.is_object() || !e.contains("shape") || !e["shape"].is_string() ||
        !parseSpriteShape(e["shape"].get<std::string>(), d.shape))
      throw ContentError(where + " needs a shape: solid, rounded, circle, arrow, tick, lamp or none");
    if (e.contains("color") && !colorFromJson(e["color"], d.color))
      throw ContentError(where + ": color must be \"#rrggbb\" or [r, g, b, a]");
    if (e.contains("rotation")) {
      if (!e["rotation"].is_number()) throw ContentError(where + ": rotation must be a number");
      d.rotation = e["rotation"].get<float>();
    }
    // Stored only once all its fields have passed, so a bad entry is never half applied. Entries
    // read before it stay in the table when the error is thrown.
    defs_[it.key()] = d;
  }
}

SpriteDef SpriteLibrary::find(std::string_view name) const {
  auto it = defs_.find(name);
  return it == defs_.end() ? SpriteDef{} : it->second;
}

}  // namespace tg
