/*
 * Appends vertices, triangles and turned surfaces to a MeshData. vertex returns the index that
 * triangle and quad take, so vertices and their normals must exist before the faces that use them;
 * lathe builds its rows that way and then joins neighbours.
 */
#include "engine/geometry/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace tg::meshbuild {

uint32_t vertex(MeshData& m, Vec3 p, Vec3 n, float u, float v) {
  auto i = static_cast<uint32_t>(m.positions.size());
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(u);
  m.uvs.push_back(v);
  return i;
}

void triangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  Vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
  Vec3 face = cross(pb - pa, pc - pa);
  if (face.lengthSquared() < 1e-14f) return;  // pole rows collapse to a point
  Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
  // The summed vertex normals decide the side, so callers may pass corners in either turning
  // direction.
  if (dot(face, n) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

void quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  triangle(m, a, b, c);
  triangle(m, a, c, d);
}

void beginSubmesh(MeshData& m) {
  // An empty stretch adds no start, and the first submesh's start at 0 is implied.
  if (!m.indices.empty() && (m.submeshStarts.empty() || m.submeshStarts.back() != m.indices.size()))
    m.submeshStarts.push_back(m.indices.size());
}

void lathe(MeshData& m, const std::vector<ProfilePoint>& profile, const std::vector<bool>& joins,
           int segments) {
  segments = std::max(3, segments);
  std::vector<uint32_t> rowStart;
  for (const ProfilePoint& p : profile) {
    rowStart.push_back(static_cast<uint32_t>(m.positions.size()));
    // One extra column repeats the first position with u = 1, so the texture closes: 8 segments
    // give 9 vertices a row.
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float a = u * 2 * kPi;
      float cx = std::sin(a), cz = std::cos(a);
      vertex(m, {p.r * cx, p.y, p.r * cz}, Vec3{p.nr * cx, p.ny, p.nr * cz}.normalized(), u, p.v);
    }
  }
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    if (!joins[i]) continue;
    for (int s = 0; s < segments; ++s) {
      auto k = static_cast<uint32_t>(s);
      quad(m, rowStart[i] + k, rowStart[i] + k + 1, rowStart[i + 1] + k + 1, rowStart[i + 1] + k);
    }
  }
}

}  // namespace tg::meshbuild
