/*
 * Looks up a user's name and home directory by uid in the password database.
 */
#include "engine/platform/services/local_account.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace tg {

LocalAccount localAccount(unsigned uid) {
  const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(static_cast<uid_t>(uid), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr) {
    return {};
  }
  // The pointers lead into buffer, so the text is copied before it goes.
  return {found->pw_name != nullptr ? found->pw_name : "",
          found->pw_dir != nullptr ? found->pw_dir : ""};
}

}  // namespace tg
