/*
 * Turns JSON into shared Material objects and back. Codec<MaterialRef> takes a string as a name to
 * look up in the scene's MaterialLibrary and an object as a material of its own. The library is
 * created the first time a scene asks for it and reads its file at the first find. Both routes use
 * the same field list and the same texture check.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/content/codec.h"
#include "engine/content/content_error.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"

namespace tg {

// The name is not a field: add sets it from the key, so an inline material stays unnamed and write
// can tell the two kinds apart.
void Material::reflect(RecordBuilder<Material>& b) {
  b.field("color", &Material::color)
      .field("texture", &Material::texture)
      .field("textureScale", &Material::textureScale)
      .field("unlit", &Material::unlit)
      .field("horizonColor", &Material::horizonColor)
      .field("finish", &Material::finish)
      .field("pattern", &Material::pattern)
      .field("color2", &Material::color2)
      .field("patternScale", &Material::patternScale);
}

const std::vector<std::string>& proceduralTextureNames() {
  static const std::vector<std::string> names = {"white", "checker", "stripes", "noise", "asphalt", "grid"};
  return names;
}

bool isProceduralTexture(std::string_view name) {
  if (name.empty()) return true;
  const auto& n = proceduralTextureNames();
  return std::find(n.begin(), n.end(), name) != n.end();
}

MaterialLibrary& MaterialLibrary::of(Scene& scene) {
  if (auto* m = scene.system<MaterialLibrary>()) return *m;
  auto lib = std::make_unique<MaterialLibrary>();
  // Without resources the folder stays empty, and reading a named material can still supply it
  // later.
  if (scene.ctx().hasResources()) lib->setContentDir(scene.ctx().resources().root());
  scene.addSystem(std::move(lib));
  return *scene.system<MaterialLibrary>();
}

void MaterialLibrary::ensureLoaded() {
  if (loaded_) return;
  // Set before the read, so the file is tried once even if it is absent or throws.
  loaded_ = true;
  if (!dir_.empty() && std::filesystem::exists(dir_ / "materials.json")) loadFile(dir_ / "materials.json");
}

void MaterialLibrary::loadFile(const std::filesystem::path& file) {
  // A direct call also counts as the load, so a later find does not read materials.json over it.
  loaded_ = true;
  Json j = readJsonFile(file);
  if (!j.is_object()) throw ContentError(file.string() + ": expected an object of materials");
  // Colours and fields go through the same codecs as scene files; a scratch load context
  // gives their messages the file name.
  Context ctx;
  Scene scratch(ctx, SceneId{-1, "materials"});
  LoadContext lc(scratch, nullptr, file.string());
  for (auto it = j.begin(); it != j.end(); ++it) {
    Material m;
    lc.where = "material \"" + it.key() + "\"";
    Codec<Material>::read(it.value(), m, lc);
    if (!isProceduralTexture(m.texture))
      throw ContentError(file.string() + ": material \"" + it.key() + "\" has an unknown texture \"" + m.texture + "\"");
    add(it.key(), m);
  }
}

MaterialRef MaterialLibrary::find(std::string_view name) {
  ensureLoaded();
  auto it = named_.find(name);
  return it == named_.end() ? nullptr : it->second;
}

MaterialRef MaterialLibrary::add(std::string name, Material m) {
  // Copied here because the next line moves the name into the map key.
  m.name = name;
  auto& slot = named_[std::move(name)];
  if (slot) *slot = std::move(m);  // keep the object others already hold
  else slot = std::make_shared<Material>(std::move(m));
  return slot;
}

void Codec<MaterialRef>::read(const Json& j, MaterialRef& v, LoadContext& c) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (j.is_string()) {
    std::string name = j.get<std::string>();
    MaterialLibrary& lib = MaterialLibrary::of(c.scene);
    // Must come before find: the first lookup loads the file, and after that setContentDir has no
    // effect.
    if (c.resources && !lib.hasContentDir()) lib.setContentDir(c.resources->root());
    v = lib.find(name);
    if (!v) c.fail("no material \"" + name + "\" in materials.json");
    return;
  }
  if (!j.is_object()) c.fail("expected a material name or {\"color\": ...}, found " + jsonTypeName(j));
  auto m = std::make_shared<Material>();
  Codec<Material>::read(j, *m, c);
  if (!isProceduralTexture(m->texture)) c.fail("unknown texture \"" + m->texture + "\"");
  v = std::move(m);
}

Json Codec<MaterialRef>::write(const MaterialRef& v) {
  if (!v) return nullptr;
  // A named material is saved as its name alone, so changes to its fields do not reach the scene
  // file.
  if (!v->name.empty()) return v->name;
  return Codec<Material>::write(*v);
}

}  // namespace tg
