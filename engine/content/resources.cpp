/*
 * Builds object trees from template and scene JSON, and writes live objects back to JSON for dumps
 * and clones. Names become files under root_, and parsed templates are kept in cache_. buildNode
 * and applyNodeBody recurse through the nodes, creating objects and components while references
 * queue up in the LoadContext. Once the tree is complete the fix-ups run, and only then does the
 * scene adopt the roots. A clone takes the same route, starting from the JSON that toJson writes.
 */
#include "engine/content/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/content_error.h"
#include "engine/content/binding.h"
#include "engine/content/field_check.h"
#include "engine/content/registry.h"
#include "engine/core/context.h"

namespace tg {
namespace fs = std::filesystem;

namespace {
// Keys a node may have; buildNode rejects others, so a typo such as "positon" fails the load. A
// new key needs an entry here and code to apply it. "comment" is accepted and ignored.
const std::vector<std::string> kNodeKeys = {"name", "tag", "active", "position", "rotation",
                                            "scale", "components", "children", "template",
                                            "set", "comment"};
// Keys in a component entry that are not fields. readRecordFields skips them, and addComponents
// handles "type" and "enabled" itself.
const std::vector<std::string> kComponentReserved = {"type", "enabled", "comment"};

// Template paths come from content and game code; they must stay inside the content folder.
bool safeRelativePath(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound includes p.size() so that a trailing slash is caught: for "a/" the last round starts
  // at 2 and sees an empty part.
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    std::string_view part = p.substr(start, end == std::string_view::npos ? p.npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}
}  // namespace

Json readJsonFile(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw ContentError("cannot read content file " + file.string());
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return Json::parse(ss.str());
  } catch (const Json::exception& e) {
    // parse_error, and out_of_range for a number like 1e400 that overflows a double.
    throw ContentError("bad JSON in " + file.string() + ": " + e.what());
  }
}

Resources::Resources(fs::path contentDir, const TypeRegistry& registry)
    : root_(std::move(contentDir)), registry_(registry) {}

fs::path Resources::templateFile(std::string_view path) const {
  // An empty result means the name was refused, and callers test for it before touching the disk.
  // "ui/button" becomes resources/ui/button.json under root_.
  if (!safeRelativePath(path)) return {};
  return root_ / "resources" / (std::string(path) + ".json");
}

fs::path Resources::configFile(std::string_view name) const {
  if (!safeRelativePath(name)) return {};
  return root_ / "config" / (std::string(name) + ".json");
}

fs::path Resources::checkedConfigFile(std::string_view name) const {
  fs::path f = configFile(name);
  if (f.empty()) throw ContentError("bad config name \"" + std::string(name) + "\"");
  if (!fs::is_regular_file(f)) throw ContentError("cannot read content file " + f.string());
  return f;
}

bool Resources::templateExists(std::string_view path) const {
  // A cached template counts as existing without a look at the disk.
  if (cache_.count(path)) return true;
  fs::path f = templateFile(path);
  return !f.empty() && fs::is_regular_file(f);
}

fs::path Resources::sceneFile(const SceneId& id) const {
  // A name wins over an index; with no name, index 3 means scenes/3.json.
  std::string stem = id.name.empty() ? std::to_string(id.index) : id.name;
  // Slashes are refused because scenes sit directly in one folder, which is also all that
  // allScenes lists.
  if (!safeRelativePath(stem) || stem.find('/') != std::string::npos) return {};
  return root_ / "scenes" / (stem + ".json");
}

bool Resources::sceneExists(const SceneId& id) const {
  fs::path f = sceneFile(id);
  return !f.empty() && fs::is_regular_file(f);
}

const Json& Resources::templateJson(std::string_view path) {
  // Returns a reference into the cache. buildNode holds such references while nested templates are
  // being added, so cache_ must be a container whose entries do not move on insertion.
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  fs::path f = templateFile(path);
  if (f.empty()) throw ContentError("bad template path \"" + std::string(path) + "\"");
  if (!fs::is_regular_file(f))
    throw ContentError("no template \"" + std::string(path) + "\" (" + f.string() + ")");
  // Reading comes before the insertion, so a file that fails to parse leaves no entry behind.
  return cache_.emplace(std::string(path), readJsonFile(f)).first->second;
}

// Ends the life of every reference templateJson has returned, so it must not run during a build.
void Resources::releaseUnused() { cache_.clear(); }

void Resources::place(Object* o, const Spawn& spawn) {
  // Parenting comes first so that a given position or rotation is applied last and is not altered
  // by it. Values left unset keep the transform as built and parented.
  if (spawn.parent) o->setParent(spawn.parent, spawn.keepWorld);
  if (spawn.position) o->setPosition(*spawn.position);
  if (spawn.rotation) o->setRotation(*spawn.rotation);
}

Object* Resources::build(Scene& scene, const Json& node, const std::string& file,
                         const Spawn& spawn, bool check, const std::string& templatePath) {
  LoadContext c{scene, this, file};
  c.checkTemplates = check;
  // The chain starts with this template's own path, so a template that names itself directly is
  // caught at the first nested node.
  c.templateChain.push_back(templatePath);
  Object* o = buildNode(node, nullptr, c);
  // Must be set before the fix-ups run, because template references resolve relative to it. The
  // fix-ups also hold the address of c, so they have to finish before this function returns.
  c.root = o;
  c.runFixups();
  place(o, spawn);
  scene.adopt(o);
  return o;
}

Object* Resources::instantiate(Scene& scene, std::string_view path, const Spawn& spawn) {
  const Json& node = templateJson(path);
  return build(scene, node, templateFile(path).string(), spawn, false, std::string(path));
}

void Resources::checkTemplate(Scene& scratch, std::string_view path) {
  const Json& node = templateJson(path);
  // The check is a real build whose result the scratch scene adopts, so it meets the same errors
  // as instantiate.
  build(scratch, node, templateFile(path).string(), {}, true, std::string(path));
}

namespace {

std::string chainText(const std::vector<std::string>& chain, const std::string& last) {
  std::string text;
  // A chain of a and b with last a reads "a" -> "b" -> "a", each name in quotes.
  for (const std::string& path : chain) text += "\"" + path + "\" -> ";
  return text + "\"" + last + "\"";
}

// Keeps the nesting count right on every way out of a level.
struct DepthGuard {
  explicit DepthGuard(LoadContext& c) : c_(c) {
    // The outermost object is level 1, so level 256 is still built and level 257 fails.
    if (++c_.depth > LoadContext::kMaxDepth)
      c_.fail("objects nested deeper than " + std::to_string(LoadContext::kMaxDepth) + " levels");
  }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  ~DepthGuard() { --c_.depth; }

