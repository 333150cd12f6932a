#pragma once
#include <any>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/codec.h"
#include "engine/core/scene.h"

namespace tg {

class TypeRegistry;

// Where a copy of a template goes. With a position the copy is placed in world space;
// without one it keeps the template's own pose, local to the parent unless keepWorld.
struct Spawn {
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  Object* parent = nullptr;
  bool keepWorld = false;
};

// Scene files (content/scenes/<number or name>.json) and templates
// (content/resources/<path>.json, by the path the game asks for).
class Resources {
 public:
  Resources(std::filesystem::path contentDir, const TypeRegistry& registry);

  const std::filesystem::path& root() const { return root_; }
  bool templateExists(std::string_view path) const;
  bool sceneExists(const SceneId& id) const;
  std::filesystem::path sceneFile(const SceneId& id) const;
  std::filesystem::path templateFile(std::string_view path) const;
  // content/config/<name>.json; empty for a name that would leave the folder.
  std::filesystem::path configFile(std::string_view name) const;

  // The table in content/config/<name>.json as T::load(file) reads it: read the first time it
  // is asked for and kept for the run (releaseUnused leaves it). Throws ContentError naming the
  // file when it is missing or bad.
  template <class T>
  const T& config(std::string_view name) {
    auto it = configs_.find(name);
    if (it == configs_.end()) it = configs_.emplace(std::string(name), T::load(checkedConfigFile(name))).first;
    return std::any_cast<const T&>(it->second);
  }

  // Throws ContentError for a missing or bad file.
  void loadScene(Scene& scene, const SceneId& id, bool check = false);
  // Builds a copy of the template at path. Throws ContentError when there is no such template
  // (check templateExists first where a missing one is a normal case) or its file is bad.
  Object* instantiate(Scene& scene, std::string_view path, const Spawn& spawn = {});
  // Copies a live object with its components, fields and children; references inside the
  // copy point into the copy.
  Object* clone(Scene& scene, const Object& source, const Spawn& spawn = {});
  // Builds a template into a scratch scene with every reference and template path checked.
  void checkTemplate(Scene& scratch, std::string_view path);

  // Drops cached files that no live object needs; the next use reads them again.
  void releaseUnused();
  size_t cachedCount() const { return cache_.size(); }

  std::vector<std::string> allTemplatePaths() const;
  std::vector<SceneId> allScenes() const;

  // Serialises an object tree the way files describe it.
  Json toJson(const Object& o, const Object* root) const;

 private:
  const Json& templateJson(std::string_view path);
  Object* build(Scene& scene, const Json& node, const std::string& file, const Spawn& spawn,
                bool check, const std::string& templatePath);
  Object* buildNode(const Json& node, Object* parent, LoadContext& c);
  void applyNodeBody(const Json& node, Object* o, LoadContext& c);
  void addComponents(const Json& list, Object* o, LoadContext& c);
  void applyOverrides(const Json& set, Object* o, LoadContext& c);
  void place(Object* o, const Spawn& spawn);
  std::filesystem::path checkedConfigFile(std::string_view name) const;

  std::filesystem::path root_;
  const TypeRegistry& registry_;
  std::map<std::string, Json, std::less<>> cache_;
  std::map<std::string, std::any, std::less<>> configs_;
};

Json readJsonFile(const std::filesystem::path& file);

}  // namespace tg
