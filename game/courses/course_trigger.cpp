/*
 * Fires a named operation on the parent once, when the object entering the volume or one of its
 * ancestors bears the wanted name.
 */
#include "game/courses/course_trigger.h"

#include "engine/content/by_name.h"
#include "engine/content/registry.h"
#include "engine/core/contact.h"

namespace tg {

namespace {

bool isOrIsIn(const Object* o, const std::string& name) {
  for (; o; o = o->parent())
    if (o->name() == name) return true;
  return false;
}

}  // namespace

void laukaisin::onTriggerEnter(const TriggerHit& hit) {
  if (laukesi == 1 || !isOrIsIn(hit.other.get(), kohde)) return;
  // Set before the call, so an entry during the operation cannot fire again.
  laukesi = 1;
  sendMessage(object().parent(), viesti);
}

void laukaisin::reflect(TypeBuilder<laukaisin>& t) {
  t.field("viesti", &laukaisin::viesti).field("kohde", &laukaisin::kohde).field("laukesi", &laukaisin::laukesi);
}

}  // namespace tg