 private:
  LoadContext& c_;
};

}  // namespace

// Creates the object, either plain or as a copy of a template, then applies the node's own keys on
// top, so they override what the template set. Children come back here through applyNodeBody.
Object* Resources::buildNode(const Json& node, Object* parent, LoadContext& c) {
  const DepthGuard level(c);
  if (!node.is_object()) c.fail("an object must be a JSON object");
  for (auto it = node.begin(); it != node.end(); ++it)
    if (std::find(kNodeKeys.begin(), kNodeKeys.end(), it.key()) == kNodeKeys.end())
      c.fail("unknown object key \"" + it.key() + "\"");
  Object* o = nullptr;
  if (node.contains("template")) {
    if (!node["template"].is_string()) c.fail("\"template\" must be a path");
    std::string path = node["template"].get<std::string>();
    const Json* found = nullptr;
    try {
      found = &templateJson(path);
    } catch (const ContentError& e) {
      c.fail(e.what());  // name the file that asked for it
    }
    // The chain holds only the templates around this one, so using the same template twice side by
    // side is allowed.
    if (std::find(c.templateChain.begin(), c.templateChain.end(), path) != c.templateChain.end())
      c.fail("template \"" + path + "\" includes itself: " + chainText(c.templateChain, path));
    const Json& tj = *found;
    // A template gets its own context so that its references resolve from its own root and its
    // errors name its own file.
    LoadContext inner{c.scene, this, templateFile(path).string()};
    inner.checkTemplates = c.checkTemplates;
    inner.templateChain = c.templateChain;
    inner.templateChain.push_back(path);
    // Carried over so that nesting through templates counts towards the same limit.
    inner.depth = c.depth;
    o = buildNode(tj, nullptr, inner);
    inner.root = o;
    // These fix-ups point at inner, which ends with this block, so they cannot wait for the outer
    // load.
    inner.runFixups();
    if (parent) o->setParent(parent, false);
  } else {
    // Checked before node.value, which would throw the JSON library's own exception for a name of
    // the wrong type.
    if (node.contains("name") && !node["name"].is_string())
      c.fail("\"name\" must be a string, found " + jsonTypeName(node["name"]));
    o = c.scene.create(node.value("name", "Object"), parent, false);
  }
  applyNodeBody(node, o, c);
  return o;
}

void Resources::applyNodeBody(const Json& node, Object* o, LoadContext& c) {
  std::string base = c.where;
  // Uses the name the object has at this moment. For a template node that is the template's name,
  // since "name" is applied just below.
  c.where = base.empty() ? o->name() : base + "/" + o->name();
  if (node.contains("name")) {
    if (!node["name"].is_string()) c.fail("\"name\" must be a string");
    o->setName(node["name"].get<std::string>());
  }
  if (node.contains("tag")) {
    if (!node["tag"].is_string()) c.fail("\"tag\" must be a string, found " + jsonTypeName(node["tag"]));
    o->setTag(node["tag"].get<std::string>());
  }
  if (node.contains("active")) {
    if (!node["active"].is_boolean())
      c.fail("\"active\" must be true or false, found " + jsonTypeName(node["active"]));
    o->setActive(node["active"].get<bool>());
  }
  // Transforms are relative to the parent. An absent key changes nothing, so a template keeps its
  // own position unless the node gives one.
  if (node.contains("position")) {
    Vec3 p;
    Codec<Vec3>::read(node["position"], p, c);
    o->setLocalPosition(p);
  }
  if (node.contains("rotation")) {
    Quat q;
    Codec<Quat>::read(node["rotation"], q, c);
    o->setLocalRotation(q);
  }
  if (node.contains("scale")) {
    Vec3 s;
    Codec<Vec3>::read(node["scale"], s, c);
    o->setLocalScale(s);
  }
  if (node.contains("components")) addComponents(node["components"], o, c);
  // Runs after "components" so that it can also reach components just added, and before
  // "children", so its paths cannot name objects that this node is about to add.
  if (node.contains("set")) applyOverrides(node["set"], o, c);
  if (node.contains("children")) {
    if (!node["children"].is_array()) c.fail("\"children\" must be a list");
    // These are added beside any children that came with the template.
    for (auto& ch : node["children"]) buildNode(ch, o, c);
  }
  c.where = base;
}

void Resources::addComponents(const Json& list, Object* o, LoadContext& c) {
  if (!list.is_array()) c.fail("\"components\" must be a list");
  std::string base = c.where;
  for (auto& cj : list) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      c.fail("a component needs a \"type\"");
    std::string type = cj["type"].get<std::string>();
    const TypeInfo* t = registry_.find(type);
    if (!t) c.fail("unknown component \"" + type + "\"");
    Component* comp = o->addComponent(t->make(), t->name, t->hooks);
    // Extends the place for messages, so a bad field reads as "Room/Lamp:Light.range".
    c.where = base + ":" + type;
    if (cj.contains("enabled")) {
      if (!cj["enabled"].is_boolean())
        c.fail("\"enabled\" must be true or false, found " + jsonTypeName(cj["enabled"]));
      comp->setEnabled(cj["enabled"].get<bool>());
    }
    readRecordFields(t->fields, cj, *comp, c, kComponentReserved);
    // Comes after the fields are read because FieldCheck relies on the codecs having already
    // rejected wrong types.
    if (t->validate) t->validate(FieldCheck(cj, c));
    c.where = base;
  }
}

