#pragma once
// Draws a scene's 3D part: every camera (render-texture cameras first, then the screen ones
// by depth), the sky, instanced meshes lit by the directional light with its shadow map,
// particles and trails.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_util.h"
#include "engine/render/mat4.h"
#include "engine/render/texture_store.h"

namespace tg {

class Camera;
class Light;
class MeshShape;
struct Material;
struct MeshData;

class SceneRenderer {
 public:
  explicit SceneRenderer(TextureStore& textures);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws into the default framebuffer of size w x h (and into render textures).
  void render(Scene& scene, int w, int h, DrawCounter& counter);
  // CPU time spent gathering and sorting the last frame's draws, milliseconds.
  double prepareMs() const { return prepareMs_; }

 private:
  struct GpuMesh;
  struct Instance {
    float model[16];
    float color[4];
    float invScale2[3];
  };
  struct Group {
    GpuMesh* mesh;
    size_t submesh;
    std::string texture;
    float textureScale;
    bool unlit, transparent, receiveShadows;
    std::vector<Instance> instances;
    size_t first = 0;  // offset in the frame's instance buffer
    float nearest = 1e30f;  // distance from the eye to its nearest instance's bounds
    const Material* special = nullptr;  // a special paint's finish and pattern
    bool shadowed = false;  // some instance reaches into the shadow box
  };
  struct Item;
  struct Frame;
  struct View {
    Mat4 viewProj, lightViewProj;
    bool shadows = false;
    float normalBias = 0;  // how far shadow lookups move off the surface, in world units
  };

  GpuMesh* meshFor(const MeshShape& shape, int segments);
  // Fewer segments for round shapes that cover few pixels of the main view.
  int detailFor(const MeshShape& shape, const Object& o, const Camera* view, float screenH) const;
  // Every drawable of the frame; `view` picks the detail of round shapes.
  void gather(Frame& f, const Camera* view, float screenH);
  // The draws of one camera: what its view and its shadow box can show, in instanced groups.
  void groupVisible(Frame& f, const Frustum& view, const Frustum* light, Vec3 eye, float normalBias);
  View viewOf(const Camera& cam, const Frame& f, int w, int h) const;
  void drawCamera(const Camera& cam, Frame& f, const View& v, int w, int h, DrawCounter& counter);
  void drawShadowMap(const Frame& f, const Light& light, const Mat4& lightViewProj, DrawCounter& counter);
  void drawGroups(Frame& f, bool transparent, int shadowMode, DrawCounter& counter);
  void bindInstances(const Group& g);
  void clearToSky(const Frame& f, const Camera& cam);
  void drawSky(const Frame& f, const Mat4& viewProj, DrawCounter& counter);
  void drawEffects(const Frame& f, const Camera& cam, const Mat4& viewProj, DrawCounter& counter);
  void evictUnused();
  void ensureShadowMap(int size);

  TextureStore& textures_;
  GlProgram lit_, depth_, sky_, effect_;
  GLuint instanceBuffer_ = 0, effectVao_ = 0, effectBuffer_ = 0, skyVao_ = 0;
  GLuint shadowTex_ = 0, shadowFbo_ = 0, particleTex_ = 0;
  int shadowSize_ = 0;
  // By mesh key, then by the number of segments it was built with.
  std::map<std::string, std::map<int, std::unique_ptr<GpuMesh>>> meshes_;
  long frame_ = 0;
  double prepareMs_ = 0;
};

}  // namespace tg
