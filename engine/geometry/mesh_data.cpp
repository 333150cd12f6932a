#include "engine/geometry/mesh_data.h"

namespace tg {

MeshData makeBox(Vec3 size) {
  MeshData m;
  Vec3 h = size * 0.5f;
  struct Face {
    Vec3 n, u, v;
  };
  const Face faces[] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (const Face& f : faces) {
    auto base = static_cast<uint32_t>(m.positions.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (auto& c : corners) {
      Vec3 p = f.n + f.u * c[0] + f.v * c[1];
      m.positions.push_back(scale(p, h));
      m.normals.push_back(f.n);
      m.uvs.push_back((c[0] + 1) * 0.5f);
      m.uvs.push_back((c[1] + 1) * 0.5f);
    }
    for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);
  }
  return m;
}

}  // namespace tg