// "set": {"child/path:Type": {fields}} changes fields of components inside a template copy.
void Resources::applyOverrides(const Json& set, Object* o, LoadContext& c) {
  if (!set.is_object()) c.fail("\"set\" must map \"path:Type\" to fields");
  for (auto it = set.begin(); it != set.end(); ++it) {
    const std::string& key = it.key();
    // The last colon splits the key, so object names may contain colons: "a:b/c:Light" gives path
    // "a:b/c" and type "Light".
    size_t colon = key.rfind(':');
    if (colon == std::string::npos) c.fail("\"set\" key \"" + key + "\" needs \":Type\"");
    std::string path = key.substr(0, colon), type = key.substr(colon + 1);
    // ":Light" and ".:Light" both mean the object that carries the "set".
    Object* target = path.empty() || path == "." ? o : o->findChild(path);
    if (!target) c.fail("\"set\" names no object \"" + path + "\"");
    const TypeInfo* t = registry_.find(type);
    if (!t) c.fail("unknown component \"" + type + "\"");
    Component* comp = componentByTypeName(*target, t->name, registry_);
    if (!comp) c.fail("\"" + path + "\" has no " + type);
    // Only the fields written here change; the others keep the values the template gave them.
    readRecordFields(t->fields, it.value(), *comp, c, kComponentReserved);
    if (t->validate) {
      const std::string base = c.where;
      c.where = base + (base.empty() ? "" : " ") + "set " + key;
      t->validate(FieldCheck(it.value(), c));
      c.where = base;
    }
  }
}

