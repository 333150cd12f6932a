#pragma once
#include <string>
#include <string_view>
#include <variant>

namespace tg {

// The one optional argument a bound operation takes.
using OpArg = std::variant<std::monostate, int, float, std::string, bool>;

enum class ArgKind { None, Int, Float, String, Bool };

// Script and binding text: "3" -> int, "2.5" -> float, "true"/"false" -> bool, else string.
OpArg parseOpArg(std::string_view text);
// Converts to what an operation expects; numbers cross over, text is parsed.
int argToInt(const OpArg& a);
float argToFloat(const OpArg& a);
bool argToBool(const OpArg& a);
std::string argToString(const OpArg& a);

}  // namespace tg
