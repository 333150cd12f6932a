/*
 * Turns the canvases of a scene into one list of textured triangles and draws them with OpenGL.
 * CanvasBatcher does the layout without GL calls: build walks the canvases and their objects in
 * draw order, widget turns an object's components into sprites and texts, and neighbouring quads
 * with the same texture share a batch. Sprite shapes and glyphs sit in one atlas image, so they
 * can share batches too. CanvasRenderer owns that atlas and the GL objects, and it uploads the
 * atlas after batching, because laying out text can change it. Drawing uses no depth test, so
 * vertex order decides what covers what.
 */
#include "engine/render/canvas_renderer.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/render/raster.h"
#include "engine/render/frame_stats.h"
#include "engine/render/shaders.h"
#include "engine/ui/widgets.h"

namespace tg {

namespace {

// A shape's position in this list is its cell number in the atlas. paintSpriteCells and cellUv
// both count along it, so Rounded, at index 1, takes pixel columns 64 to 127. Seven cells of 64
// pixels need an atlas at least 448 pixels wide.
constexpr SpriteShape kCells[] = {SpriteShape::Solid, SpriteShape::Rounded, SpriteShape::Circle, SpriteShape::Arrow,
                                  SpriteShape::Tick,  SpriteShape::Lamp,    SpriteShape::None};

// Alpha is multiplied as well, so a factor of {1, 1, 1, 0.5} halves the opacity and keeps the
// colour.
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void CanvasBatcher::paintSpriteCells(AtlasImage& atlas) {
  RgbaImage& img = atlas.image();
  for (size_t i = 0; i < std::size(kCells); ++i) {
    RgbaImage cell = rasterizeSprite(kCells[i], kCell);
    // Copied pixel by pixel because an atlas row is longer than a cell row: the target is y *
    // width + i * 64 + x, times four bytes.
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x)
        std::copy_n(cell.at(x, y), 4, &img.pixels[(static_cast<size_t>(y) * img.width + i * kCell + x) * 4]);
  }
  // The cells are written straight into the pixels, so the atlas has to be told that an existing
  // texture is out of date.
  atlas.markDirty();
}

CanvasBatcher::CanvasBatcher(Font& font, AtlasImage& atlas, const SpriteLibrary& sprites)
    : font_(font), atlas_(atlas), sprites_(sprites) {}

// Finds the shape's cell by its index in kCells. In an atlas 1024 wide, cell 1 gives u0 = 64.5 /
// 1024 and u1 = 127.5 / 1024; v always spans the top band, from 0.5 to 63.5 texels.
void CanvasBatcher::cellUv(SpriteShape s, float& u0, float& v0, float& u1, float& v1) const {
  size_t i = 0;
  while (i < std::size(kCells) && kCells[i] != s) ++i;
  float W = static_cast<float>(atlas_.image().width), H = static_cast<float>(atlas_.image().height);
  // Half a texel in, so filtering never reaches the neighbour cell.
  u0 = (static_cast<float>(i * kCell) + 0.5f) / W;
  u1 = (static_cast<float>((i + 1) * kCell) - 0.5f) / W;
  v0 = 0.5f / H;
  v1 = (kCell - 0.5f) / H;
}

void CanvasBatcher::quad(GLuint tex, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c) {
  // A batch is a run of consecutive vertices with one texture. It is extended only while the
  // texture stays the same; going back to an earlier batch would change the order in which
  // overlapping quads are painted.
  if (batches_.empty() || batches_.back().texture != tex) batches_.push_back({tex, verts_.size(), 0});
  UiVertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a};
  UiVertex d{x0, y1, u0, v1, c.r, c.g, c.b, c.a}, e{x1, y1, u1, v1, c.r, c.g, c.b, c.a};
  // Two triangles that share the diagonal from top left to bottom right, six vertices in all
  // because there is no index buffer.
  verts_.insert(verts_.end(), {a, b, e, a, e, d});
  batches_.back().count += 6;
}

