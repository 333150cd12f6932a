#pragma once

#include <string>

namespace tg {

// The password database entry of a user; empty fields when there is none.
struct LocalAccount {
  std::string name;
  std::string home;
};

LocalAccount localAccount(unsigned uid);

}  // namespace tg
