#pragma once

#include <string>
#include <utility>

namespace tg {

struct SignInResult {
  bool ok = false;
  std::string userName;
  std::string userId;
};

// The platform's player account, for sign-in before the shop opens.
class PlayerService {
 public:
  virtual ~PlayerService() = default;
  virtual SignInResult signIn() = 0;
  virtual bool isSignedIn() const = 0;
};

// Signs in as the local account: the name from the password database, else $USER
// (nullptr or "" when absent), and the numeric uid as the id. Fails only when no name
// is known at all.
SignInResult localAccountSignIn(const char* accountName, const char* envUser, unsigned uid);

// The desktop's player is the logged-in user.
class DesktopPlayerService final : public PlayerService {
 public:
  SignInResult signIn() override;
  bool isSignedIn() const override { return signedIn_; }

 private:
  bool signedIn_ = false;
};

// Answers every sign-in with the configured result and counts the attempts.
class FakePlayerService final : public PlayerService {
 public:
  explicit FakePlayerService(SignInResult answer = {true, "player", "1000"})
      : answer_(std::move(answer)) {}
  void setAnswer(SignInResult answer) { answer_ = std::move(answer); }
  SignInResult signIn() override;
  bool isSignedIn() const override { return signedIn_; }
  int attempts() const { return attempts_; }

 private:
  SignInResult answer_;
  bool signedIn_ = false;
  int attempts_ = 0;
};

}  // namespace tg