// Takes a centre and half sizes, and always draws from the atlas (texture 0). At 90 degrees the
// sine is 1 and the cosine 0, so the middle of the right edge, (hw, 0), lands at (cx, cy - hw),
// straight above the centre.
void CanvasBatcher::rotatedQuad(float cx, float cy, float hw, float hh, float deg, float u0, float v0, float u1, float v1,
                                Color c) {
  if (batches_.empty() || batches_.back().texture != 0) batches_.push_back({0, verts_.size(), 0});
  // Anticlockwise on screen, whose y runs down.
  float s = std::sin(deg * kDeg2Rad), co = std::cos(deg * kDeg2Rad);
  auto at = [&](float lx, float ly, float u, float v) {
    return UiVertex{cx + lx * co + ly * s, cy - lx * s + ly * co, u, v, c.r, c.g, c.b, c.a};
  };
  UiVertex a = at(-hw, -hh, u0, v0), b = at(hw, -hh, u1, v0), d = at(-hw, hh, u0, v1), e = at(hw, hh, u1, v1);
  verts_.insert(verts_.end(), {a, b, e, a, e, d});
  batches_.back().count += 6;
}

// Stretches a sprite without distorting its corners: corners keep their size, edges stretch one
// way and the middle both ways. The border is a fraction of the cell, so 0.25 cuts the texture at
// a quarter and is 0.25 * 64 * 0.5 = 8 pixels wide on screen.
void CanvasBatcher::nineSlice(SpriteShape shape, const UiBox& px, float border, Color c) {
  float u0, v0, u1, v1;
  cellUv(shape, u0, v0, u1, v1);
  float bu = (u1 - u0) * border, bv = (v1 - v0) * border;
  // Capped at half the box, so that in a small box the opposite borders meet in the middle and do
  // not cross.
  float b = std::min({border * kCell * 0.5f, px.w * 0.5f, px.h * 0.5f});
  const float xs[4] = {px.x, px.x + b, px.x + px.w - b, px.x + px.w};
  const float ys[4] = {px.y, px.y + b, px.y + px.h - b, px.y + px.h};
  const float us[4] = {u0, u0 + bu, u1 - bu, u1};
  const float vs[4] = {v0, v0 + bv, v1 - bv, v1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) quad(0, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c);
}

void CanvasBatcher::radial(SpriteShape shape, const UiBox& px, float fill, Color c) {
  // Clockwise from the top, as a fan of thin triangles.
  float u0, v0, u1, v1;
  cellUv(shape, u0, v0, u1, v1);
  if (batches_.empty() || batches_.back().texture != 0) batches_.push_back({0, verts_.size(), 0});
  float cx = px.x + px.w * 0.5f, cy = px.y + px.h * 0.5f;
  // A full turn takes 48 triangles and a part of it proportionally fewer: a fill of 0.25 gives 12,
  // each 7.5 degrees wide. Callers pass a fill above 0 and below 1.
  int steps = std::max(1, static_cast<int>(std::ceil(fill * 48)));
  auto at = [&](float a) {
    // Walk the box's edge: a ray from the centre clipped to the rectangle.
    float dx = std::sin(a), dy = -std::cos(a);
    // The nearer of the two edges stops the ray. At 45 degrees both distances are 0.707, which
    // reaches the top right corner exactly. A ray along one axis would divide by zero on the
    // other, so that one gets a huge distance and loses the comparison.
    float t = std::min(std::fabs(dx) > 1e-6f ? 0.5f / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? 0.5f / std::fabs(dy) : 1e9f);
    // Position and texture coordinate come from the same 0..1 point, so the picture stays in place
    // while the fan uncovers it.
    float nx = 0.5f + dx * t, ny = 0.5f + dy * t;
    return UiVertex{px.x + nx * px.w, px.y + ny * px.h, u0 + (u1 - u0) * nx, v0 + (v1 - v0) * ny, c.r, c.g, c.b, c.a};
  };
  UiVertex centre{cx, cy, (u0 + u1) * 0.5f, (v0 + v1) * 0.5f, c.r, c.g, c.b, c.a};
  for (int i = 0; i < steps; ++i) {
    // Each triangle's end angle is computed like the next one's start angle, so neighbours share
    // an edge without a gap.
    float a0 = 2 * kPi * fill * static_cast<float>(i) / static_cast<float>(steps);
    float a1 = 2 * kPi * fill * static_cast<float>(i + 1) / static_cast<float>(steps);
    verts_.insert(verts_.end(), {centre, at(a0), at(a1)});
    batches_.back().count += 3;
  }
}

