/*
 * Draws a scene with OpenGL, once for each camera, using instancing for objects that share a mesh
 * and a look. A frame starts with one walk that collects components, then turns mesh renderers
 * into a flat list of items that all cameras share. For each camera the items are culled and
 * grouped, their instance data is uploaded, and the shadow map, opaque meshes, sky, transparent
 * meshes and effects are drawn in that order. Meshes are cached on the GPU across frames and
 * dropped after long disuse. Everything needs a current GL context, and the passes rely on the GL
 * state that earlier ones leave.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/object.h"
#include "engine/geometry/mesh_shape.h"
#include "engine/render/effects.h"
#include "engine/render/raster.h"
#include "engine/render/render_components.h"
#include "engine/render/frame_stats.h"
#include "engine/render/frustum.h"
#include "engine/render/material_surface.h"
#include "engine/render/shaders.h"

namespace tg {

// One cached mesh at one level of detail. It owns its GL names and deletes them when destroyed, so
// it must not be copied and must die while the context is current.
struct SceneRenderer::GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::vector<std::pair<size_t, size_t>> submeshes;  // [first index, count)
  Vec3 centre;  // bounding sphere in the mesh's own space
  float radius = 0;
  // Value of frame_ when the mesh was last asked for; evictUnused reads it.
  long lastUsed = 0;
  ~GpuMesh() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
};

// One submesh of one renderer as drawn this frame, before any camera culls it.
struct SceneRenderer::Item {
  GpuMesh* mesh;
  size_t sub;
  int tex;
  // Points into the material, as special does, so materials must stay alive and in place until the
  // frame is drawn.
  const std::string* texture;
  float textureScale;
  bool unlit, transparent, receiveShadows, castShadows;
  const Material* special;  // special paints draw apart, one group per material
  Instance inst;
  Vec3 centre;  // world bounding sphere
  float radius;
};

// Working data of one render call. The items and component lists serve all cameras, while groups,
// casters and all are rebuilt by groupVisible for each of them.
struct SceneRenderer::Frame {
  std::vector<Item> items;     // every drawable, gathered once
  bool anyCaster = false;
  std::vector<Group> groups;   // lit draws of the camera being drawn
  std::vector<Group> casters;  // its shadow draws
  std::vector<Instance> all;   // both, uploaded per camera
  const Light* light = nullptr;
  RenderSettings* settings = nullptr;
  // What the scene holds, found in one walk over it.
  std::vector<MeshRenderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<ParticleEmitter*> emitters;
  std::vector<TrailRenderer*> trails;

  // Inactive objects and disabled or dying components are left out here, so later steps need not
  // test for them. Of several lights or settings the first one met in the walk wins, and the rest
  // are ignored.
  void collect(Scene& scene) {
    scene.forEachObject([this](Object* o) {
      if (!o->activeInHierarchy()) return;
      for (const auto& c : o->components()) {
        Component* p = c.get();
        if (p->destroyPending() || !p->enabled()) continue;
        if (auto* r = dynamic_cast<MeshRenderer*>(p)) renderers.push_back(r);
        else if (auto* cam = dynamic_cast<Camera*>(p)) cameras.push_back(cam);
        else if (auto* e = dynamic_cast<ParticleEmitter*>(p)) emitters.push_back(e);
        else if (auto* t = dynamic_cast<TrailRenderer*>(p)) trails.push_back(t);
        else if (auto* l = dynamic_cast<Light*>(p); l && !light) light = l;
        else if (auto* rs = dynamic_cast<RenderSettings*>(p); rs && !settings) settings = rs;
      }
    });
  }
};

namespace {

// Bytes per instance: a 4 x 4 matrix, a colour and three inverse squared scales make 16 + 4 + 3 =
// 23 floats, or 92 bytes. It must equal sizeof(Instance), since the upload uses that size and the
// attribute offsets use this one.
constexpr GLuint kInstanceStride = sizeof(float) * 23;

void copyMatrix(const Mat4& m, float* out) { std::copy(m.m, m.m + 16, out); }

// Without a light the scene is still lit, from a fixed slanting direction; drawCamera pairs it
// with white at intensity 1.
Vec3 lightDirection(const Light* l) {
  return l ? l->object().forward() : Quat::euler(50, -30, 0).forward();
}

}  // namespace

SceneRenderer::SceneRenderer(TextureStore& textures)
    : textures_(textures),
      lit_(linkProgram("lit", shaders::kLitVertex, shaders::kLitFragment)),
      depth_(linkProgram("depth", shaders::kDepthVertex, shaders::kDepthFragment)),
      sky_(linkProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment)),
      effect_(linkProgram("effect", shaders::kEffectVertex, shaders::kEffectFragment)) {
  glGenBuffers(1, &instanceBuffer_);
  // Has no attributes at all. It exists because a core profile context refuses to draw without a
  // bound vertex array.
  glGenVertexArrays(1, &skyVao_);
  glGenVertexArrays(1, &effectVao_);
  glGenBuffers(1, &effectBuffer_);
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
  // An effect vertex is 9 floats: position 3, texture coordinates 2, colour 4. The vertex lambda
  // in drawEffects writes this same order. The attribute pointers remember the buffer bound now,
  // so effectBuffer_ has to be bound before they are set.
  const GLsizei stride = sizeof(float) * 9;
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 3));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 5));
  glBindVertexArray(0);
  particleTex_ = uploadTexture(rasterizeSprite(SpriteShape::Lamp, 64), false);
}

SceneRenderer::~SceneRenderer() {
  // Cleared by hand so that the meshes free their GL objects together with the rest.
  meshes_.clear();
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &effectBuffer_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteVertexArrays(1, &effectVao_);
  glDeleteTextures(1, &particleTex_);
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
}

// Picks how many segments a round shape gets from its size on screen. The result depends on the
// one camera passed in, and the chosen mesh is then used for every camera and for shadows.
int SceneRenderer::detailFor(const MeshShape& shape, const Object& o, const Camera* view, float screenH) const {
  if (!view || !usesSegments(shape.shape) || shape.segments <= 8) return shape.segments;
  Vec3 s = o.lossyScale();
  // A radius that covers the shape, taken from the larger of its radius and half height and the
  // largest scale axis.
  float size = std::max(shape.radius, shape.height * 0.5f) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  float d = distance(view->object().position(), o.position());
  // The camera is at or inside the shape, so it gets full detail; this also keeps a zero distance
  // out of the division below.
  if (d <= size) return shape.segments;
  // Projected radius in pixels. A size of 0.5 at 20 m with a 60 degree view and 720 lines gives
  // 0.5 / (20 * 0.577) * 360, about 15.6, so 24 segments become 18. At 40 m it is about 7.8 and
  // they become 12.
  float pixels = size / (d * std::tan(view->fieldOfView * 0.5f * kDeg2Rad)) * screenH * 0.5f;
  if (pixels > 40) return shape.segments;
  return std::max(8, pixels > 12 ? shape.segments * 3 / 4 : shape.segments / 2);
}

// Returns the cached mesh for a shape and segment count, building and uploading it on first use.
// The pointer belongs to the cache and stays good until evictUnused drops the entry.
SceneRenderer::GpuMesh* SceneRenderer::meshFor(const MeshShape& shape, int segments) {
  // Equal shapes share one buffer, which is what lets identical objects draw instanced.
  auto& slot = meshes_[shape.meshKey()][segments];
  if (!slot) {
    MeshData coarse;
    // The shape's own mesh is used at full detail; a coarser one is built only for the upload and
    // then thrown away.
    if (segments != shape.segments) coarse = buildShapeMesh(shape, segments);
    const MeshData& m = segments != shape.segments ? coarse : shape.mesh();
    slot = std::make_unique<GpuMesh>();
    std::vector<float> verts;
    // Interleaved as position 3, normal 3, texture coordinates 2. Each position needs a normal at
    // the same index and two floats in uvs.
    verts.reserve(m.positions.size() * 8);
    for (size_t i = 0; i < m.positions.size(); ++i) {
      const Vec3 &p = m.positions[i], &n = m.normals[i];
      verts.insert(verts.end(), {p.x, p.y, p.z, n.x, n.y, n.z, m.uvs[i * 2], m.uvs[i * 2 + 1]});
    }
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ibo);
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(float) * 8;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 6));
    // The index buffer binding is stored in the vertex array, so this has to happen while the
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    // Attributes 3 to 8 advance once per instance instead of once per vertex. Their pointers are
    // left to bindInstances, because the offset changes with each group.
    for (GLuint a = 3; a <= 8; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    for (size_t s = 0; s < m.submeshCount(); ++s)
      slot->submeshes.push_back({m.submeshBegin(s), m.submeshEnd(s) - m.submeshBegin(s)});
    // Centre of the box around the vertices, and the farthest vertex from it.
    if (!m.positions.empty()) {
      // The sphere need not be the smallest one, but it holds every vertex, which is what culling
      // needs. An empty mesh keeps radius 0.
      Vec3 lo = m.positions.front(), hi = lo;
      for (const Vec3& p : m.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      }
      slot->centre = (lo + hi) * 0.5f;
      for (const Vec3& p : m.positions) slot->radius = std::max(slot->radius, distance(p, slot->centre));
    }
  }
  // Stamped on each request, new or cached, so a mesh in use is never old enough to be evicted.
  slot->lastUsed = frame_;
  return slot.get();
}

// Turns each mesh renderer into one item per visible submesh, with its world matrix, bounding
// sphere and material values. It runs once per frame, before any camera is drawn, and view only
// steers the level of detail.
void SceneRenderer::gather(Frame& f, const Camera* view, float screenH) {
  const std::vector<std::string>& texNames = proceduralTextureNames();
  // Turns a texture name into a small number so that grouping compares integers instead of
  // strings. Empty and unlisted names both give -1.
  auto texIndex = [&](const std::string& t) {
    if (t.empty()) return -1;
    for (size_t i = 0; i < texNames.size(); ++i)
      if (texNames[i] == t) return static_cast<int>(i);
    return -1;
  };
  // Light grey for renderers with no material or a null one. It is static because items keep
  // pointers to it and to its texture name after this function returns.
  static const Material kDefault = [] {
    Material m;
    m.color = {0.8f, 0.8f, 0.8f, 1};
    return m;
  }();
  for (MeshRenderer* r : f.renderers) {
    const MeshShape* shape = r->object().get<MeshShape>();
    // Checked before meshFor, so a shape with nothing to draw never gets GL buffers.
    if (!shape || !shape->enabled() || shape->mesh().indices.empty()) continue;
    const Object& o = r->object();
    GpuMesh* mesh = meshFor(*shape, detailFor(*shape, o, view, screenH));
    Instance inst;
    Vec3 sc = o.lossyScale();
    Vec3 pos = o.position();
    Quat rot = o.rotation();
    copyMatrix(Mat4::trs(pos, rot, sc), inst.model);
    // Scale 2 gives 0.25. An axis squashed to nearly nothing gives 0 instead of an infinite value.
    auto inv2 = [](float v) { return std::fabs(v) > 1e-6f ? 1.0f / (v * v) : 0.0f; };
    inst.invScale2[0] = inv2(sc.x);
    inst.invScale2[1] = inv2(sc.y);
    inst.invScale2[2] = inv2(sc.z);
    // Follows the same order as the model matrix: scale, rotate, then move. The radius takes the
    // largest absolute scale, so the sphere still encloses a mesh that is stretched or mirrored:
    // radius 1 at scale (1, -3, 2) becomes 3.
    Vec3 centre = pos + rot * scale(sc, mesh->centre);
    float radius = mesh->radius * std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
    for (size_t s = 0; s < mesh->submeshes.size(); ++s) {
      if (mesh->submeshes[s].second == 0) continue;
      const Material* m = &kDefault;
      if (!r->materials.empty()) {
        // With two materials, submesh 4 takes material 1. The empty test above keeps size() - 1
        // from wrapping round.
        const MaterialRef& ref = r->materials[std::min(s, r->materials.size() - 1)];
        if (ref) m = ref.get();
      }
      // Alpha decides the path: up to 0.001 the submesh is dropped and casts no shadow, below
      // 0.999 it is blended, and from there on it counts as opaque.
      if (m->color.a <= 0.001f) continue;
      Item item{mesh, s, texIndex(m->texture), &m->texture, m->textureScale, m->unlit, m->color.a < 0.999f,
                r->receiveShadows, false, m->special() ? m : nullptr, inst, centre, radius};
      // Set after the item is built because it depends on transparent: blended surfaces cast no
      // shadow.
      item.castShadows = r->castShadows && !item.transparent;
      item.inst.color[0] = m->color.r;
      item.inst.color[1] = m->color.g;
      item.inst.color[2] = m->color.b;
      item.inst.color[3] = m->color.a;
      // Counts casters anywhere in the scene, before culling; viewOf skips shadows altogether when
      // there are none.
      f.anyCaster = f.anyCaster || item.castShadows;
      f.items.push_back(item);
    }
  }
}

// Culls the items for one camera and merges equal ones into instanced draws. light is the shadow
// box, or null when this camera draws no shadows, and then casters stays empty. The lists of the
// previous camera are thrown away.
void SceneRenderer::groupVisible(Frame& f, const Frustum& view, const Frustum* light, Vec3 eye, float normalBias) {
  // Plain values only: this runs for every drawable and camera every frame.
  struct Key {
    // Two items share a draw only if all of these match. Colour is missing on purpose: it travels
    // with each instance, so differently tinted objects still merge.
    GpuMesh* mesh;
    size_t sub;
    int tex;
    float scale;
    int flags;
    const Material* special;  // special paints draw apart, one group per material
    bool operator<(const Key& o) const {
      return std::tie(mesh, sub, tex, scale, flags, special) <
             std::tie(o.mesh, o.sub, o.tex, o.scale, o.flags, o.special);
    }
  };
  f.groups.clear();
  f.casters.clear();
  f.all.clear();
  // The maps hold positions in the vectors, not pointers, because push_back may move the groups.
  // The positions go stale once the groups are sorted, so they serve this loop only.
  std::map<Key, size_t> lit;
  // Depth needs no material, so casters merge by mesh and submesh alone.
  std::map<std::pair<GpuMesh*, size_t>, size_t> cast;
  for (const Item& it : f.items) {
    // What lies outside the view (or outside the shadow box) GL would clip anyway.
    if (view.sphereVisible(it.centre, it.radius)) {
      // Packs three switches into one number: a lit, opaque, receiving item has 4, and an unlit,
      // transparent, receiving one has 7.
      Key k{it.mesh, it.sub, it.tex, it.textureScale,
            (it.unlit ? 1 : 0) | (it.transparent ? 2 : 0) | (it.receiveShadows ? 4 : 0), it.special};
      auto [at, fresh] = lit.try_emplace(k, f.groups.size());
      if (fresh) {
        f.groups.push_back({it.mesh, it.sub, *it.texture, it.textureScale, it.unlit, it.transparent,
                            it.receiveShadows, {}, 0});
        f.groups.back().special = it.special;
      }
      Group& g = f.groups[at->second];
      g.instances.push_back(it.inst);
      // Distance to the near side of the sphere: centre 10 m away with radius 2 gives 8. It is
      // negative when the eye is inside. The group keeps the smallest value of its instances.
      g.nearest = std::min(g.nearest, distance(it.centre, eye) - it.radius);
      // Lookups outside the box find no shadow; a software rasteriser runs the taps for every
      // fragment whatever the branch, so draws that cannot be shadowed skip them altogether.
      g.shadowed = g.shadowed || (it.receiveShadows && light && light->sphereVisible(it.centre, it.radius + normalBias));
    }
    // Tested apart from the view, since an object behind the camera can still throw its shadow
    // into the picture.
    if (it.castShadows && light && light->sphereVisible(it.centre, it.radius)) {
      auto [at, fresh] = cast.try_emplace({it.mesh, it.sub}, f.casters.size());
      if (fresh) f.casters.push_back({it.mesh, it.sub, "", 1, false, false, false, {}, 0});
      f.casters[at->second].instances.push_back(it.inst);
    }
  }
  // Opaque draws nearest first: on a software rasteriser filling pixels is the cost, and the
  // depth test then rejects what is hidden before it is shaded (measured: a third less on a
  // riding frame). Equal distances keep the scene's order; transparent draws keep it always,
  // as their blending depends on it.
  std::stable_sort(f.groups.begin(), f.groups.end(), [](const Group& a, const Group& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    // Calling two transparent groups equal is what makes the stable sort keep their order.
    if (a.transparent) return false;
    return a.nearest < b.nearest;
  });
  for (auto* list : {&f.casters, &f.groups})
    for (Group& g : *list) {
      // Offsets are given after sorting and count instances, not bytes. Caster groups of 3 and 2
      // followed by a lit group of 4 start at 0, 3 and 5.
      g.first = f.all.size();
      f.all.insert(f.all.end(), g.instances.begin(), g.instances.end());
    }
}

// Points the mesh's instance attributes at the group's part of the shared buffer and leaves the
// vertex array bound for the draw. The buffer must already hold this camera's instances.
void SceneRenderer::bindInstances(const Group& g) {
  glBindVertexArray(g.mesh->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Shifting the pointers takes the place of a base instance in the draw call: a group whose first
  // is 5 starts at byte 460.
  auto base = static_cast<uintptr_t>(g.first * kInstanceStride);
  // Five groups of four floats cover the first 80 bytes, and the last three floats follow at
  // offset 80.
  for (GLuint a = 0; a < 5; ++a)
    glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, kInstanceStride, reinterpret_cast<void*>(base + a * 16));
  glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, kInstanceStride, reinterpret_cast<void*>(base + 80));
}

// Creates the depth texture and its framebuffer on first use, and gives the texture new storage
// only when the size changes. When it does work, it leaves the shadow framebuffer bound.
void SceneRenderer::ensureShadowMap(int size) {
  if (shadowSize_ == size) return;
  if (!shadowTex_) {
    glGenTextures(1, &shadowTex_);
    glGenFramebuffers(1, &shadowFbo_);
  }
  shadowSize_ = size;
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling compares a reference depth with the stored one and returns the outcome. With linear
  // filtering GL may blend neighbouring outcomes, which softens the edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  // There is no colour attachment, so drawing to and reading from colour are switched off. Both
  // settings belong to the framebuffer and are set only here.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

// Fills the shadow map with depth seen from the light. It changes the framebuffer, viewport and
// program, so the caller has to set its own again. lightViewProj must be the matrix later given to
// the lit shader, or the lookups would miss.
void SceneRenderer::drawShadowMap(const Frame& f, const Light& light, const Mat4& lightViewProj, DrawCounter& counter) {
  ensureShadowMap(light.shadowMapSize());
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  // Depth writes need the depth test on.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // glClear obeys the depth mask, so this has to come before the clear.
  glDepthMask(GL_TRUE);
  // Closed meshes: the faces turned away from the light are enough for the depth, and
  // dropping the lit side keeps its surface free of shadow acne.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_FRONT);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(depth_.id());
  glUniformMatrix4fv(depth_.uniform("uViewProj"), 1, GL_FALSE, lightViewProj.m);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the light, more on steep slopes, so rounding does
  // not make surfaces shadow themselves.
  glPolygonOffset(1.5f, 2.0f);
  for (const Group& g : f.casters) {
    bindInstances(g);
    auto [first, count] = g.mesh->submeshes[g.submesh];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(first * sizeof(uint32_t)), static_cast<GLsizei>(g.instances.size()));
    // Counts triangles: 36 indices in 5 instances add 12 * 5 = 60.
    counter.add(static_cast<long>(count / 3 * g.instances.size()));
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
}

// Draws either the opaque or the transparent groups in their sorted order. lit_ must be the
// current program, because glUniform writes to whichever program is in use. The caller sets
// blending and depth writes.
void SceneRenderer::drawGroups(Frame& f, bool transparent, int shadowMode, DrawCounter& counter) {
  GLint texLoc = lit_.uniform("uTex"), scaleLoc = lit_.uniform("uTexScale"), unlitLoc = lit_.uniform("uUnlit");
  SurfaceUniforms surface;
  surface.locate(lit_);
  GLint shadowLoc = lit_.uniform("uShadowMode");
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(texLoc, 0);
  // Starts empty on each call, so the first group sends all its state and nothing is assumed about
  // what an earlier pass left.
  const Group* last = nullptr;
  for (const Group& g : f.groups) {
    if (g.transparent != transparent) continue;
    // Neighbours often share a material: only changes are sent.
    if (!last || last->texture != g.texture) glBindTexture(GL_TEXTURE_2D, textures_.texture(g.texture));
    if (!last || last->textureScale != g.textureScale) glUniform1f(scaleLoc, g.textureScale);
    if (!last || last->unlit != g.unlit) glUniform1i(unlitLoc, g.unlit ? 1 : 0);
    if (!last || last->special != g.special) surface.apply(g.special);
    // Groups out of reach of the shadow box get mode 0 even while the camera has shadows.
    if (!last || last->shadowed != g.shadowed) glUniform1i(shadowLoc, g.shadowed ? shadowMode : 0);
    last = &g;
    bindInstances(g);
    auto [first, count] = g.mesh->submeshes[g.submesh];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(first * sizeof(uint32_t)), static_cast<GLsizei>(g.instances.size()));
    counter.add(static_cast<long>(count / 3 * g.instances.size()));
  }
}

void SceneRenderer::clearToSky(const Frame& f, const Camera& cam) {
  RenderSettings* rs = f.settings;
  // Clearing to the horizon colour gives a fitting backdrop even before drawSky runs. Without a
  // sky material the camera's own colour is used.
  Color horizon = rs && rs->skyMaterial ? rs->skyMaterial->horizonColor : cam.backgroundColor;
  glClearColor(horizon.r, horizon.g, horizon.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Paints the gradient sky behind the opaque meshes. It switches program, and so puts lit_ back at
// the end for the transparent groups that follow.
void SceneRenderer::drawSky(const Frame& f, const Mat4& viewProj, DrawCounter& counter) {
  RenderSettings* rs = f.settings;
  const Material* sky = rs && rs->skyMaterial ? rs->skyMaterial.get() : nullptr;
  if (!sky) return;  // a plain colour needs no more than the clear
  Color top = sky->color, horizon = sky->horizonColor;
  glUseProgram(sky_.id());
  // The inverse takes screen positions back into world space.
  Mat4 inv = viewProj.inverse();
  glUniformMatrix4fv(sky_.uniform("uInvViewProj"), 1, GL_FALSE, inv.m);
  glUniform4f(sky_.uniform("uTop"), top.r, top.g, top.b, 1);
  glUniform4f(sky_.uniform("uHorizon"), horizon.r, horizon.g, horizon.b, 1);
  // The sky must leave no depth, so that transparent meshes and effects are tested against the
  // opaque meshes alone.
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyVao_);
  // One triangle with no vertex data; the shader has to place its three corners itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  counter.add(1);
  glDepthMask(GL_TRUE);
  glUseProgram(lit_.id());
}

// Builds particles and trails as triangles in world space on the CPU, anew for each camera because
// both turn to face it. The depth test stays on from drawCamera, so solid objects still hide them.
void SceneRenderer::drawEffects(const Frame& f, const Camera& cam, const Mat4& viewProj, DrawCounter& counter) {
  std::vector<float> parts, trails;
  Vec3 right = cam.object().right(), up = cam.object().up(), camPos = cam.object().position();
  auto vertex = [](std::vector<float>& v, Vec3 p, float u, float t, Color c) {
    v.insert(v.end(), {p.x, p.y, p.z, u, t, c.r, c.g, c.b, c.a});
  };
  for (ParticleEmitter* e : f.emitters) {
    for (const Particle& p : e->particles()) {
      float s = e->sizeOf(p) * 0.5f;
      Color c = e->colorOf(p);
      // Four corners of a square spanned by the camera's right and up axes, split into two
      // triangles along the diagonal from a to cc. A particle costs 6 vertices, or 54 floats.
      Vec3 a = p.position - right * s - up * s, b = p.position + right * s - up * s;
      Vec3 d = p.position - right * s + up * s, cc = p.position + right * s + up * s;
      vertex(parts, a, 0, 0, c), vertex(parts, b, 1, 0, c), vertex(parts, cc, 1, 1, c);
      vertex(parts, a, 0, 0, c), vertex(parts, cc, 1, 1, c), vertex(parts, d, 0, 1, c);
    }
  }
  for (TrailRenderer* t : f.trails) {
    if (t->points().size() < 2) continue;
    double now = t->now();
    const auto& pts = t->points();
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      // Ribbons face the camera: widen across the view direction.
      Vec3 p0 = pts[i].position, p1 = pts[i + 1].position;
      Vec3 along = p1 - p0;
      // The cross product is at right angles to both the trail and the line of sight, so the
      // ribbon shows its broad side. Each end uses its own line of sight.
      Vec3 side0 = cross(along, p0 - camPos).normalized(), side1 = cross(along, p1 - camPos).normalized();
      // Width and colour depend on the age of a point, so both ends are looked up separately and
      // the shader blends between them.
      float w0 = t->widthAt(now - pts[i].time) * 0.5f, w1 = t->widthAt(now - pts[i + 1].time) * 0.5f;
      Color c0 = t->colorAt(now - pts[i].time), c1 = t->colorAt(now - pts[i + 1].time);
      Vec3 a = p0 - side0 * w0, b = p0 + side0 * w0, c = p1 + side1 * w1, d = p1 - side1 * w1;
      vertex(trails, a, 0.5f, 0.5f, c0), vertex(trails, b, 0.5f, 0.5f, c0), vertex(trails, c, 0.5f, 0.5f, c1);
      vertex(trails, a, 0.5f, 0.5f, c0), vertex(trails, c, 0.5f, 0.5f, c1), vertex(trails, d, 0.5f, 0.5f, c1);
    }
  }
  if (parts.empty() && trails.empty()) return;
  glUseProgram(effect_.id());
  glUniformMatrix4fv(effect_.uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
  glUniform1i(effect_.uniform("uTex"), 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Ribbons can wind either way on screen, so culling would drop some of them.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
  // Trails go first and particles blend over them. The pass uses one buffer for both; giving it
  // new data does not disturb the draw already issued.
  for (auto [data, tex] : {std::pair{&trails, textures_.white()}, std::pair{&parts, particleTex_}}) {
    if (data->empty()) continue;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data->size() * sizeof(float)), data->data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    GLsizei n = static_cast<GLsizei>(data->size() / 9);
    glDrawArrays(GL_TRIANGLES, 0, n);
    counter.add(n / 3);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

// Works out the camera's matrices and shadow box without touching GL, so that render can cull with
// them before drawing starts.
SceneRenderer::View SceneRenderer::viewOf(const Camera& cam, const Frame& f, int w, int h) const {
  const Object& co = cam.object();
  View v;
  Mat4 view = Mat4::view(co.position(), co.rotation());
  float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1;
  // Near is kept above zero and far beyond near, as the projection divides by their difference:
  // near 0.3 with far 0 gives far 0.31.
  Mat4 proj = Mat4::perspective(cam.fieldOfView, aspect, std::max(cam.nearClip, 0.001f), std::max(cam.farClip, cam.nearClip + 0.01f));
  v.viewProj = proj * view;
  const Light* light = f.light;
  v.shadows = light && light->shadows != Light::None && f.anyCaster;
  if (v.shadows) {
    // Fit the shadow box around the part of the view that gets shadows, snapped to whole
    // texels so it does not shimmer as the camera moves.
    float reach = std::min(light->shadowDistance, cam.farClip);
    // With reach 80 the box is centred 40 m ahead and has a half width of 46 m, the last 15
    // percent being margin.
    float radius = reach * 0.5f * 1.15f;
    Vec3 centre = co.position() + co.forward() * (reach * 0.5f);
    Quat lr = light->object().rotation();
    float texel = 2 * radius / static_cast<float>(light->shadowMapSize());
    // Snapping is done along the light's own axes, where the texel grid lies. At half width 46 and
    // 2048 texels the step is 92 / 2048, about 0.045 m. Depth along the light does not move the
    // grid, so z is left alone.
    Vec3 local = lr.inverse() * centre;
    local = {std::floor(local.x / texel) * texel, std::floor(local.y / texel) * texel, local.z};
    centre = lr * local;
    // The light's viewpoint sits three radii behind the centre and the box is six deep, so objects
    // well outside the view towards the light can still cast into it.
    Mat4 lightView = Mat4::view(centre - lr.forward() * (radius * 3), lr);
    v.lightViewProj = Mat4::ortho(-radius, radius, -radius, radius, 0.1f, radius * 6) * lightView;
    // One and a half texels in world units: reach * 1.15 is the full width of the box, so reach 80
    // at 2048 gives about 0.067 m.
    v.normalBias = reach * 1.15f / static_cast<float>(light->shadowMapSize()) * 1.5f;
  }
  return v;
}

// Draws one camera into the framebuffer bound on entry. groupVisible must have run for this camera
// and its instances must be in instanceBuffer_.
void SceneRenderer::drawCamera(const Camera& cam, Frame& f, const View& v, int w, int h, DrawCounter& counter) {
  const Object& co = cam.object();
  const Mat4& viewProj = v.viewProj;
  const Mat4& lightViewProj = v.lightViewProj;
  GLint target = 0;
  // Read before the shadow pass, which binds its own framebuffer; otherwise the target would be
  // lost.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  const Light* light = f.light;
  const bool shadows = v.shadows;
  if (shadows) drawShadowMap(f, *light, lightViewProj, counter);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  // The shadow pass left the viewport at the size of its map.
  glViewport(0, 0, w, h);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind clockwise seen from outside in the game's left-handed space; the mirrored
  // view keeps them clockwise on screen.
  glFrontFace(GL_CW);
  if (cam.clearFlags == Camera::Sky) {
    clearToSky(f, cam);
  } else if (cam.clearFlags == Camera::SolidColor) {
    Color c = cam.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == Camera::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  RenderSettings* rs = f.settings;
  // The fallback equals the default in RenderSettings, so a scene without that component looks the
  // same as one with untouched settings.
  Color ambient = rs ? rs->ambientColor : Color{0.42f, 0.45f, 0.52f, 1};
  Vec3 ld = lightDirection(light);
  Color lc = light ? light->color : Color::white();
  float li = light ? light->intensity : 1.0f;
  glUseProgram(lit_.id());
  glUniformMatrix4fv(lit_.uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
  glUniformMatrix4fv(lit_.uniform("uLightViewProj"), 1, GL_FALSE, lightViewProj.m);
  glUniform3f(lit_.uniform("uLightDir"), ld.x, ld.y, ld.z);
  glUniform3f(lit_.uniform("uLightColor"), lc.r * li, lc.g * li, lc.b * li);
  glUniform3f(lit_.uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
  Vec3 cp = co.position();
  glUniform3f(lit_.uniform("uCamPos"), cp.x, cp.y, cp.z);
  // The third value is the on/off switch. Without settings fog is off, so its colour need not be
  // sent.
  glUniform4f(lit_.uniform("uFog"), rs ? rs->fogStart : 0, rs ? rs->fogEnd : 1, rs && rs->fog ? 1.0f : 0.0f, 0);
  if (rs) glUniform3f(lit_.uniform("uFogColor"), rs->fogColor.r, rs->fogColor.g, rs->fogColor.b);
  glUniform1f(lit_.uniform("uShadowStrength"), shadows ? clamp01(light->shadowStrength) : 0.0f);
  float texelUv = shadows ? 1.0f / static_cast<float>(light->shadowMapSize()) : 0.0f;
  // Blur radius in texture coordinates: softness 1.5 on a 2048 map is 1.5 / 2048, about 0.0007. It
  // never goes below half a texel while shadows are on.
  glUniform1f(lit_.uniform("uShadowSpread"), texelUv * (shadows ? std::max(0.5f, light->shadowSoftness) : 1.0f));
  glUniform1f(lit_.uniform("uNormalBias"), v.normalBias);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowTex_ : 0);
  // The shadow map keeps a unit of its own even when nothing is bound there, since GL rejects
  // draws in which samplers of different types share a unit.
  glUniform1i(lit_.uniform("uShadow"), 1);
  const int shadowMode = shadows ? light->shadows : 0;
  drawGroups(f, false, shadowMode, counter);
  // The sky fills only what the opaque meshes left, so it shades few pixels.
  if (cam.clearFlags == Camera::Sky) drawSky(f, viewProj, counter);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are tested against depth but write none, so one does not wipe out another
  // that is drawn later behind it.
  glDepthMask(GL_FALSE);
  drawGroups(f, true, shadowMode, counter);
  // Put back on because the next camera's depth clear would do nothing with writes off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE1);
  // Unbound so that the next shadow pass does not render into a texture that is still bound for
  // sampling.
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  drawEffects(f, cam, viewProj, counter);
  glBindVertexArray(0);
}

// Must run after drawing, because the frame's items hold plain pointers into this cache.
void SceneRenderer::evictUnused() {
  // Meshes no object has drawn for a while (an endless road's passed tiles) are dropped.
  if (frame_ % 300 != 0) return;
  // Checks come every 300 frames and need an age above 600, so a mesh goes 601 to 900 frames after
  // its last use. One last used in frame 100 survives the check at 600 and goes at 900.
  for (auto& [key, byDetail] : meshes_)
    std::erase_if(byDetail, [&](const auto& kv) { return frame_ - kv.second->lastUsed > 600; });
  std::erase_if(meshes_, [](const auto& kv) { return kv.second.empty(); });
}

// Draws all cameras of the scene, those with render textures and those for the screen, into a w x
// h area. It leaves the entry framebuffer bound.
void SceneRenderer::render(Scene& scene, int w, int h, DrawCounter& counter) {
  ++frame_;
  double t0 = threadCpuMs();
  Frame f;
  f.collect(scene);
  std::vector<Camera*> cams = f.cameras;
  const Camera* main = nullptr;
  // The main camera is the screen camera drawn last: the highest depth, with ties going to the
  // later one. It sets the level of detail; with no screen camera it stays null and all meshes
  // keep full detail.
  for (const Camera* c : cams)
    if (c->targetTexture.empty() && (!main || c->depth >= main->depth)) main = c;
  gather(f, main, static_cast<float>(h));
  // Render textures first, so the screen cameras' canvases can show them this frame.
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
    bool at = !a->targetTexture.empty(), bt = !b->targetTexture.empty();
    if (at != bt) return at;
    // Cameras of equal depth keep their scene order, which agrees with the tie rule for main.
    return a->depth < b->depth;
  });
  // CPU time spent on collecting, gathering and sorting; the loop adds culling and grouping but
  // leaves out the draw calls.
  prepareMs_ = threadCpuMs() - t0;
  bool screenCleared = false;
  // The screen is whatever was bound on entry: the window, or the frontend's letterbox.
  GLint screen = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  for (Camera* c : cams) {
    RenderTarget* rt = c->targetTexture.empty() ? nullptr
                                                : &textures_.target(c->targetTexture, std::max(1, c->targetWidth),
                                                                    std::max(1, c->targetHeight));
    const int cw = rt ? rt->width : w, ch = rt ? rt->height : h;
    double g0 = threadCpuMs();
    View v = viewOf(*c, f, cw, ch);
    Frustum lightBox = Frustum::of(v.lightViewProj);
    groupVisible(f, Frustum::of(v.viewProj), v.shadows ? &lightBox : nullptr, c->object().position(), v.normalBias);
    prepareMs_ += threadCpuMs() - g0;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the previous camera's instances, so upload and drawing must stay paired inside the
    // loop.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.all.size() * sizeof(Instance)), f.all.data(), GL_STREAM_DRAW);
    if (rt) {
      glBindFramebuffer(GL_FRAMEBUFFER, rt->framebuffer);
      drawCamera(*c, f, v, cw, ch, counter);
      // Needed because drawCamera draws into whatever is bound, and the next camera may be a
      // screen one.
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    } else {
      // DepthOnly and Nothing keep the colours already there, which for the first screen camera
      // would be left over from before. The comparison relies on these two being the highest
      // values of Clear.
      if (!screenCleared && c->clearFlags >= Camera::DepthOnly) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      }
      screenCleared = true;
      drawCamera(*c, f, v, w, h, counter);
    }
  }
  // No camera draws to the screen, so it gets a plain dark grey instead of old contents.
  if (!screenCleared) {
    glViewport(0, 0, w, h);
    glClearColor(0.1f, 0.1f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Later drawing starts with depth test and culling off, so flat overlays are not rejected by the
  // scene's depth.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  evictUnused();
}

}  // namespace tg
