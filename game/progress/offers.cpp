/*
 * Handles the clicks on the garage's banners and starts the adverts service. A banner closes by
 * having the scene destroy its own object, and each service is checked first, so a build without
 * one simply does nothing.
 */
#include "game/progress/offers.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/services/services.h"
#include "game/progress/eventtracker.h"

namespace tg {

// The banner goes away even when the scene has no eventtracker to call.
void rewardd::click() {
  if (Object* o = scene().find("eventtracker"))
    if (eventtracker* e = o->get<eventtracker>()) e->avaatriplan();
  killme();
}

void rewardd::killme() { scene().destroy(&object()); }

void rewardd::reflect(TypeBuilder<rewardd>& t) { t.op("click", &rewardd::click).op("killme", &rewardd::killme); }

void offer::deletee() { scene().destroy(&object()); }

void offer::reflect(TypeBuilder<offer>& t) { t.op("buyy", &offer::buyy).op("deletee", &offer::deletee); }

void offer2::buyy() {
  Services* s = ctx().services;
  // Opens nothing when no site address is set. The banner stays until deletee is called.
  if (s && s->browser && !s->links.site.empty()) s->browser->open(s->links.site);
}

void offer2::deletee() { scene().destroy(&object()); }

void offer2::reflect(TypeBuilder<offer2>& t) { t.op("buyy", &offer2::buyy).op("deletee", &offer2::deletee); }

void adsstart::start() {
  if (ctx().services && ctx().services->adverts) ctx().services->adverts->start();
}

void adsstart::reflect(TypeBuilder<adsstart>&) {}

}  // namespace tg
