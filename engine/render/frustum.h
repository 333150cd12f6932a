#pragma once
// The six planes of a view-projection's clip volume, for dropping draws GL would clip anyway.
#include "engine/render/mat4.h"

namespace tg {

struct Frustum {
  float planes[6][4] = {};  // inward normals (x, y, z) and offset w, normalised

  static Frustum of(const Mat4& viewProj);
  // False only when the sphere lies wholly outside one plane.
  bool sphereVisible(Vec3 centre, float radius) const;
};

}  // namespace tg
