/*
 * Animates a picture by counting physics steps, and moves a notice off screen once the save store
 * says it was dismissed.
 */
#include "game/courses/signs.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/courses/course_rules.h"

namespace tg {

void imagechange::fixedUpdate() {
  mytime += 1;
  const int picture = flipBookPicture(mytime, laskurr);
  // Picture 1 closes the cycle, so the count starts over from here.
  if (picture == 1) mytime = 0;
  // The empty first entry lets picture numbers 1 to 4 index directly; the return on 0 has to come
  // before the dereference.
  const std::string* pictures[] = {nullptr, &kuva1, &kuva2, &kuva3, &kuva4};
  if (picture == 0) return;
  if (Image* img = object().get<Image>()) img->sprite = *pictures[picture];
}

void imagechange::reflect(TypeBuilder<imagechange>& t) {
  t.field("kuva1", &imagechange::kuva1)
      .field("kuva2", &imagechange::kuva2)
      .field("kuva3", &imagechange::kuva3)
      .field("kuva4", &imagechange::kuva4)
      .field("mytime", &imagechange::mytime)
      .field("laskurr", &imagechange::laskurr);
}

void move::start() {
  // The stored value decides, not the showed field, which clickme sets for the current run.
  if (ctx().store().getInt("showed") == 1) object().setLocalPosition(kAway);
}

void move::clickme() {
  object().setLocalPosition(kAway);
  showed = 1;
  ctx().store().setInt("showed", 1);
}

void move::reflect(TypeBuilder<move>& t) { t.field("showed", &move::showed).op("clickme", &move::clickme); }

}  // namespace tg
