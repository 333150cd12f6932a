#pragma once
// What the renderer draws, as components: cameras, the directional light, mesh renderers
// and the scene's sky and ambient settings. All of it is plain state, the same headless and
// in a window.
#include <string>
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/render/material.h"

namespace tg {

class Camera : public Component {
 public:
  enum Clear { Sky = 0, SolidColor = 1, DepthOnly = 2, Nothing = 3 };
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f, farClip = 1000;
  int depth = 0;  // cameras draw in rising depth; the higher one draws over
  int clearFlags = Sky;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  // Draws into a named render texture (shown by raw images of that name) instead of the
  // screen.
  std::string targetTexture;
  int targetWidth = 512, targetHeight = 512;

  // A world point at distance in front of the camera under a screen point (pixels, origin
  // top-left) of a screen w x h.
  Vec3 screenToWorldPoint(float x, float y, float distance, float w, float h) const;
  static void reflect(TypeBuilder<Camera>& t);
};

// The one directional light: it shines along its object's forward axis.
class Light : public Component {
 public:
  enum Shadows { None = 0, Hard = 1, Soft = 2 };
  Color color = Color::white();
  float intensity = 1;
  int shadows = Soft;
  float shadowStrength = 0.8f;
  int shadowResolution = 2;  // 0 low 512, 1 medium 1024, 2 high 2048, 3 very high 4096
  float shadowSoftness = 1.5f;  // blur radius of soft shadows, in shadow-map texels
  float shadowDistance = 80;    // metres from the camera that get shadows
  int shadowMapSize() const;
  void setShadows(int s) { shadows = s; }
  void setShadowResolution(int r) { shadowResolution = r; }
  static void reflect(TypeBuilder<Light>& t);
};

// Draws the MeshShape on its object; material i paints submesh i (the last one paints any
// further submeshes). Disabling the component hides the mesh.
class MeshRenderer : public Component {
 public:
  std::vector<MaterialRef> materials;
  bool castShadows = true, receiveShadows = true;

  MaterialRef material() const { return materials.empty() ? nullptr : materials.front(); }
  // Replaces the first material (adds one when there is none).
  void setMaterial(MaterialRef m);
  void setMaterials(std::vector<MaterialRef> list) { materials = std::move(list); }
  static void reflect(TypeBuilder<MeshRenderer>& t);
};

// Scene-wide drawing settings; one per scene, made on first use when content has none.
class RenderSettings : public Component {
 public:
  MaterialRef skyMaterial;  // when null, cameras clear to their background colour
  Color ambientColor{0.42f, 0.45f, 0.52f, 1};
  bool fog = false;
  Color fogColor{0.7f, 0.75f, 0.8f, 1};
  float fogStart = 60, fogEnd = 300;

  static RenderSettings& of(Scene& scene);
  void setSkyMaterial(MaterialRef m) { skyMaterial = std::move(m); }
  static void reflect(TypeBuilder<RenderSettings>& t);
};

}  // namespace tg
