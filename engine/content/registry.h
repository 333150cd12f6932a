#pragma once
// Components register their fields and operations by name, once, in one explicit list per
// module. The loader, UI bindings, the scripted runner and the content check all use it.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/codec.h"
#include "engine/content/op_arg.h"
#include "engine/content/reflect_fwd.h"
#include "engine/core/component.h"

namespace tg {

class FieldCheck;

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> make;
  unsigned hooks = kAllHooks;  // the per-frame hooks the type overrides
  std::vector<FieldEntry<Component>> fields;
  std::vector<OpInfo> ops;
  // Checks the values one content entry writes, once the fields are read; may be empty.
  std::function<void(const FieldCheck&)> validate;

  const FieldEntry<Component>* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
  Json writeFields(const Component& c) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {
    if constexpr (std::is_base_of_v<Component, T>) info.hooks = hookMaskOf<T>();
  }

  // The member may belong to a base class of T (fields shared by a family of components).
  template <class F, class B>
    requires std::is_base_of_v<B, T>
  TypeBuilder& field(std::string name, F B::*member) {
    info_.fields.push_back(
        {std::move(name),
         [member](Component& s, const Json& j, LoadContext& c) {
           Codec<F>::read(j, static_cast<T&>(s).*member, c);
         },
         [member](const Component& s) { return Codec<F>::write(static_cast<const T&>(s).*member); }});
    return *this;
  }
  // A member of a record the component holds, registered under a flat name: state can move
  // into records without renaming what scenes, scripts and dumps see.
  template <class F, class R, class B>
    requires std::is_base_of_v<B, T>
  TypeBuilder& field(std::string name, R B::*record, F R::*member) {
    info_.fields.push_back(
        {std::move(name),
         [record, member](Component& s, const Json& j, LoadContext& c) {
           Codec<F>::read(j, (static_cast<T&>(s).*record).*member, c);
         },
         [record, member](const Component& s) {
           return Codec<F>::write((static_cast<const T&>(s).*record).*member);
         }});
    return *this;
  }
  // An int that sizes an allocation (particles, segments, lanes): 0..most, checked at load.
  template <class B>
    requires std::is_base_of_v<B, T>
  TypeBuilder& count(std::string name, int B::*member, int most) {
    info_.fields.push_back(
        {name,
         [member, most, name](Component& s, const Json& j, LoadContext& c) {
           int v = 0;
           Codec<int>::read(j, v, c);
           if (v < 0 || v > most)
             c.fail("\"" + name + "\" is " + std::to_string(v) + ", allowed 0 to " + std::to_string(most));
           static_cast<T&>(s).*member = v;
         },
         [member](const Component& s) { return Codec<int>::write(static_cast<const T&>(s).*member); }});
    return *this;
  }
  // F is the value type: a reference would be read into a copy that is gone by the setter.
  template <class F, class G, class P>
    requires(!std::is_reference_v<F>)
  TypeBuilder& property(std::string name, G getter, P setter) {
    info_.fields.push_back({std::move(name),
                            [setter](Component& s, const Json& j, LoadContext& c) {
                              F v{};
                              Codec<F>::read(j, v, c);
                              (static_cast<T&>(s).*setter)(v);
                            },
                            [getter](const Component& s) {
                              return Codec<F>::write((static_cast<const T&>(s).*getter)());
                            }});
    return *this;
  }

  // Content values checked once at load (engine/content/field_check.h): radius above 0 ...
  TypeBuilder& validate(void (*check)(const FieldCheck&)) {
    info_.validate = check;
    return *this;
  }

  TypeBuilder& op(std::string name, void (T::*fn)()) {
    return add(std::move(name), ArgKind::None, [fn](T& t, const OpArg&) { (t.*fn)(); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(int)) {
    return add(std::move(name), ArgKind::Int, [fn](T& t, const OpArg& a) { (t.*fn)(argToInt(a)); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(float)) {
    return add(std::move(name), ArgKind::Float,
               [fn](T& t, const OpArg& a) { (t.*fn)(argToFloat(a)); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(bool)) {
    return add(std::move(name), ArgKind::Bool, [fn](T& t, const OpArg& a) { (t.*fn)(argToBool(a)); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(const std::string&)) {
    return add(std::move(name), ArgKind::String,
               [fn](T& t, const OpArg& a) { (t.*fn)(argToString(a)); });
  }
  // Routines bound to buttons start on the component that owns them.
  TypeBuilder& op(std::string name, Routine (T::*fn)()) {
    return add(std::move(name), ArgKind::None,
               [fn](T& t, const OpArg&) { t.startRoutine((t.*fn)()); });
  }

 private:
  template <class F>
  TypeBuilder& add(std::string name, ArgKind kind, F f) {
    info_.ops.push_back({std::move(name), kind,
                         [f](Component& c, const OpArg& a) { f(static_cast<T&>(c), a); }});
    return *this;
  }
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  // T needs a default constructor and `static void reflect(TypeBuilder<T>&)`. A name already
  // taken throws std::logic_error and leaves the first type as it was.
  template <class T>
  void add(std::string name) {
    if (byName_.count(name))
      throw std::logic_error("component type name \"" + name + "\" is already registered");
    put<T>(std::move(name));
  }
  // Puts T in place of the type registered under a name (tests use stand-ins for game
  // components). Components of the old type already made are no longer known by type.
  template <class T>
  void replace(std::string name) {
    if (auto it = byName_.find(name); it != byName_.end()) {
      auto t = byType_.find(it->second->type);
      if (t != byType_.end() && t->second == it->second.get()) byType_.erase(t);
      byName_.erase(it);
    }
    put<T>(std::move(name));
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* of(const Component& c) const;
  std::vector<std::string> names() const;

  // Creates a registered component on an object; null for an unknown name.
  Component* addTo(Object& o, std::string_view name) const;
  // Calls an operation by name. False when the component has no such operation.
  bool call(Component& c, std::string_view op, const OpArg& arg = {}) const;

 private:
  template <class T>
  void put(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->make = [] { return std::make_unique<T>(); };
    TypeBuilder<T> b(*info);
    T::reflect(b);
    byType_[info->type] = info.get();
    byName_[std::move(name)] = std::move(info);
  }

  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace tg
