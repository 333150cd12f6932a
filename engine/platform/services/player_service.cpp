/*
 * Signs the player in under a local name and uid, or with a preset answer that needs no account.
 */
#include "engine/platform/services/player_service.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/platform/services/local_account.h"

namespace tg {

SignInResult localAccountSignIn(const char* accountName, const char* envUser, unsigned uid) {
  SignInResult result;
  if (accountName != nullptr && *accountName != '\0') {
    result.userName = accountName;
  } else if (envUser != nullptr && *envUser != '\0') {
    result.userName = envUser;
  } else {
    return result;
  }
  result.ok = true;
  result.userId = std::to_string(uid);
  return result;
}

SignInResult DesktopPlayerService::signIn() {
  const unsigned uid = getuid();
  const LocalAccount account = localAccount(uid);
  // An unknown uid gives an empty name, not a null one, and so falls through to $USER.
  SignInResult result = localAccountSignIn(account.name.c_str(), std::getenv("USER"), uid);
  // Stays true once set: a later failed attempt does not sign the player out.
  signedIn_ = signedIn_ || result.ok;
  return result;
}

SignInResult FakePlayerService::signIn() {
  ++attempts_;
  signedIn_ = signedIn_ || answer_.ok;
  return answer_;
}

}  // namespace tg
