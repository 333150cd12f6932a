#pragma once
// Components register their fields and operations by name, once, in one explicit list per
// module. The loader, UI bindings, the scripted runner and the content check all use it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/codec.h"
#include "engine/content/op_arg.h"
#include "engine/core/component.h"

namespace tg {

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldEntry<Component>> fields;
  std::vector<OpInfo> ops;

  const FieldEntry<Component>* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
  Json writeFields(const Component& c) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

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
  template <class F, class G, class P>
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
  // T needs a default constructor and `static void reflect(TypeBuilder<T>&)`.
  template <class T>
  void add(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->make = [] { return std::make_unique<T>(); };
    TypeBuilder<T> b(*info);
    T::reflect(b);
    byType_[info->type] = info.get();
    byName_[std::move(name)] = std::move(info);
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* of(const Component& c) const;
  std::vector<std::string> names() const;

  // Creates a registered component on an object; null for an unknown name.
  Component* addTo(Object& o, std::string_view name) const;
  // Calls an operation by name. False when the component has no such operation.
  bool call(Component& c, std::string_view op, const OpArg& arg = {}) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace tg
