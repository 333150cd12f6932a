#pragma once
// Reaching components of other subsystems by their registered names, so a menu keeps working
// while some of the components it drives are absent from a scene (the step is then skipped).
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/op_arg.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tg {

class Scene;
class Object;

// The component of that registered type on the active object of that name, or null.
Component* componentOn(Scene& s, std::string_view objectName, std::string_view typeName);

// Runs an operation by name; false when the component lacks it.
bool callOp(Component* c, std::string_view op, const OpArg& arg = {});
bool callOp(Scene& s, std::string_view objectName, std::string_view typeName, std::string_view op,
            const OpArg& arg = {});

// Reads or writes a numeric field by name; empty / false when the component lacks it.
std::optional<float> numberField(const Component* c, std::string_view field);
bool setNumberField(Component* c, std::string_view field, float value);

// Panels are never created or destroyed for navigation, only moved.
void moveTo(Scene& s, std::string_view objectName, Vec3 localPosition);
// Moves a panel to where an anchor sits (its local position).
void moveToAnchor(Scene& s, std::string_view objectName, std::string_view anchorName);
void setChildActive(Scene& s, std::string_view objectName, size_t index, bool on);
void setTextOn(Scene& s, std::string_view objectName, const std::string& value);

}  // namespace tg
