/*
 * Fills the type registry by running each subsystem's registration in turn; GameRuntime calls this
 * while it is being built, before any scene can be loaded through its engine.
 */
#include "app/runner/registration.h"

#include "engine/anim/register_anim.h"
#include "engine/audio/register_audio.h"
#include "engine/content/registry.h"
#include "engine/geometry/mesh_shape.h"
#include "engine/physics/register_physics.h"
#include "engine/render/register_render.h"
#include "engine/ui/widgets.h"
#include "game/register_game.h"

namespace tg {

void registerAllTypes(TypeRegistry& reg) {
  registerUiTypes(reg);
  registerAudioTypes(reg);
  registerAnimTypes(reg);
  registerPhysicsTypes(reg);
  registerRenderTypes(reg);
  reg.add<MeshShape>("MeshShape");
  registerGameTypes(reg);
}

}  // namespace tg
