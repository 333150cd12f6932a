/*
 * Flips the saved analytics switch, where 1 means off, and keeps the button's label in step with
 * it.
 */
#include "game/progress/analytics_toggle.h"

#include <string>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "game/progress/eventtracker.h"

namespace tg {

void analyticstoggle::start() {
  // Any value but 1 counts as on, the same test the tracker makes before it sends.
  isoff = ctx().store().getInt(eventtracker::kOffKey) == 1 ? 1 : 0;
  label();
}

void analyticstoggle::change() {
  isoff = isoff == 1 ? 0 : 1;
  // Saved at once, so the next event already obeys it.
  ctx().store().setInt(eventtracker::kOffKey, isoff);
  label();
}

void analyticstoggle::label() { setText(object().child(0), isoff == 1 ? "Analytics: off" : "Analytics: on"); }

void analyticstoggle::reflect(TypeBuilder<analyticstoggle>& t) {
  t.field("isoff", &analyticstoggle::isoff).op("change", &analyticstoggle::change);
}

}  // namespace tg
