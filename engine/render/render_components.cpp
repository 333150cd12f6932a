/*
 * Holds the few computations the drawing components need and lists their members for reflection.
 * The components keep plain values, and nothing here calls the graphics API. The reflect functions
 * bind text names to members, so a new field is not exposed until it is listed there too.
 */
#include "engine/render/render_components.h"

#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace tg {

// distance is measured along the forward axis, not along the slanted ray, because the local point
// is (nx, ny, 1) times distance. With a 60 degree view, an 800 x 600 screen and the point (800,
// 300), nx is 0.577 * 1.333 = 0.77 and ny is 0.
Vec3 Camera::screenToWorldPoint(float x, float y, float distance, float w, float h) const {
  float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  float aspect = h > 0 ? w / h : 1;
  float nx = (2 * x / w - 1) * tanHalf * aspect;
  float ny = (1 - 2 * y / h) * tanHalf;
  return object().transformPoint(Vec3{nx, ny, 1} * distance);
}

void Camera::reflect(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("targetTexture", &Camera::targetTexture)
      .field("targetWidth", &Camera::targetWidth)
      .field("targetHeight", &Camera::targetHeight);
}

int Light::shadowMapSize() const {
  static const int sizes[] = {512, 1024, 2048, 4096};
  // Clamped to the table: -1 gives 512 and 7 gives 4096.
  int i = shadowResolution < 0 ? 0 : (shadowResolution > 3 ? 3 : shadowResolution);
  return sizes[i];
}

void Light::reflect(TypeBuilder<Light>& t) {
  t.field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("shadows", &Light::shadows)
      .field("shadowStrength", &Light::shadowStrength)
      .field("shadowResolution", &Light::shadowResolution)
      .field("shadowSoftness", &Light::shadowSoftness)
      .field("shadowDistance", &Light::shadowDistance)
      .op("setShadows", &Light::setShadows)
      .op("setShadowResolution", &Light::setShadowResolution);
}

void MeshRenderer::setMaterial(MaterialRef m) {
  // Changes slot 0 alone; materials for later submeshes stay.
  if (materials.empty()) materials.push_back(std::move(m));
  else materials.front() = std::move(m);
}

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
  t.field("materials", &MeshRenderer::materials)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("receiveShadows", &MeshRenderer::receiveShadows);
}

RenderSettings& RenderSettings::of(Scene& scene) {
  // An object to carry the settings is created when the search finds none, so this call can change
  // the scene.
  if (auto* r = scene.findComponent<RenderSettings>(true)) return *r;
  return *scene.create("RenderSettings")->add<RenderSettings>();
}

void RenderSettings::reflect(TypeBuilder<RenderSettings>& t) {
  t.field("skyMaterial", &RenderSettings::skyMaterial)
      .field("ambientColor", &RenderSettings::ambientColor)
      .field("fog", &RenderSettings::fog)
      .field("fogColor", &RenderSettings::fogColor)
      .field("fogStart", &RenderSettings::fogStart)
      .field("fogEnd", &RenderSettings::fogEnd);
}

}  // namespace tg
