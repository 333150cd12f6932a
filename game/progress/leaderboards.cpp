/*
 * Signs the player in through the platform's player service and, when that succeeds, shows the
 * name and brings up the shop. The result stays in this component's fields and is not written to
 * the save here. The leaderboard operations are registered under their names but share one empty
 * method.
 */
#include "game/progress/leaderboards.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/platform/services/services.h"
#include "engine/ui/named_widgets.h"

namespace tg {

void LeaderboardManager::kirjaaennenostoo() {
  // With no player service the call ends without a log line and the shop stays where it is.
  if (!ctx().services || !ctx().services->player) return;
  const SignInResult r = ctx().services->player->signIn();
  // A refused sign-in leaves email, myname, the status text and the shop panel untouched, so the
  // player can simply try again.
  if (!r.ok) {
    ctx().log.info("Authentication failed");
    return;
  }
  ctx().log.info("Authentication successful " + r.userName + " " + r.userId);
  // Despite its name this is the user name and id joined without a separator: "rider" and "42"
  // give "rider42".
  email = r.userName + r.userId;
  myname = r.userName;
  // The Ranking panel, where the sign-in button is, names the player once the shop is closed.
  setText(scene(), "servicessigninstatus", "Signed in as " + myname);
  // Reached only after a successful sign-in; the panel is shown by moving it to its parent's
  // origin, not by activating it.
  moveLocal(scene(), "shopmenu", {0, 0, 0});
}

void LeaderboardManager::reflect(TypeBuilder<LeaderboardManager>& t) {
  using L = LeaderboardManager;
  t.field("leaderboardwheelie", &L::leaderboardwheelie)
      .field("leaderboardendo", &L::leaderboardendo)
      .field("leaderboardtotal", &L::leaderboardtotal)
      .field("leaderboardtaillight", &L::leaderboardtaillight)
      .field("leaderboardlava", &L::leaderboardlava)
      .field("leaderboarddrift", &L::leaderboarddrift)
      .field("leaderboardhyppy", &L::leaderboardhyppy)
      .field("leaderboarddriftmeter", &L::leaderboarddriftmeter)
      .field("leaderboardfly", &L::leaderboardfly)
      .field("leaderboardchallenge", &L::leaderboardchallenge)
      .field("leaderboardfastest", &L::leaderboardfastest)
      .field("leaderboardtimeattack", &L::leaderboardtimeattack)
      .field("leaderboardtimeattack2", &L::leaderboardtimeattack2)
      .field("leaderboardtimeattack3", &L::leaderboardtimeattack3)
      .field("leaderboardtimeattack4", &L::leaderboardtimeattack4)
      .field("email", &L::email)
      .field("myname", &L::myname)
      .field("enkka", &L::enkka)
      .field("enkka3", &L::enkka3)
      .field("enkka2", &L::enkka2)
      .field("denied", &L::denied)
      .op("kirjaaennenostoo", &L::kirjaaennenostoo);
  // Present for the controls that bind them; they send nothing.
  for (const char* op : {"AuthenticateToGameCenter", "ShowLeaderboard", "totalwheelies", "addscoretolongesttail",
                         "addscoretofastest", "addscoretotimeattack1", "addscoretotimeattack2",
                         "addscoretotimeattack3", "addscoretotimeattack4", "addscoretodriftmeter", "addscoretohyppy",
                         "addscoretodrift", "addscoretolava", "addscoretochallenge", "addscoretofly",
                         "addscoretolongestwheelie", "addscoretolongestendo"})
    t.op(op, &L::nothing);
}

// sendnow has an empty body, so a control bound to it does nothing, and viestiaa is only held.
void sendmessage::reflect(TypeBuilder<sendmessage>& t) {
  t.field("viestiaa", &sendmessage::viestiaa).op("sendnow", &sendmessage::sendnow);
}

}  // namespace tg
