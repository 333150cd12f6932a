/*
 * Fetches typed values from JSON tables, throwing ContentError on the first problem. The public
 * readers look a key up through field, then test its JSON type before converting, so the JSON
 * library's own type errors do not surface.
 */
#include "engine/content/config_fields.h"

#include "engine/content/content_error.h"

namespace tg {

namespace {

// Returns a reference into entry, so the document must outlive it. A non-object is rejected first,
// since find would merely report the key as missing.
const nlohmann::json& field(const nlohmann::json& entry, const char* key, const std::string& where) {
  if (!entry.is_object()) throw ContentError(where + ": must be a JSON object");
  auto it = entry.find(key);
  if (it == entry.end()) throw ContentError(where + ": \"" + key + "\" is missing");
  return *it;
}

[[noreturn]] void wrongType(const char* key, const std::string& where, const char* want) {
  throw ContentError(where + ": \"" + key + "\" must be " + want);
}

}  // namespace

const nlohmann::json& configList(const nlohmann::json& table, const char* key, const std::string& file) {
  const nlohmann::json& list = field(table, key, file);
  if (!list.is_array()) wrongType(key, file, "a list");
  return list;
}

int configInt(const nlohmann::json& entry, const char* key, const std::string& where) {
  const nlohmann::json& v = field(entry, key, where);
  // Stricter than a scene's int fields: 3.0 and true are both refused.
  if (!v.is_number_integer()) wrongType(key, where, "a whole number");
  return v.get<int>();
}

float configNumber(const nlohmann::json& entry, const char* key, const std::string& where) {
  const nlohmann::json& v = field(entry, key, where);
  if (!v.is_number()) wrongType(key, where, "a number");
  return v.get<float>();
}

std::string configString(const nlohmann::json& entry, const char* key, const std::string& where) {
  const nlohmann::json& v = field(entry, key, where);
  if (!v.is_string()) wrongType(key, where, "a text");
  return v.get<std::string>();
}

std::string configString(const nlohmann::json& entry, const char* key, const std::string& where,
                         const std::string& fallback) {
  // Only absence gives the fallback. A null or wrongly typed value, or an entry that is no object,
  // still throws.
  if (entry.is_object() && !entry.contains(key)) return fallback;
  return configString(entry, key, where);
}

}  // namespace tg
