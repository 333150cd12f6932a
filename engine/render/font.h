#pragma once
// Text through FreeType: glyphs rasterised on demand into a shared RGBA atlas, and line
// layout (wrapping, alignment) in pixels.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/png.h"

namespace tg {

// An RGBA image that hands out rectangles, row by row; the part above reservedTop stays
// with whoever reserved it.
class AtlasImage {
 public:
  AtlasImage(int w, int h, int reservedTop);
  // False when full.
  bool allocate(int w, int h, int& x, int& y);
  // Forgets every allocation below the reserved band.
  void resetAllocations();
  RgbaImage& image() { return image_; }
  const RgbaImage& image() const { return image_; }
  bool dirty() const { return dirty_; }
  void markDirty() { dirty_ = true; }
  void clearDirty() { dirty_ = false; }
  // Bumped by resetAllocations: cached rectangles from before are void.
  int generation() const { return generation_; }

 private:
  RgbaImage image_;
  int reserved_, shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  bool dirty_ = true;
  int generation_ = 0;
};

struct Glyph {
  int x = 0, y = 0, w = 0, h = 0;  // atlas rectangle
  int left = 0, top = 0;           // bitmap offset from the pen, y up
  float advance = 0;
};

// A positioned glyph of laid-out text: pixels from the box's top-left, y down.
struct GlyphQuad {
  float x, y, w, h;
  const Glyph* glyph;
};

struct TextLayoutSpec {
  float pixelSize = 24;
  float boxWidth = 0, boxHeight = 0;
  bool wrap = true;
  int alignment = 0;          // 0 left, 1 centre, 2 right
  int verticalAlignment = 1;  // 0 top, 1 middle, 2 bottom
  float lineSpacing = 1;
};

class Font {
 public:
  // Null with the reason when the file cannot be read as a font.
  static std::unique_ptr<Font> open(const std::filesystem::path& file, AtlasImage& atlas, std::string* error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Rasterises on first use; null for a glyph the atlas has no room for.
  const Glyph* glyph(uint32_t codepoint, int pixelSize);
  float lineHeight(int pixelSize);
  float ascender(int pixelSize);
  float advance(uint32_t codepoint, int pixelSize);
  std::vector<GlyphQuad> layout(std::string_view utf8, const TextLayoutSpec& params);
  // Width of one line of text, for measuring.
  float lineWidth(std::string_view utf8, int pixelSize);

 private:
  Font() = default;
  bool setSize(int pixelSize);
  struct Impl;
  Impl* impl_ = nullptr;
  AtlasImage* atlas_ = nullptr;
  std::map<std::pair<int, uint32_t>, Glyph> glyphs_;
  int generation_ = 0;
};

std::vector<uint32_t> decodeUtf8(std::string_view s);

}  // namespace tg
