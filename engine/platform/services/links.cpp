/*
 * Turns a JSON settings file into a set of checked addresses. loadLinks has readObject parse the
 * file, then passes the document to address once per key. Both helpers throw at the first problem,
 * so a caller gets a complete Links or none.
 */
#include "engine/platform/services/links.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/services/web_address.h"

namespace tg {
namespace {

nlohmann::json readObject(const std::filesystem::path& jsonFile) {
  std::ifstream in(jsonFile);
  if (!in) throw std::runtime_error("cannot open links file " + jsonFile.string());
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    // Wrapped so that a parse failure has the same exception type as the other errors, with the
    // file's name in front.
    throw std::runtime_error("links file " + jsonFile.string() + " is not valid JSON: " + e.what());
  }
  if (!doc.is_object())
    throw std::runtime_error("links file " + jsonFile.string() + " must hold a JSON object");
  return doc;
}

std::string address(const nlohmann::json& doc, const char* key,
                    const std::filesystem::path& jsonFile) {
  const auto it = doc.find(key);
  const std::string where = "links file " + jsonFile.string() + ": key \"" + key + "\" ";
  if (it == doc.end()) throw std::runtime_error(where + "is missing");
  // Tested before get, which would otherwise throw the library's own exception for a number or
  // null.
  if (!it->is_string()) throw std::runtime_error(where + "must be a string");
  std::string value = it->get<std::string>();
  if (!isWebAddress(value))
    throw std::runtime_error(where + "must be an http:// or https:// address");
  return value;
}

}  // namespace

Links loadLinks(const std::filesystem::path& jsonFile) {
  const nlohmann::json doc = readObject(jsonFile);
  Links links;
  links.store = address(doc, "store", jsonFile);
  links.developer = address(doc, "developer", jsonFile);
  links.social = address(doc, "social", jsonFile);
  links.site = address(doc, "site", jsonFile);
  return links;
}

}  // namespace tg
