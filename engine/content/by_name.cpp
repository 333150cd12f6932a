/*
 * Drives components through names alone, using the registry found in the scene's context.
 * Operations go through callOp or sendMessage, and fields through fieldOf, which yields the
 * registry entry whose write and read convert the value to and from JSON. Missing pieces end in
 * null, false or an empty optional at each stage, so calls can be chained without checks between
 * them.
 */
#include "engine/content/by_name.h"

#include <vector>

#include "engine/content/binding.h"
#include "engine/content/load_context.h"
#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace tg {

Component* componentOn(Scene& s, std::string_view objectName, std::string_view typeName) {
  Object* o = s.find(objectName);
  if (!o || !s.ctx().hasRegistry()) return nullptr;
  return componentByTypeName(*o, typeName, s.ctx().registry());
}

bool callOp(Component* c, std::string_view op, const OpArg& arg) {
  // Accepting null lets the result of componentOn be passed straight in, as the overload below
  // does.
  if (!c) return false;
  const Context& ctx = c->scene().ctx();
  const TypeRegistry* reg = ctx.hasRegistry() ? &ctx.registry() : nullptr;
  return reg && reg->call(*c, op, arg);
}

bool callOp(Scene& s, std::string_view objectName, std::string_view typeName, std::string_view op,
            const OpArg& arg) {
  return callOp(componentOn(s, objectName, typeName), op, arg);
}

void sendMessage(Object* o, std::string_view op) {
  if (!o) return;
  const Context& ctx = o->scene().ctx();
  const TypeRegistry* reg = ctx.hasRegistry() ? &ctx.registry() : nullptr;
  if (!reg) return;
  // A copy: an operation may add components to the object.
  std::vector<Component*> all;
  for (auto& c : o->components()) all.push_back(c.get());
  // Components whose type lacks the operation are skipped before the call. The pointers are raw,
  // so the components must stay alive until the loop ends.
  for (Component* c : all)
    if (const TypeInfo* t = reg->of(*c); t && t->op(op)) reg->call(*c, op);
}

namespace {
// One null result covers a null component, a context without a registry, an unregistered type and
// an unknown field.
const FieldEntry<Component>* fieldOf(const Component* c, std::string_view field) {
  if (!c) return nullptr;
  const Context& ctx = c->scene().ctx();
  const TypeRegistry* reg = ctx.hasRegistry() ? &ctx.registry() : nullptr;
  const TypeInfo* t = reg ? reg->of(*c) : nullptr;
  return t ? t->field(field) : nullptr;
}
}  // namespace

std::optional<float> numberField(const Component* c, std::string_view field) {
  const FieldEntry<Component>* f = fieldOf(c, field);
  if (!f) return std::nullopt;
  Json v = f->write(*c);
  // Booleans are not numbers in JSON, so they need their own case ahead of the number test.
  if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
  if (!v.is_number()) return std::nullopt;
  return v.get<float>();
}

bool setNumberField(Component* c, std::string_view field, float value) {
  const FieldEntry<Component>* f = fieldOf(c, field);
  if (!f) return false;
  // Write in the field's own kind: an int field refuses a fractional number.
  Json current = f->write(*c);
  Json v;
  // Any non-zero value sets a bool field to true. For an int field the cast drops the fraction, so
  // 2.9 becomes 2 and -2.9 becomes -2.
  if (current.is_boolean()) v = value != 0;
  else if (current.is_number_integer()) v = static_cast<int>(value);
  else if (current.is_number()) v = value;
  else return false;
  const Context& ctx = c->scene().ctx();
  // The field reader needs a LoadContext even for a single value, so a temporary one is built on
  // the component's scene, with null resources if the context has none.
  LoadContext lc(c->scene(), ctx.hasResources() ? &ctx.resources() : nullptr, "");
  f->read(*c, v, lc);
  return true;
}

}  // namespace tg
