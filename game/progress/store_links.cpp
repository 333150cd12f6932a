/*
 * Opens the store, developer and social pages from their buttons, and decides whether the rating
 * prompt appears. Addresses come from the services' links, and an empty address or a missing
 * browser opens nothing.
 */
#include "game/progress/store_links.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/services/services.h"
#include "engine/store/save_store.h"
#include "game/garage/garage_ui.h"
#include "game/progress/coins.h"

namespace tg {

namespace {

const Links* links(Context& ctx) { return ctx.services ? &ctx.services->links : nullptr; }

void openAddress(Context& ctx, const std::string& url) {
  if (ctx.services && ctx.services->browser && !url.empty()) ctx.services->browser->open(url);
}

}  // namespace

void rate::start() {
  if (const Links* l = links(ctx())) myaddress = l->store;
  SaveStore& st = ctx().store();
  israted = st.getInt("israted");
  // Marked as rated when the prompt is shown, not when the player follows the link, so it comes up
  // at most once per save. On any other start the object is destroyed.
  if (st.getFloat("totalwheelies") > kCareer && israted == 0) {
    st.setInt("israted", 1);
    object().setLocalPosition({0, 0, 0});
    return;
  }
  scene().destroy(&object());
}

void rate::openmylink() {
  openAddress(ctx(), myaddress);
  // The prompt closes whether or not a page was opened.
  killme();
}

void rate::killme() { scene().destroy(&object()); }

void rate::reflect(TypeBuilder<rate>& t) {
  t.field("israted", &rate::israted)
      .field("myaddress", &rate::myaddress)
      .op("openmylink", &rate::openmylink)
      .op("killme", &rate::killme);
}

void moregames::showmore() {
  if (const Links* l = links(ctx())) openAddress(ctx(), l->developer);
}

void moregames::reflect(TypeBuilder<moregames>& t) { t.op("showmore", &moregames::showmore); }

void facebutton::buyy() {
  if (const Links* l = links(ctx())) openAddress(ctx(), l->social);
  // addCoins returns the figure that the coin display then shows. Destroying the button afterwards
  // keeps it from paying again.
  coins = addCoins(ctx().store(), kReward);
  garage::showCoins(scene(), coins);
  scene().destroy(&object());
}

void facebutton::reflect(TypeBuilder<facebutton>& t) {
  t.field("coins", &facebutton::coins).op("buyy", &facebutton::buyy);
}

}  // namespace tg
