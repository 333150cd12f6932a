#include "engine/geometry/mesh_shape.h"

namespace tg {

const MeshData& MeshShape::mesh() const {
  if (builtVersion_ != version_) {
    cache_ = buildShapeMesh(*this);
    builtVersion_ = version_;
  }
  return cache_;
}

void MeshShape::awake() { invalidate(); }

void MeshShape::reflect(TypeBuilder<MeshShape>& t) {
  t.field("shape", &MeshShape::shape)
      .field("size", &MeshShape::size)
      .field("radius", &MeshShape::radius)
      .field("height", &MeshShape::height)
      .field("segments", &MeshShape::segments)
      .field("length", &MeshShape::length)
      .field("width", &MeshShape::width)
      .field("curve", &MeshShape::curve)
      .field("slope", &MeshShape::slope)
      .field("bank", &MeshShape::bank)
      .field("lanes", &MeshShape::lanes);
}

// Placeholder until the other generators land: everything is its bounding box.
MeshData buildShapeMesh(const MeshShape& s) {
  if (s.shape == "box") return makeBox(s.size);
  if (s.shape == "road") return makeBox({s.width, 0.2f, s.length});
  return makeBox({s.radius * 2, s.shape == "sphere" ? s.radius * 2 : s.height, s.radius * 2});
}

}  // namespace tg
