#pragma once
// The bridge to the player service: sign-in before the shop, and the leaderboard operations,
// which send nothing (no score leaves the device).
#include <string>

#include "engine/content/reflect_fwd.h"

namespace tg {

class LeaderboardManager : public Component {
 public:
  std::string leaderboardwheelie, leaderboardendo, leaderboardtotal, leaderboardtaillight, leaderboardlava,
      leaderboarddrift, leaderboardhyppy, leaderboarddriftmeter, leaderboardfly, leaderboardchallenge,
      leaderboardfastest, leaderboardtimeattack, leaderboardtimeattack2, leaderboardtimeattack3,
      leaderboardtimeattack4;
  std::string email = "email", myname = "name";
  float enkka = 0, enkka3 = 0;
  int enkka2 = 0, denied = 0;

  // Signs in, then opens the shop; a failed sign-in only logs.
  void kirjaaennenostoo();
  void nothing() {}
  static void reflect(TypeBuilder<LeaderboardManager>& t);
};

class sendmessage : public Component {
 public:
  std::string viestiaa;
  void sendnow() {}
  static void reflect(TypeBuilder<sendmessage>& t);
};

}  // namespace tg
