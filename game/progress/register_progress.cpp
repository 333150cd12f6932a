/*
 * Puts the progress component types into the type registry, each under its class name as text, and
 * then has the training types add themselves to the same registry. A component class added to this
 * part of the game needs its own line here to be known by name.
 */
#include "game/progress/register_progress.h"

#include "engine/content/registry.h"
#include "game/progress/achievements.h"
#include "game/progress/analytics_toggle.h"
#include "game/progress/course_pieces.h"
#include "game/progress/daily_bonus.h"
#include "game/progress/eventtracker.h"
#include "game/progress/leaderboards.h"
#include "game/progress/level_progress.h"
#include "game/progress/level_select.h"
#include "game/progress/offers.h"
#include "game/progress/own_bests.h"
#include "game/progress/store_links.h"
#include "game/tracks/register_training.h"
#include "game/tracks/series_stage.h"
#include "game/tracks/stunt_tracks.h"

namespace tg {

// The campaign and series: level choice, targets, course pieces and the series stage builders.
void registerProgressTypes(TypeRegistry& reg) {
  // The text is separate from the C++ name: renaming a class does not change the name it is
  // registered under, and code that looks types up by name depends on that text.
  reg.add<selecttrack>("selecttrack");
  reg.add<bikeselection>("bikeselection");
  // The two concrete selectors are listed without their base SeriesSelector, which is abstract and
  // cannot be created.
  reg.add<selectdriftlevel>("selectdriftlevel");
  reg.add<selectlavalevel>("selectlavalevel");
  reg.add<startchallenge>("startchallenge");
  reg.add<tavoite>("tavoite");
  reg.add<tarkastuspiste>("tarkastuspiste");
  reg.add<tyontopiste>("tyontopiste");
  reg.add<savepoint>("savepoint");
  reg.add<haasterataa>("haasterataa");
  reg.add<challenge>("challenge");
  reg.add<alkuboksi>("alkuboksi");
  reg.add<fallcatch>("fallcatch");
  reg.add<seriesstage>("seriesstage");
  reg.add<stagegoal>("stagegoal");
  reg.add<stagefinish>("stagefinish");
  reg.add<blockgate>("blockgate");
  reg.add<achi>("achi");
  reg.add<achiscroll>("achiscroll");
  reg.add<ownbests>("ownbests");
  reg.add<dailybonus>("dailybonus");
  reg.add<coinoffer>("coinoffer");
  reg.add<eventtracker>("eventtracker");
  reg.add<rate>("rate");
  reg.add<moregames>("moregames");
  reg.add<facebutton>("facebutton");
  reg.add<LeaderboardManager>("LeaderboardManager");
  reg.add<sendmessage>("sendmessage");
  reg.add<rewardd>("rewardd");
  reg.add<offer>("offer");
  reg.add<offer2>("offer2");
  reg.add<adsstart>("adsstart");
  reg.add<analyticstoggle>("analyticstoggle");
  // Keeps one call enough for the caller to get both groups.
  registerTrainingTypes(reg);
}

}  // namespace tg
