/*
 * Resolves object paths for a load, reports errors with their place and runs the queued reference
 * fix-ups.
 */
#include "engine/content/load_context.h"

#include "engine/content/content_error.h"
#include "engine/core/scene.h"

namespace tg {

Object* LoadContext::resolve(std::string_view path) const {
  // For a clone of "A", "A/b" finds b in the copy. The slash test keeps "AB/c" out, which goes to
  // the scene.
  if (!remapFrom.empty() && root) {
    if (path == remapFrom) return root;
    if (path.size() > remapFrom.size() && path.substr(0, remapFrom.size()) == remapFrom &&
        path[remapFrom.size()] == '/')
      return root->findChild(path.substr(remapFrom.size() + 1));
    return scene.findPath(path);
  }
  if (root) {
    if (path == "." || path.empty()) return root;
    return root->findChild(path);
  }
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Object* r : loadRoots) {
    if (r->name() != head) continue;
    if (slash == std::string_view::npos) return r;
    // Roots may share a name, so a miss here moves on to the next one.
    if (Object* o = r->findChild(path.substr(slash + 1))) return o;
  }
  return scene.findPath(path);
}

void LoadContext::fail(const std::string& msg) const {
  throw ContentError(file + (where.empty() ? "" : " at " + where) + ": " + msg);
}

void LoadContext::runFixups() {
  // Fix-ups may add more (a list of references inside a record); run until none are left.
  for (size_t i = 0; i < fixups.size(); ++i) {
    // Moved out first, because a fix-up that queues another may reallocate the vector while it
    // runs.
    auto f = std::move(fixups[i]);
    f();
  }
  fixups.clear();
}

}  // namespace tg
