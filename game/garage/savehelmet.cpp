/*
 * Keeps the chosen helmet number in the store and shows it in two places. In the garage a press
 * saves the number and recolours the buttons. In a ride loadracehelmet reads it back, picks the
 * shape under the head and gives it a shell and a visor. The material lists, shape ranges and
 * button order therefore have to agree on the same numbering.
 */
#include "game/garage/savehelmet.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/render/render_components.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"

namespace tg {

namespace {
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kYellow{1, 0.92f, 0.016f, 1};
constexpr int kHelmetButtons = 9;

// An index outside the list gives a null material instead of a read past the end.
MaterialRef entry(const std::vector<MaterialRef>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

// Helmets share shapes in groups: 1 to 3 use shape 1, 4 to 6 use shape 2, and 7 upwards use shape
// 3.
int savehelmet::shapeFor(int h) {
  if (h <= 0) return 0;
  if (h <= 3) return 1;
  if (h <= 6) return 2;
  return 3;
}

// Helmet n lights child n + 1: helmet 0 is child 1 and helmet 8 is child 9. Child 0 is left alone.
void savehelmet::tintButtons() {
  Object* menu = scene().find("drivermenu");
  if (!menu) return;
  for (int i = 1; i <= kHelmetButtons; ++i)
    if (Object* b = menu->child(static_cast<size_t>(i)))
      if (auto* img = b->get<Image>()) img->color = (i == helmet + 1) ? kYellow : kGrey;
}

void savehelmet::selecthelmet(int helmis) {
  helmet = helmis;
  ctx().store().setInt("helmet", helmis);
  tintButtons();
}

void savehelmet::loadmenuhelmet() {
  helmet = ctx().store().getInt("helmet");
  tintButtons();
}

void savehelmet::loadracehelmet() {
  helmet = ctx().store().getInt("helmet");
  selectedhelmet = entry(helmets, helmet);
  selectedvisor = entry(visors, helmet);
  if (helmet != 0)
    if (Object* head = scene().find(" Head")) {
      if (Object* bare = head->child(0)) bare->setActive(false);
      if (Object* shape = head->child(static_cast<size_t>(shapeFor(helmet)))) shape->setActive(true);
    }
  // The shape just shown holds the active "helmet"; the bare head leaves only hidden ones.
  Object* h = scene().find("helmet");
  if (!h) h = scene().findIncludingInactive("helmet");
  if (h)
    if (auto* r = h->get<MeshRenderer>()) r->setMaterials({selectedhelmet, selectedvisor});
  // The cover goes last, once the materials are on, and it goes even when no head was found.
  if (Object* cover = scene().find("loadingwindow")) scene().destroy(cover);
}

void savehelmet::reflect(TypeBuilder<savehelmet>& t) {
  t.field("helmet", &savehelmet::helmet)
      .field("helmets", &savehelmet::helmets)
      .field("visors", &savehelmet::visors)
      .field("selectedhelmet", &savehelmet::selectedhelmet)
      .field("selectedvisor", &savehelmet::selectedvisor)
      .op("selecthelmet", &savehelmet::selecthelmet)
      .op("loadmenuhelmet", &savehelmet::loadmenuhelmet)
      .op("loadracehelmet", &savehelmet::loadracehelmet);
}

}  // namespace tg
