/*
 * Two components that act once, when they start: one activates a randomly picked child, the other
 * sets the time scale to 0.
 */
#include "game/shell/showmopot.h"

#include "engine/core/context.h"
#include "engine/core/object.h"

namespace tg {

void showmopot::start() {
  int pick = ctx().random.range(0, 2);
  if (Object* child = object().child(static_cast<size_t>(pick))) child->setActive(true);
}

void stopall::start() { ctx().time.timeScale = 0; }

}  // namespace tg
