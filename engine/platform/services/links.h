#pragma once

#include <filesystem>
#include <string>

namespace tg {

// The outside addresses the game opens. They are settings, read from a JSON file
// with the string keys "store", "developer", "social" and "site".
struct Links {
  std::string store;      // the game's store page
  std::string developer;  // the maker's developer page in the store
  std::string social;     // the maker's social page
  std::string site;       // the maker's web site
};

// Throws std::runtime_error naming the file when it is missing or not a JSON object,
// and naming the key when a key is absent or not an http:// or https:// address.
// Other keys are ignored.
Links loadLinks(const std::filesystem::path& jsonFile);

}  // namespace tg
