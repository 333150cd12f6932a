/*
 * Adds the animation components to the type registry, each under the string name that identifies
 * it there.
 */
#include "engine/anim/register_anim.h"

#include "engine/anim/animator.h"
#include "engine/anim/path_player.h"
#include "engine/anim/rider_clip_player.h"
#include "engine/content/registry.h"

namespace tg {

void registerAnimTypes(TypeRegistry& reg) {
  reg.add<Animator>("Animator");
  reg.add<RiderClipPlayer>("RiderClipPlayer");
  reg.add<PathPlayer>("PathPlayer");
}

}  // namespace tg
