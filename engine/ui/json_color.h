#pragma once
#include "engine/content/codec.h"

namespace tg {

// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] for files read outside a scene load; false when
// the value is neither.
bool colorFromJson(const Json& j, Color& out);

}  // namespace tg