// Draws a named sprite, whole or partly filled. Fill method 0 keeps the left part, 1 the bottom
// part and 2 sweeps around the centre; a radial fill returns early, so the sprite's rotation does
// not apply to it.
void CanvasBatcher::sprite(const std::string& name, const UiBox& px, Color c, float fill, int fillMethod) {
  SpriteDef d = sprites_.find(name);
  if (d.shape == SpriteShape::None || c.a <= 0) return;
  c = times(c, d.color);
  fill = clamp01(fill);
  if (fill <= 0) return;
  if (fill < 1 && fillMethod == 2) return radial(d.shape, px, fill, c);
  float u0, v0, u1, v1;
  cellUv(d.shape, u0, v0, u1, v1);
  UiBox b = px;
  // The box and its texture range are cut by the same share, so the picture is uncovered and not
  // squeezed.
  if (fill < 1 && fillMethod == 0) {
    b.w *= fill;
    u1 = u0 + (u1 - u0) * fill;
  } else if (fill < 1 && fillMethod == 1) {
    // Pixels run down, so keeping the bottom means moving the top edge: a box 100 high at fill
    // 0.25 starts 75 lower and is 25 high.
    b.y += b.h * (1 - fill);
    b.h *= fill;
    v0 = v1 - (v1 - v0) * fill;
  }
  if (d.rotation != 0) {
    rotatedQuad(b.x + b.w * 0.5f, b.y + b.h * 0.5f, b.w * 0.5f, b.h * 0.5f, d.rotation, u0, v0, u1, v1, c);
  } else if (spriteBorder(d.shape) > 0 && fill >= 1) {
    nineSlice(d.shape, b, spriteBorder(d.shape), c);
  } else {
    quad(0, b.x, b.y, b.x + b.w, b.y + b.h, u0, v0, u1, v1, c);
  }
}

void CanvasBatcher::text(const std::string& s, const UiBox& px, float size, Color c, int align, int valign, bool wrap,
                         float spacing) {
  if (s.empty() || c.a <= 0) return;
  TextLayoutSpec params{size, px.w, px.h, wrap, align, valign, spacing};
  // Layout can place new glyphs in the atlas, and a changed generation means positions handed out
  // before it no longer hold. The second pass fetches them again.
  int gen = atlas_.generation();
  std::vector<GlyphQuad> quads = font_.layout(s, params);
  if (gen != atlas_.generation()) quads = font_.layout(s, params);  // the atlas started over mid-way
  float W = static_cast<float>(atlas_.image().width), H = static_cast<float>(atlas_.image().height);
  for (const GlyphQuad& q : quads) {
    const Glyph& g = *q.glyph;
    quad(0, px.x + q.x, px.y + q.y, px.x + q.x + q.w, px.y + q.y + q.h, static_cast<float>(g.x) / W, static_cast<float>(g.y) / H,
         static_cast<float>(g.x + g.w) / W, static_cast<float>(g.y + g.h) / H, c);
  }
}

void CanvasBatcher::label(const std::string& s, const UiBox& px, float size, Color c) {
  text(s, px, size, c, 1, 1, true, 1);
}

// Canvas boxes measure up from the bottom, pixels down from the top. With a scale of 2 on a screen
// 720 high, a box whose top is at 60 starts at pixel row 720 - 120 = 600.
UiBox CanvasBatcher::toPixels(const UiBox& b, const Canvas& c) const {
  float s = c.scaleFactor();
  return {b.x * s, screenH_ - b.top() * s, b.w * s, b.h * s};
}

