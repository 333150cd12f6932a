#pragma once
// Fields of the hand-edited tables under content/config. Every failure throws ContentError
// naming the place, which callers make "<file>: <entry>".
#include <string>

#include <nlohmann/json.hpp>

namespace tg {

// The list under key of a table's top object.
const nlohmann::json& configList(const nlohmann::json& table, const char* key, const std::string& file);
int configInt(const nlohmann::json& entry, const char* key, const std::string& where);
float configNumber(const nlohmann::json& entry, const char* key, const std::string& where);
std::string configString(const nlohmann::json& entry, const char* key, const std::string& where);
// Absent reads fallback.
std::string configString(const nlohmann::json& entry, const char* key, const std::string& where,
                         const std::string& fallback);

}  // namespace tg
