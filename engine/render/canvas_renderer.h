#pragma once
// Draws every canvas of a scene over the 3D view: images with procedural sprites, raw
// images (render textures), texts, sliders, toggles and input fields, batched by texture.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/font.h"
#include "engine/render/gl_util.h"
#include "engine/render/texture_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprites.h"

namespace tg {

// Vertices in screen pixels (y down) with texture coordinates and colour.
struct UiVertex {
  float x, y, u, v;
  float r, g, b, a;
};

// Builds the canvas's triangles without touching GL, so layout can be checked headless.
class CanvasBatcher {
 public:
  struct Batch {
    GLuint texture;  // 0: the UI atlas
    size_t first, count;
  };
  CanvasBatcher(Font& font, AtlasImage& atlas, const SpriteLibrary& sprites);
  void build(Scene& scene, float screenW, float screenH, const std::function<GLuint(const std::string&)>& rawTexture);
  // A centred, wrapped line of text in a box of screen pixels (the frontend's own notes).
  void label(const std::string& s, const UiBox& px, float size, Color c);
  const std::vector<UiVertex>& vertices() const { return verts_; }
  const std::vector<Batch>& batches() const { return batches_; }
  // The atlas cell of each sprite shape (pixels), laid out in its reserved top band.
  static constexpr int kCell = 64;
  static void paintSpriteCells(AtlasImage& atlas);

 private:
  void quad(GLuint tex, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c);
  void rotatedQuad(float cx, float cy, float hw, float hh, float degrees, float u0, float v0, float u1, float v1, Color c);
  void sprite(const std::string& name, const UiBox& px, Color c, float fill, int fillMethod);
  void nineSlice(SpriteShape shape, const UiBox& px, float border, Color c);
  void radial(SpriteShape shape, const UiBox& px, float fill, Color c);
  void text(const std::string& s, const UiBox& px, float size, Color c, int align, int valign, bool wrap, float spacing);
  void widget(Object& o, const UiBox& px, float scale, const std::function<GLuint(const std::string&)>& rawTexture);
  UiBox toPixels(const UiBox& b, const Canvas& c) const;
  void cellUv(SpriteShape s, float& u0, float& v0, float& u1, float& v1) const;

  Font& font_;
  AtlasImage& atlas_;
  const SpriteLibrary& sprites_;
  std::vector<UiVertex> verts_;
  std::vector<Batch> batches_;
  float screenH_ = 720;
};

class CanvasRenderer {
 public:
  // Throws std::runtime_error naming the font when it cannot be read.
  CanvasRenderer(TextureStore& textures, const std::filesystem::path& fontFile);
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  void render(Scene& scene, int w, int h, DrawCounter& counter);
  // Sprites named by content (sprites.json); read once per content folder.
  SpriteLibrary& sprites() { return sprites_; }
  Font& font() { return *font_; }
  AtlasImage& atlas() { return atlas_; }
  double prepareMs() const { return prepareMs_; }
  // Text straight on the screen, outside every canvas (the letterbox's hint).
  void drawLabel(const std::string& s, const UiBox& px, float size, Color c, int w, int h, DrawCounter& counter);
  // Draws already-built vertices; the immediate GUI shares it.
  void drawVertices(const std::vector<UiVertex>& v, const std::vector<CanvasBatcher::Batch>& batches, int w, int h,
                    DrawCounter& counter);
  GLuint atlasTexture();

 private:
  TextureStore& textures_;
  AtlasImage atlas_;
  std::unique_ptr<Font> font_;
  SpriteLibrary sprites_;
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, atlasTex_ = 0;
  double prepareMs_ = 0;
};

}  // namespace tg
