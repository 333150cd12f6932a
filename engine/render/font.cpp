/*
 * Turns UTF-8 text into positioned glyph rectangles over a shared atlas image. layout decodes the
 * text, breaks it into lines by summed advances and asks glyph for each code point; on a miss,
 * glyph rasterises through FreeType, copies the bitmap into a rectangle from the atlas and caches
 * the result by size and code point. The atlas's generation number ties the two together: once it
 * changes, cached rectangles are void and glyph empties its map. The atlas must outlive the font,
 * and a Glyph pointer is good only until that map is next cleared.
 */
#include "engine/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace tg {

AtlasImage::AtlasImage(int w, int h, int reservedTop) : reserved_(reservedTop) {
  image_.width = w;
  image_.height = h;
  image_.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  shelfY_ = reservedTop;
}

bool AtlasImage::allocate(int w, int h, int& x, int& y) {
  // One empty pixel to the right of and below each piece keeps linear filtering from picking up a
  // neighbour.
  const int pad = 1;
  if (w + pad > image_.width) return false;
  // A full shelf is closed and the next starts below its tallest piece. In an atlas 64 wide,
  // pieces of width 30 land at x 0 and 31; a third would need 93, so it opens a new shelf.
  if (shelfX_ + w + pad > image_.width) {
    shelfY_ += shelfH_;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + h + pad > image_.height) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + pad;
  shelfH_ = std::max(shelfH_, h + pad);
  return true;
}

void AtlasImage::resetAllocations() {
  shelfX_ = 0;
  shelfY_ = reserved_;
  shelfH_ = 0;
  // Tells every font sharing this atlas that its cached rectangles no longer hold.
  ++generation_;
  std::fill(image_.pixels.begin() + static_cast<long>(static_cast<size_t>(reserved_) * image_.width * 4), image_.pixels.end(), 0);
  dirty_ = true;
}

struct Font::Impl {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  int size = 0;
};

std::unique_ptr<Font> Font::open(const std::filesystem::path& file, AtlasImage& atlas, std::string* error) {
  std::unique_ptr<Font> f(new Font());
  f->impl_ = new Impl();
  f->atlas_ = &atlas;
  if (FT_Init_FreeType(&f->impl_->lib) != 0) {
    if (error) *error = "cannot start FreeType";
    // Returning here destroys f, and the destructor frees whatever was opened so far, hence its
    // null checks.
    return nullptr;
  }
  if (FT_New_Face(f->impl_->lib, file.string().c_str(), 0, &f->impl_->face) != 0) {
    if (error) *error = "cannot read the font " + file.string();
    return nullptr;
  }
  return f;
}

Font::~Font() {
  if (!impl_) return;
  // The face goes first, because closing the library destroys the faces that belong to it.
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->lib) FT_Done_FreeType(impl_->lib);
  delete impl_;
}

bool Font::setSize(int px) {
  if (impl_->size == px) return true;
  if (FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(px)) != 0) return false;
  impl_->size = px;
  return true;
}

