/*
 * Sends named analytics events, some with values from the save as parameters. The operations all
 * go through send, which quietly drops an event when there is no analytics service or the player
 * has switched events off, so callers need no check of their own.
 */
#include "game/progress/eventtracker.h"

#include <string>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/platform/services/services.h"
#include "engine/store/save_store.h"

namespace tg {

namespace {

void send(Context& ctx, std::string_view name, const AnalyticsParams& params) {
  if (!ctx.services || !ctx.services->analytics) return;
  // Read for each event, so a change of the switch counts from the next one without a restart.
  if (ctx.store().getInt(eventtracker::kOffKey) == 1) return;
  ctx.services->analytics->event(name, params);
}

}  // namespace

void eventtracker::marker(std::string_view name) { send(ctx(), name, {{std::string(name), std::string()}}); }

// The values come from the save, not from the caller, so a new balance or bike must be stored
// before this call to be reported.
void eventtracker::bikesiin() {
  send(ctx(), "bikesiin", {{"coinssei", ctx().store().getInt("coins")}, {"bike", ctx().store().getInt("mopo")}});
}

void eventtracker::tracks() { send(ctx(), "tracks", {{"track", ctx().store().getInt("maa")}}); }

void eventtracker::doublecoins() { send(ctx(), "doublecoins", {{"coins", ctx().store().getInt("coins")}}); }

// Here "dayis" carries the running count of days, unlike dailybonus::dayis, which is the day of
// the month.
void eventtracker::playday() { send(ctx(), "playday", {{"dayis", ctx().store().getInt("howmanyday")}}); }

void eventtracker::reflect(TypeBuilder<eventtracker>& t) {
  using E = eventtracker;
  t.op("rankinglistaan", &E::rankinglistaan)
      .op("rankinglistaan2", &E::rankinglistaan2)
      .op("avaapartsmenun", &E::avaapartsmenun)
      .op("shadows", &E::shadows)
      .op("avaapaintmenun", &E::avaapaintmenun)
      .op("avaatriplan", &E::avaatriplan)
      .op("ostaapartsin", &E::ostaapartsin)
      .op("ostaapaintin", &E::ostaapaintin)
      .op("rahaosto1", &E::rahaosto1)
      .op("rahaosto2", &E::rahaosto2)
      .op("rahaosto3ads", &E::rahaosto3ads)
      .op("bikesiin", &E::bikesiin)
      .op("tracks", &E::tracks)
      .op("invitee", &E::invitee)
      .op("faceleaderiin", &E::faceleaderiin)
      .op("experttiin", &E::experttiin)
      .op("sharee", &E::sharee)
      .op("doublecoins", &E::doublecoins)
      .op("restart", &E::restart)
      .op("playday", &E::playday);
}

}  // namespace tg
