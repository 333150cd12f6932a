/*
 * Looks up registered component types by name or by C++ type, and uses what they recorded to
 * create components, write their fields and call their operations. Unknown names yield null or
 * false rather than an exception.
 */
#include "engine/content/registry.h"

#include <algorithm>

namespace tg {

// The pointer refers into the fields vector, so it lasts only while the type stays registered.
const FieldEntry<Component>* TypeInfo::field(std::string_view n) const {
  auto it = std::find_if(fields.begin(), fields.end(), [&](auto& f) { return f.name == n; });
  return it == fields.end() ? nullptr : &*it;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
  auto it = std::find_if(ops.begin(), ops.end(), [&](auto& o) { return o.name == n; });
  return it == ops.end() ? nullptr : &*it;
}

Json TypeInfo::writeFields(const Component& c) const {
  Json out = Json::object();
  for (auto& f : fields) out[f.name] = f.write(c);
  return out;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::of(const Component& c) const {
  // Matches the exact dynamic type: a subclass that is not registered is not found through its
  // base.
  auto it = byType_.find(typeid(c));
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  // The map keeps the names sorted.
  for (auto& [n, _] : byName_) out.push_back(n);
  return out;
}

Component* TypeRegistry::addTo(Object& o, std::string_view name) const {
  const TypeInfo* t = find(name);
  if (!t) return nullptr;
  return o.addComponent(t->make(), t->name, t->hooks);
}

bool TypeRegistry::call(Component& c, std::string_view op, const OpArg& arg) const {
  const TypeInfo* t = of(c);
  if (!t) return false;
  const OpInfo* o = t->op(op);
  if (!o) return false;
  o->call(c, arg);
  return true;
}

}  // namespace tg