// Draws every enabled component found on the object, one over the other in the order of the code,
// with Text last so that it stays readable on an image or a field. A button has no picture of its
// own; its tint multiplies the Image beside it.
void CanvasBatcher::widget(Object& o, const UiBox& px, float scale, const std::function<GLuint(const std::string&)>& rawTexture) {
  Button* button = o.get<Button>();
  Color tint = button && button->enabled() ? button->tint() : Color::white();
  if (auto* img = o.get<Image>(); img && img->enabled())
    sprite(img->sprite, px, times(img->color, tint), img->fillAmount, img->fillMethod);
  if (auto* raw = o.get<RawImage>(); raw && raw->enabled() && raw->color.a > 0) {
    // Render textures are stored bottom row first, as GL draws them.
    quad(rawTexture(raw->texture), px.x, px.y, px.x + px.w, px.y + px.h, 0, 1, 1, 0, raw->color);
  }
  if (auto* s = o.get<Slider>(); s && s->enabled()) {
    float t = s->normalizedValue();
    // The track takes the middle 40 percent of the slider's thickness. A horizontal slider of 200
    // by 20 pixels at value 0.25 has a track 8 high, a fill 50 wide and a handle of radius 10
    // centred 50 from the left.
    float thick = s->vertical ? px.w : px.h;
    UiBox track = s->vertical ? UiBox{px.x + thick * 0.3f, px.y, thick * 0.4f, px.h} : UiBox{px.x, px.y + thick * 0.3f, px.w, thick * 0.4f};
    sprite("rounded", track, s->backgroundColor, 1, 0);
    UiBox fill = track;
    if (s->vertical) {
      // A vertical slider fills from the bottom, so the fill's top edge moves up as the value
      // grows.
      fill.y = track.y + track.h * (1 - t);
      fill.h = track.h * t;
    } else {
      fill.w = track.w * t;
    }
    if (t > 0) sprite("rounded", fill, s->fillColor, 1, 0);
    float hx = s->vertical ? px.x + px.w * 0.5f : px.x + px.w * t, hy = s->vertical ? px.y + px.h * (1 - t) : px.y + px.h * 0.5f;
    float r = thick * 0.5f;
    sprite("circle", {hx - r, hy - r, 2 * r, 2 * r}, s->interactable ? s->handleColor : times(s->handleColor, {1, 1, 1, 0.5f}), 1, 0);
  }
  if (auto* tg = o.get<Toggle>(); tg && tg->enabled()) {
    float side = std::min(px.h, px.w) * 0.8f;
    UiBox box{px.x + (px.h - side) * 0.5f, px.y + (px.h - side) * 0.5f, side, side};
    sprite("rounded", box, tg->boxColor, 1, 0);
    if (tg->isOn()) sprite("tick", {box.x + side * 0.1f, box.y + side * 0.1f, side * 0.8f, side * 0.8f}, tg->checkColor, 1, 0);
  }
  if (auto* f = o.get<InputField>(); f && f->enabled()) {
    sprite("rounded", px, f->backgroundColor, 1, 0);
    // The margins of 8 units on both sides are scaled like the font, so they keep their proportion
    // at any screen size.
    UiBox inner{px.x + 8 * scale, px.y, px.w - 16 * scale, px.h};
    bool empty = f->text.empty();
    std::string shown = empty ? f->placeholder : f->text;
    // A focused field shows its text with a cursor bar at the end; an empty one drops the
    // placeholder as soon as it has focus.
    if (f->focused()) shown = (empty ? std::string() : f->text) + "|";
    Color c = empty && !f->focused() ? times(f->textColor, {1, 1, 1, 0.5f}) : f->textColor;
    text(shown, inner, f->fontSize * scale, c, 0, 1, false, 1);
  }
  if (auto* t = o.get<Text>(); t && t->enabled()) {
    // The shadow goes first, so the text covers it.
    if (t->shadowColor.a > 0) {
      const float d = t->shadowOffset * scale;
      text(t->text, {px.x + d, px.y + d, px.w, px.h}, t->fontSize * scale, t->shadowColor, t->alignment,
           t->verticalAlignment, t->wrap, t->lineSpacing);
    }
    text(t->text, px, t->fontSize * scale, t->color, t->alignment, t->verticalAlignment, t->wrap, t->lineSpacing);
  }
}

