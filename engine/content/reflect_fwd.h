#pragma once
// All a component or record header needs to declare its `reflect`. The builders, and the JSON
// library under them, come with registry.h in the .cpp files that register: a header that
// pulled them in would cost every file including it about 130 000 lines.
#include "engine/content/template_ref.h"
#include "engine/core/object.h"

namespace tg {

template <class T>
class TypeBuilder;
template <class S>
class RecordBuilder;
class TypeRegistry;

}  // namespace tg
