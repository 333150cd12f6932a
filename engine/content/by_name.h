#pragma once
// Reaching components by their registered type, operation and field names, so code can drive
// components of other subsystems without depending on them; an absent object, component,
// operation or field skips the step.
#include <optional>
#include <string_view>

#include "engine/content/op_arg.h"
#include "engine/core/component.h"

namespace tg {

class Scene;
class Object;

// The component of that registered type on the active object of that name, or null.
Component* componentOn(Scene& s, std::string_view objectName, std::string_view typeName);

// Runs an operation by name; false when the component lacks it.
bool callOp(Component* c, std::string_view op, const OpArg& arg = {});
bool callOp(Scene& s, std::string_view objectName, std::string_view typeName, std::string_view op,
            const OpArg& arg = {});
// Runs the operation on every component of the object that has one.
void sendMessage(Object* o, std::string_view op);

// Reads or writes a numeric (or bool) field by name; empty / false when the component lacks it.
std::optional<float> numberField(const Component* c, std::string_view field);
bool setNumberField(Component* c, std::string_view field, float value);

}  // namespace tg
