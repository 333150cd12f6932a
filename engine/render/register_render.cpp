/*
 * Hands the six component types of the renderer to the given registry, each under a string that
 * matches its C++ class name.
 */
#include "engine/render/register_render.h"

#include "engine/content/registry.h"
#include "engine/render/effects.h"
#include "engine/render/render_components.h"

namespace tg {

void registerRenderTypes(TypeRegistry& reg) {
  reg.add<Camera>("Camera");
  reg.add<Light>("Light");
  reg.add<MeshRenderer>("MeshRenderer");
  reg.add<RenderSettings>("RenderSettings");
  reg.add<ParticleEmitter>("ParticleEmitter");
  reg.add<TrailRenderer>("TrailRenderer");
}

}  // namespace tg
