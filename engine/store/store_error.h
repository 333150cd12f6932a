#pragma once

#include <stdexcept>
#include <string>

namespace tg {

// A real failure of the saved state file (cannot create its folder, cannot open it,
// disk error on commit). The message names the file and gives SQLite's own text.
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& message, int sqliteCode = 0)
      : std::runtime_error(message), sqliteCode_(sqliteCode) {}

  // SQLite's result code, or 0 when the failure did not come from SQLite.
  int sqliteCode() const noexcept { return sqliteCode_; }

 private:
  int sqliteCode_;
};

}  // namespace tg