void CanvasBatcher::build(Scene& scene, float screenW, float screenH, const std::function<GLuint(const std::string&)>& rawTexture) {
  verts_.clear();
  batches_.clear();
  screenH_ = screenH;
  for (Canvas* c : canvasesInOrder(scene)) {
    // Set before box() and scaleFactor() are read, so that layout works from the current screen
    // size.
    c->setScreenSize(screenW, screenH);
    UiBox all = c->box();
    for (Object* o : drawOrder(*c)) {
      auto place = placeOf(*o);
      if (!place || !place->box.overlaps(all)) continue;  // off-screen panels cost nothing
      // Text sizes follow the object's vertical scale; the absolute value keeps them positive for
      // an object that is flipped upside down.
      widget(*o, toPixels(place->box, *c), c->scaleFactor() * std::fabs(place->scaleY), rawTexture);
    }
  }
}

// Needs a current GL context, as it links a program and creates buffers. The atlas reserves 66
// rows at its top, which hold the 64 pixel sprite cells.
CanvasRenderer::CanvasRenderer(TextureStore& textures, const std::filesystem::path& fontFile)
    : textures_(textures), atlas_(1024, 1024, CanvasBatcher::kCell + 2),
      program_(linkProgram("ui", shaders::kUiVertex, shaders::kUiFragment)) {
  std::string error;
  font_ = Font::open(fontFile, atlas_, &error);
  // Thrown before the vertex array and buffer exist, since the destructor does not run when a
  // constructor throws.
  if (!font_) throw std::runtime_error(error);
  CanvasBatcher::paintSpriteCells(atlas_);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The attributes mirror UiVertex: position at byte 0, texture coordinates at 8, colour at 16, 32
  // bytes in all. A change to that struct has to be repeated here and in the shader.
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 2));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 4));
  glBindVertexArray(0);
}

CanvasRenderer::~CanvasRenderer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  if (atlasTex_) glDeleteTextures(1, &atlasTex_);
}

// Creates the texture on first use and later uploads the whole image again, but only when it is
// dirty. The atlas must keep its size, because glTexSubImage2D cannot resize a texture.
GLuint CanvasRenderer::atlasTexture() {
  if (!atlasTex_) {
    atlasTex_ = uploadTexture(atlas_.image(), false);
    atlas_.clearDirty();
  } else if (atlas_.dirty()) {
    glBindTexture(GL_TEXTURE_2D, atlasTex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas_.image().width, atlas_.image().height, GL_RGBA, GL_UNSIGNED_BYTE,
                    atlas_.image().pixels.data());
    atlas_.clearDirty();
  }
  return atlasTex_;
}

void CanvasRenderer::drawVertices(const std::vector<UiVertex>& v, const std::vector<CanvasBatcher::Batch>& batches, int w,
                                  int h, DrawCounter& counter) {
  if (v.empty()) return;
  // Fetched here, after the vertices are built, so that glyphs added during layout are in the
  // texture before it is drawn.
  GLuint atlas = atlasTexture();
  glUseProgram(program_.id());
  glUniform2f(program_.uniform("uScreen"), static_cast<float>(w), static_cast<float>(h));
  glUniform1i(program_.uniform("uTex"), 0);
  glViewport(0, 0, w, h);
  // Depth test and culling are still off when this returns; a later 3D pass has to switch on what
  // it needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: half transparent over 1 gives
  // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const auto& b : batches) {
    glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : atlas);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    counter.add(static_cast<long>(b.count / 3));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void CanvasRenderer::render(Scene& scene, int w, int h, DrawCounter& counter) {
  double t0 = threadCpuMs();
  CanvasBatcher batcher(*font_, atlas_, sprites_);
  batcher.build(scene, static_cast<float>(w), static_cast<float>(h), [this](const std::string& name) { return textures_.texture(name); });
  // Covers this thread's CPU time for building the vertices, without the draw calls below.
  prepareMs_ = threadCpuMs() - t0;
  drawVertices(batcher.vertices(), batcher.batches(), w, h, counter);
}

void CanvasRenderer::drawLabel(const std::string& s, const UiBox& px, float size, Color c, int w, int h,
                               DrawCounter& counter) {
  // Uses a batcher of its own, so it can run after render without touching the canvases' vertices
  // or prepareMs_.
  CanvasBatcher batcher(*font_, atlas_, sprites_);
  batcher.label(s, px, size, c);
  drawVertices(batcher.vertices(), batcher.batches(), w, h, counter);
}

}  // namespace tg
