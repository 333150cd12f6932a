#pragma once

namespace tg {

class TypeRegistry;

// Camera, Light, MeshRenderer, RenderSettings, ParticleEmitter, TrailRenderer.
void registerRenderTypes(TypeRegistry& reg);

}  // namespace tg