const Glyph* Font::glyph(uint32_t cp, int px) {
  px = std::clamp(px, 4, 256);
  // Another font on the same atlas may have reset it since the last call.
  if (generation_ != atlas_->generation()) {
    glyphs_.clear();
    generation_ = atlas_->generation();
  }
  auto key = std::make_pair(px, cp);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  if (!setSize(px) || FT_Load_Char(impl_->face, cp, FT_LOAD_RENDER) != 0) return nullptr;
  FT_GlyphSlot g = impl_->face->glyph;
  Glyph out;
  out.w = static_cast<int>(g->bitmap.width);
  out.h = static_cast<int>(g->bitmap.rows);
  out.left = g->bitmap_left;
  out.top = g->bitmap_top;
  // FreeType counts advances in 64ths of a pixel: 640 means 10 pixels.
  out.advance = static_cast<float>(g->advance.x) / 64.0f;
  if (out.w > 0 && out.h > 0) {
    if (!atlas_->allocate(out.w, out.h, out.x, out.y)) {
      // Full: start over; callers drawing this frame re-ask for their glyphs.
      atlas_->resetAllocations();
      glyphs_.clear();
      generation_ = atlas_->generation();
      // Failing on an emptied atlas means the glyph is too big for the space below the reserved
      // band.
      if (!atlas_->allocate(out.w, out.h, out.x, out.y)) return nullptr;
    }
    RgbaImage& img = atlas_->image();
    for (int y = 0; y < out.h; ++y)
      for (int x = 0; x < out.w; ++x) {
        // Bitmap rows are pitch bytes apart, which can be more than the width.
        uint8_t a = g->bitmap.buffer[y * g->bitmap.pitch + x];
        uint8_t* p = &img.pixels[(static_cast<size_t>(out.y + y) * img.width + out.x + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = a;
      }
    atlas_->markDirty();
  }
  return &(glyphs_[key] = out);
}

float Font::lineHeight(int px) {
  setSize(std::clamp(px, 4, 256));
  // The metrics are those of the size last set on the face, so setSize has to come first.
  return static_cast<float>(impl_->face->size->metrics.height) / 64.0f;
}

float Font::ascender(int px) {
  setSize(std::clamp(px, 4, 256));
  return static_cast<float>(impl_->face->size->metrics.ascender) / 64.0f;
}

float Font::advance(uint32_t cp, int px) {
  const Glyph* g = glyph(cp, px);
  return g ? g->advance : 0;
}

float Font::lineWidth(std::string_view utf8, int px) {
  float w = 0;
  for (uint32_t cp : decodeUtf8(utf8)) w += advance(cp, px);
  return w;
}

std::vector<uint32_t> decodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte tell how many bytes follow. A stray continuation byte gives
    // -1, and only that one byte is skipped, so decoding picks up again at the next character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);  // a broken sequence shows as one replacement mark
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload. For the bytes C3 A9, C3 leaves 3, and 3 * 64 + 0x29
    // is 233, the code point of é.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::vector<GlyphQuad> Font::layout(std::string_view utf8, const TextLayoutSpec& params) {
  int px = std::clamp(static_cast<int>(std::lround(params.pixelSize)), 4, 256);
  std::vector<uint32_t> cps = decodeUtf8(utf8);
  // Break into lines: explicit newlines, then words that overflow the box when wrapping.
  std::vector<std::vector<uint32_t>> lines(1);
  std::vector<float> widths(1, 0);
  size_t i = 0;
  while (i < cps.size()) {
    if (cps[i] == '\n') {
      lines.emplace_back();
      widths.push_back(0);
      ++i;
      continue;
    }
    size_t end = i;
    float w = 0;
    bool space = cps[i] == ' ';
    while (end < cps.size() && cps[end] != '\n' && (cps[end] == ' ') == space) w += advance(cps[end++], px);
    // A word that is first on its line stays there even when wider than the box, so a narrow box
    // cannot cause endless breaks. The half pixel absorbs rounding in the summed widths.
    if (params.wrap && !space && !lines.back().empty() && widths.back() + w > params.boxWidth + 0.5f) {
      // Blanks before the break are taken off the width too, so that centred and right-aligned
      // lines are placed by their visible text.
      while (!lines.back().empty() && lines.back().back() == ' ') {
        widths.back() -= advance(' ', px);
        lines.back().pop_back();
      }
      lines.emplace_back();
      widths.push_back(0);
    }
    if (!(space && lines.back().empty() && lines.size() > 1)) {  // no leading blank on wrapped lines
      lines.back().insert(lines.back().end(), cps.begin() + static_cast<long>(i), cps.begin() + static_cast<long>(end));
      widths.back() += w;
    }
    i = end;
  }
  float lh = lineHeight(px) * params.lineSpacing;
  float total = lh * static_cast<float>(lines.size());
  float y0 = params.verticalAlignment == 0 ? 0 : params.verticalAlignment == 1 ? (params.boxHeight - total) * 0.5f : params.boxHeight - total;
  float asc = ascender(px);
  std::vector<GlyphQuad> out;
  for (size_t l = 0; l < lines.size(); ++l) {
    float x = params.alignment == 0 ? 0 : params.alignment == 1 ? (params.boxWidth - widths[l]) * 0.5f : params.boxWidth - widths[l];
    // Extra spacing is split above and below the line: at height 20 and spacing 1.5, lh is 30 and
    // the baseline moves down 5.
    float baseline = y0 + static_cast<float>(l) * lh + asc + (lh - lineHeight(px)) * 0.5f;
    for (uint32_t cp : lines[l]) {
      const Glyph* g = glyph(cp, px);
      if (!g) continue;
      // Only the drawn position is rounded to whole pixels; x keeps its fraction so errors do not
      // add up along the line.
      if (g->w > 0) out.push_back({std::round(x) + static_cast<float>(g->left), std::round(baseline) - static_cast<float>(g->top),
                                   static_cast<float>(g->w), static_cast<float>(g->h), g});
      x += g->advance;
    }
  }
  return out;
}

}  // namespace tg
