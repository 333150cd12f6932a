/*
 * Computes images on the CPU: sprite shapes whose alpha carries the outline, and opaque grey
 * patterns. rasterizeSprite asks shapeDistance how far each pixel centre lies from the edge and
 * turns that into coverage, while makeProceduralTexture picks a grey level for each pixel by
 * texture name. The randomness is a fixed hash of cell coordinates, so equal arguments give equal
 * images.
 */
#include "engine/render/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tg {

namespace {

void setPixel(RgbaImage& img, int x, int y, float r, float g, float b, float a) {
  uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
  // Adding 0.5 rounds to the nearest level, so 0.5 becomes 128, and the clamp keeps the cast
  // within a byte.
  p[0] = static_cast<uint8_t>(clamp01(r) * 255 + 0.5f);
  p[1] = static_cast<uint8_t>(clamp01(g) * 255 + 0.5f);
  p[2] = static_cast<uint8_t>(clamp01(b) * 255 + 0.5f);
  p[3] = static_cast<uint8_t>(clamp01(a) * 255 + 0.5f);
}

RgbaImage blank(int size) {
  RgbaImage img;
  img.width = img.height = size;
  img.pixels.assign(static_cast<size_t>(size) * size * 4, 0);
  return img;
}

// Smooth value noise that tiles every `period` cells.
float hash(int x, int y) {
  // Unsigned arithmetic, because the products are meant to wrap.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>(h & 0xffff) / 65535.0f;
}
float noise(float x, float y, int period) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // The double modulo also brings negative cells into range: with period 16, cell 16 reuses cell 0
  // and cell -1 becomes 15, so opposite edges meet.
  auto h = [&](int a, int b) { return hash(((a % period) + period) % period, ((b % period) + period) % period); };
  // This curve is flat at 0 and 1, which avoids visible creases where cells join.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float top = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * sx;
  float bottom = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  // Clamping makes a point beyond either end measure to that end. The two ends must differ, or
  // this divides by zero.
  float t = clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
  float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

// Signed distance to a convex polygon's inside (negative inside), points anticlockwise.
float polygonDistance(float px, float py, const float (*pts)[2], int n) {
  float d = 1e9f;
  bool inside = true;
  for (int i = 0; i < n; ++i) {
    const float* a = pts[i];
    const float* b = pts[(i + 1) % n];
    d = std::fmin(d, segmentDistance(px, py, a[0], a[1], b[0], b[1]));
    // A negative cross product puts the point to the right of this edge, which is outside for
    // anticlockwise points.
    float cr = (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0]);
    if (cr < 0) inside = false;
  }
  return inside ? -d : d;
}

// Signed distance (in cell units 0..1, y up) of each shape.
float shapeDistance(SpriteShape s, float x, float y) {
  switch (s) {
    case SpriteShape::Solid: return -1;
    case SpriteShape::None: return 1;
    case SpriteShape::Circle: return std::hypot(x - 0.5f, y - 0.5f) - 0.48f;
    case SpriteShape::Lamp: return std::hypot(x - 0.5f, y - 0.5f) - 0.48f;
    case SpriteShape::Rounded: {
      float r = 0.25f;
      // Measures how far the point lies beyond an inner square, then takes off the corner radius.
      // At (0.95, 0.95) both excesses are 0.2, giving 0.283 - 0.25 = 0.033, just outside.
      float qx = std::fmax(std::fabs(x - 0.5f) - (0.5f - r), 0.0f);
      float qy = std::fmax(std::fabs(y - 0.5f) - (0.5f - r), 0.0f);
      return std::hypot(qx, qy) - r;
    }
    case SpriteShape::Arrow: {
      // Pointing right: a head and a shaft.
      static const float head[3][2] = {{0.45f, 0.1f}, {0.95f, 0.5f}, {0.45f, 0.9f}};
      static const float shaft[4][2] = {{0.05f, 0.38f}, {0.5f, 0.38f}, {0.5f, 0.62f}, {0.05f, 0.62f}};
      // The smaller distance joins the two parts; the shaft runs 0.05 into the head so that no
      // seam shows.
      return std::fmin(polygonDistance(x, y, head, 3), polygonDistance(x, y, shaft, 4));
    }
    case SpriteShape::Tick: {
      float d = std::fmin(segmentDistance(x, y, 0.12f, 0.5f, 0.4f, 0.2f), segmentDistance(x, y, 0.4f, 0.2f, 0.9f, 0.82f));
      // Widens the bent line into a stroke 0.18 across with round ends.
      return d - 0.09f;
    }
  }
  return 1;
}

}  // namespace

// Equals the corner radius used for Rounded in shapeDistance, so the two must change together.
float spriteBorder(SpriteShape shape) { return shape == SpriteShape::Rounded ? 0.25f : 0; }

RgbaImage rasterizeSprite(SpriteShape shape, int size) {
  RgbaImage img = blank(size);
  float px = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples the pixel's centre and flips v, since image rows run from the top while shapes
      // have y up.
      float u = (static_cast<float>(x) + 0.5f) * px, v = 1 - (static_cast<float>(y) + 0.5f) * px;
      float d = shapeDistance(shape, u, v);
      float a = clamp01(0.5f - d / px);  // one pixel of edge blend
      if (shape == SpriteShape::Lamp) {
        // Runs from 0 at the centre to 1 at the rim, where alpha is scaled by 0.55 and blue falls
        // to 0.75.
        float r = std::hypot(u - 0.5f, v - 0.5f) / 0.48f;
        a *= clamp01(1.15f - r * r * 0.6f);
        setPixel(img, x, y, 1, 1, 1 - 0.25f * r, a);  // a warm rim, white-hot centre
      } else {
        setPixel(img, x, y, 1, 1, 1, a);
      }
    }
  return img;
}

RgbaImage makeProceduralTexture(const std::string& name, int size) {
  RgbaImage img = blank(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(size), v = static_cast<float>(y) / static_cast<float>(size);
      // Stays at 1 for "white", the empty name and names not matched below, which gives plain
      // white.
      float g = 1;
      if (name == "checker") {
        // Integer division splits the image into 8 by 8 squares; the even count lets the pattern
        // repeat without a break.
        g = ((x * 8 / size) + (y * 8 / size)) % 2 ? 1.0f : 0.6f;
      } else if (name == "stripes") {
        g = (y * 8 / size) % 2 ? 1.0f : 0.7f;
      } else if (name == "grid") {
        float fx = std::fmod(u * 8, 1.0f), fy = std::fmod(v * 8, 1.0f);
        g = (fx < 0.06f || fy < 0.06f) ? 0.55f : 1.0f;
      } else if (name == "noise") {
        // The cell count across the image equals the period, so the noise tiles.
        g = 0.7f + 0.3f * noise(u * 16, v * 16, 16);
      } else if (name == "asphalt") {
        // Coarse noise plus a per-pixel grain centred on zero keeps the grey between 0.73 and
        // 0.95.
        g = 0.78f + 0.12f * noise(u * 32, v * 32, 32) + 0.1f * (hash(x, y) - 0.5f);
      }
      setPixel(img, x, y, g, g, g, 1);
    }
  return img;
}

}  // namespace tg
