#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace tg {

// CPU-side triangle mesh, shared by the renderer and static mesh colliders.
struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<float> uvs;  // two per vertex
  std::vector<uint32_t> indices;  // triangles, clockwise seen from outside (left-handed)
  size_t triangleCount() const { return indices.size() / 3; }
};

MeshData makeBox(Vec3 size);

}  // namespace tg
