#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tg {

class Scene;
class Object;
class Resources;

// State of one load: where references resolve, and the fix-ups that run once the whole tree
// exists (a reference may point at an object defined later in the file).
struct LoadContext {
  LoadContext(Scene& s, Resources* r, std::string f) : scene(s), resources(r), file(std::move(f)) {}
  Scene& scene;
  Resources* resources = nullptr;
  std::string file;
  Object* root = nullptr;  // template root; null when loading a whole scene
  bool checkTemplates = false;  // content check: template paths must exist now
  std::vector<Object*> loadRoots;  // roots of a scene being loaded, not yet live
  std::string remapFrom;  // clones: absolute paths under this prefix point into the copy
  std::vector<std::function<void()>> fixups;
  std::string where;  // the JSON place being read, for messages
  // Templates being built around this one, outermost first, to catch one that includes itself.
  std::vector<std::string> templateChain;
  int depth = 0;  // objects nested around the one being read, templates included

  // Deeper nesting is a content error; the builder recurses per level.
  static constexpr int kMaxDepth = 256;

  // Template-relative ("." is the root, "a/b" a child path) or, for scenes, a path from a root.
  Object* resolve(std::string_view path) const;
  [[noreturn]] void fail(const std::string& msg) const;
  void runFixups();
};

}  // namespace tg
