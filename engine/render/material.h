#pragma once
// Materials are shared by reference: every renderer naming "chassis" holds the same Material,
// so recolouring it recolours all of them. Named materials come from the content file
// materials.json ({"chassis": {"color": "#c01010"}}); a material written inline in a scene
// ({"color": [1, 0, 0]}) belongs to that renderer alone.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/codec_fwd.h"
#include "engine/content/reflect_fwd.h"
#include "engine/core/scene.h"

namespace tg {

struct Material {
  std::string name;              // empty for an inline material
  Color color = Color::white();  // alpha below 1 draws blended
  std::string texture;           // "" or a procedural texture (see proceduralTextureNames)
  float textureScale = 1;        // texture repeats per metre of texture coordinate
  bool unlit = false;            // ignores light and shadow
  Color horizonColor{0.85f, 0.9f, 1, 1};  // as a sky: the colour at the horizon
  // Paint finishes and patterns (the garage's special paints); plain materials keep 0 and 0.
  enum Finish { Gloss = 0, Metallic = 1, Matte = 2 };
  enum Pattern { NoPattern = 0, Stripes = 1, TwoTone = 2 };
  int finish = Gloss;
  int pattern = NoPattern;
  Color color2 = Color::white();  // the pattern's second colour
  float patternScale = 4;          // stripes per unit of texture coordinate
  bool special() const { return finish != Gloss || pattern != NoPattern; }

  static void reflect(RecordBuilder<Material>& b);
};
using MaterialRef = std::shared_ptr<Material>;

// Texture names a material may use.
bool isProceduralTexture(std::string_view name);
const std::vector<std::string>& proceduralTextureNames();

// The scene's named materials, read from materials.json in the content folder on first use.
class MaterialLibrary : public SceneSystem {
 public:
  static MaterialLibrary& of(Scene& scene);
  // Shared material by name; null when neither the file nor add() defines it.
  MaterialRef find(std::string_view name);
  MaterialRef add(std::string name, Material m);
  // Throws ContentError naming the file for bad JSON or a bad entry.
  void loadFile(const std::filesystem::path& file);
  // Where materials.json is looked for; only before the first lookup.
  void setContentDir(std::filesystem::path dir) {
    if (!loaded_) dir_ = std::move(dir);
  }
  bool hasContentDir() const { return !dir_.empty(); }

 private:
  void ensureLoaded();
  std::map<std::string, MaterialRef, std::less<>> named_;
  std::filesystem::path dir_;
  bool loaded_ = false;
};

template <>
struct Codec<MaterialRef> {
  static void read(const Json& j, MaterialRef& v, LoadContext& c);
  static Json write(const MaterialRef& v);
};

}  // namespace tg
