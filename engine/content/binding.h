#pragma once
#include <string>

#include "engine/content/codec_fwd.h"
#include "engine/content/op_arg.h"
#include "engine/content/reflect_fwd.h"

namespace tg {

class TypeRegistry;

// A UI event bound to an operation: target object, component type, operation, argument.
// Target "" is the widget's own object; "@name" is looked up by name when the event fires
// (for objects made at run time, such as the bike); anything else is a path resolved at load.
struct Binding {
  std::string target;
  std::string component;
  std::string op;
  OpArg arg;
  Ref<Object> resolved;

  // Runs the operation. A missing object or component skips the call (false), as a missing
  // optional object does everywhere in the game.
  bool fire(Object& self) const;
};

template <>
struct Codec<Binding> {
  static void read(const Json& j, Binding& v, LoadContext& c);
  static Json write(const Binding& v);
};

// Finds a component by its registered type name.
Component* componentByTypeName(const Object& o, std::string_view typeName,
                               const TypeRegistry& reg);

}  // namespace tg
