/*
 * Reads UI bindings from JSON, checks them against the type registry and runs them when an event
 * fires. Loading happens in two stages: read checks the keys, component and operation at once,
 * then queues a fixup that resolves a path target into v.resolved. fire later picks its object
 * according to the form of the target, finds the component with the same search the fixup used,
 * and hands the operation to the registry.
 */
#include "engine/content/binding.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"

namespace tg {

Component* componentByTypeName(const Object& o, std::string_view typeName,
                               const TypeRegistry& reg) {
  for (auto& c : o.components()) {
    // A component waiting to be destroyed is passed over, so a live one of the same type further
    // on can still match.
    if (c->destroyPending()) continue;
    if (c->typeName() == typeName) return c.get();
    // The registry's name for the type is tried when the component's own typeName differs.
    if (const TypeInfo* t = reg.of(*c); t && t->name == typeName) return c.get();
  }
  return nullptr;
}

bool Binding::fire(Object& self) const {
  Context& ctx = self.scene().ctx();
  if (!ctx.hasRegistry()) return false;
  Object* obj = nullptr;
  if (target.empty()) obj = &self;
  else if (target[0] == '@') obj = self.scene().find(std::string_view(target).substr(1));
  else obj = resolved.get();
  if (!obj) {
    ctx.log.debug("binding skipped: no object \"" + target + "\"");
    return false;
  }
  Component* c = componentByTypeName(*obj, component, ctx.registry());
  if (!c) {
    ctx.log.debug("binding skipped: \"" + obj->name() + "\" has no " + component);
    return false;
  }
  return ctx.registry().call(*c, op, arg);
}

static OpArg argFromJson(const Json& j) {
  // The integer test must precede the general number test, which integers also pass; otherwise 3
  // would arrive as a float. Null, arrays and objects become an empty argument.
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  return std::monostate{};
}

void Codec<Binding>::read(const Json& j, Binding& v, LoadContext& c) {
  if (!j.is_object()) c.fail("expected a binding {target, component, op, arg}");
  // Refusing unknown keys makes a misspelt "arg" fail the load instead of being silently dropped.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "component" && it.key() != "op" && it.key() != "arg")
      c.fail("unknown binding key \"" + it.key() + "\"");
  auto text = [&](const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return std::string();
    if (!it->is_string()) c.fail(std::string("binding \"") + key + "\" must be a string");
    return it->get<std::string>();
  };
  v.target = text("target");
  v.component = text("component");
  v.op = text("op");
  v.arg = j.contains("arg") ? argFromJson(j["arg"]) : OpArg{};
  if (!c.scene.ctx().hasRegistry()) c.fail("no type registry to check bindings against");
  const TypeRegistry* reg = &c.scene.ctx().registry();
  const TypeInfo* t = reg->find(v.component);
  if (!t) c.fail("binding names unknown component \"" + v.component + "\"");
  if (!t->op(v.op)) c.fail("component " + v.component + " has no operation \"" + v.op + "\"");
  if (!v.target.empty() && v.target[0] != '@') {
    std::string where = c.where;
    // The fixup keeps references to v and c, so both must stay at the same address until it has
    // run. The location text is copied, because c.where can change in the meantime, and is put
    // back so that errors name this binding.
    c.fixups.push_back([&v, &c, where, reg] {
      c.where = where;
      Object* o = c.resolve(v.target);
      if (!o) c.fail("binding target \"" + v.target + "\" not found");
      if (!componentByTypeName(*o, v.component, *reg))
        c.fail("binding target \"" + v.target + "\" has no " + v.component);
      v.resolved = refTo(o);
    });
  }
}

Json Codec<Binding>::write(const Binding& v) {
  Json out = {{"target", v.target}, {"component", v.component}, {"op", v.op}};
  if (auto* i = std::get_if<int>(&v.arg)) out["arg"] = *i;
  else if (auto* f = std::get_if<float>(&v.arg)) out["arg"] = *f;
  else if (auto* s = std::get_if<std::string>(&v.arg)) out["arg"] = *s;
  else if (auto* b = std::get_if<bool>(&v.arg)) out["arg"] = *b;
  // An empty argument leaves "arg" out, which read turns back into an empty one. The resolved
  // reference is not written, as it is derived from the target.
  return out;
}

}  // namespace tg