void Resources::loadScene(Scene& scene, const SceneId& id, bool check) {
  fs::path f = sceneFile(id);
  if (f.empty() || !fs::is_regular_file(f))
    throw ContentError("no scene \"" + id.text() + "\" (" + f.string() + ")");
  Json doc = readJsonFile(f);
  LoadContext c{scene, this, f.string()};
  c.checkTemplates = check;
  if (!doc.is_object()) c.fail("a scene file must be a JSON object");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "name" && it.key() != "comment")
      c.fail("unknown scene key \"" + it.key() + "\"");
  if (!doc.contains("objects") || !doc["objects"].is_array()) c.fail("a scene needs \"objects\"");
  // c.root stays null, so paths are looked up by root name among loadRoots and then in the scene.
  for (auto& node : doc["objects"]) c.loadRoots.push_back(buildNode(node, nullptr, c));
  // Waits for all the roots, so references may cross between them in either direction. Adoption
  // follows, so a reference that fails leaves none of the roots adopted.
  c.runFixups();
  for (Object* r : c.loadRoots) scene.adopt(r);
}

Json Resources::toJson(const Object& o, const Object* root) const {
  Json node = {{"name", o.name()}};
  if (o.tag() != "Untagged") node["tag"] = o.tag();
  if (!o.activeSelf()) node["active"] = false;
  node["position"] = Codec<Vec3>::write(o.localPosition());
  node["rotation"] = Codec<Quat>::write(o.localRotation());
  node["scale"] = Codec<Vec3>::write(o.localScale());
  Json comps = Json::array();
  for (auto& c : o.components()) {
    const TypeInfo* t = registry_.of(*c);
    // Components of unregistered types, or about to be destroyed, are left out, so a clone does
    // not have them.
    if (!t || c->destroyPending()) continue;
    Json cj = t->writeFields(*c);
    // Written after the fields so that the registered name wins over a field called "type".
    cj["type"] = t->name;
    if (!c->enabled()) cj["enabled"] = false;
    comps.push_back(std::move(cj));
  }
  if (!comps.empty()) node["components"] = std::move(comps);
  Json kids = Json::array();
  for (Object* ch : o.children())
    if (!ch->destroyPending()) kids.push_back(toJson(*ch, root));
  if (!kids.empty()) node["children"] = std::move(kids);
  return node;
}

Object* Resources::clone(Scene& scene, const Object& source, const Spawn& spawn) {
  Json node = toJson(source, &source);
  LoadContext c{scene, this, "copy of " + source.path()};
  // References into the source are redirected to the copy and others keep their target: cloning
  // "Room/Lamp" sends "Room/Lamp/Bulb" to the new bulb, while "Room/Door" stays the same door.
  c.remapFrom = source.path();
  Object* o = buildNode(node, nullptr, c);
  // Without a root, resolve would skip the redirection above.
  c.root = o;
  c.runFixups();
  Spawn s = spawn;
  // The JSON holds local transforms, which would misplace a copy that has no parent. A source at
  // (1, 0, 0) under a plain parent at (10, 0, 0) must be copied to (11, 0, 0).
  if (!s.parent && !s.position) {
    s.position = source.position();
    s.rotation = source.rotation();
  }
  place(o, s);
  scene.adopt(o);
  return o;
}

std::vector<std::string> Resources::allTemplatePaths() const {
  std::vector<std::string> out;
  fs::path base = root_ / "resources";
  if (!fs::is_directory(base)) return out;
  for (auto& e : fs::recursive_directory_iterator(base)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    fs::path rel = fs::relative(e.path(), base);
    rel.replace_extension();
    // Gives the form templateJson takes, without extension and with forward slashes on every
    // platform: "ui/button".
    out.push_back(rel.generic_string());
  }
  // Directory iteration has no fixed order, so sorting makes the list repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<SceneId> Resources::allScenes() const {
  std::vector<SceneId> out;
  fs::path base = root_ / "scenes";
  if (!fs::is_directory(base)) return out;
  for (auto& e : fs::directory_iterator(base)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    std::string stem = e.path().stem().string();
    bool number = !stem.empty() && std::all_of(stem.begin(), stem.end(), ::isdigit);
    // The reverse of sceneFile: "12.json" becomes index 12 with no name, and "intro.json" becomes
    // index -1 with the name "intro".
    out.push_back(number ? SceneId{std::stoi(stem), {}} : SceneId{-1, stem});
  }
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.text() < b.text(); });
  return out;
}

}  // namespace tg
