/*
 * Builds Bullet shapes from collider descriptions and works out how a body's mass is spread over
 * them. Building a shape also records its volume and its inertia for a mass of 1, in the shape's
 * own axes. The mass calculation later shares the body's mass out by volume, scales those unit
 * values and moves them to the body's centre of mass. Shapes must therefore be built before the
 * mass is computed; colliders without a shape are left out.
 */
#include "engine/physics/detail/shapes.h"

#include <algorithm>
#include <cmath>

namespace tg::physics_detail {

namespace {

// Smallest half edge or radius in metres, so a zero size or scale still gives a usable shape.
constexpr float kMinExtent = 0.001f;

Vec3 absScale(Vec3 s) {
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

float component(Vec3 v, int i) {
  return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

void setUnitInertia(ColliderState& cs) {
  btVector3 inertia(0, 0, 0);
  // Inertia grows in proportion to mass, so the value for mass 1 only needs multiplying later.
  cs.shape->calculateLocalInertia(1.0f, inertia);
  cs.unitInertia = fromBt(inertia);
}

// Volume of a closed triangle mesh by signed tetrahedra; falls back to its bounds.
float meshVolume(const std::vector<btVector3>& pts, const std::vector<uint32_t>& idx) {
  double v = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const btVector3& a = pts[idx[i]];
    const btVector3& b = pts[idx[i + 1]];
    const btVector3& c = pts[idx[i + 2]];
    // Each triangle forms a tetrahedron with the origin, and this product is six times its signed
    // volume. Parts outside a closed mesh cancel out, so the origin may lie anywhere.
    v += static_cast<double>(a.dot(b.cross(c)));
  }
  v = std::fabs(v) / 6.0;
  // Flat meshes end up near 0 and take the volume of their bounding box instead, with each edge at
  // least kMinExtent.
  if (v > 1e-9) return static_cast<float>(v);
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (const btVector3& p : pts) {
    lo.setMin(p);
    hi.setMax(p);
  }
  btVector3 e = hi - lo;
  return std::max(e.x(), kMinExtent) * std::max(e.y(), kMinExtent) * std::max(e.z(), kMinExtent);
}

void buildMesh(ColliderState& cs, const MeshData& mesh, Vec3 s, bool convex) {
  std::vector<btVector3> pts;
  pts.reserve(mesh.positions.size());
  for (Vec3 p : mesh.positions) pts.push_back(toBt(scale(p, s)));
  std::vector<uint32_t> idx;
  idx.reserve(mesh.indices.size());
  // One or two indices left over at the end form no triangle and are ignored.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a >= pts.size() || b >= pts.size() || c >= pts.size()) continue;  // bad index: skip it
    idx.insert(idx.end(), {a, b, c});
  }
  // Leaves the shape null, which massProps() checks for.
  if (idx.empty() || pts.empty()) return;
  if (convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update, which is then done once for all points.
    for (const btVector3& p : pts) hull->addPoint(p, false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    // The volume comes from the triangles, not the hull, so a hollowed-out mesh weighs less than
    // its hull would; the inertia is that of the hull.
    cs.volume = meshVolume(pts, idx);
    cs.shape = std::move(hull);
    setUnitInertia(cs);
    return;
  }
  // Bullet's vertex array keeps pointers into these buffers and does not copy them, so the storage
  // must live as long as the shape and is kept beside it.
  auto store = std::make_unique<MeshStorage>();
  store->vertices.reserve(pts.size() * 3);
  for (const btVector3& p : pts)
    store->vertices.insert(store->vertices.end(), {p.x(), p.y(), p.z()});
  store->indices.assign(idx.begin(), idx.end());
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(store->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(store->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(pts.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(store->vertices.data());
  part.m_vertexStride = 3 * sizeof(float);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  store->array = std::make_unique<btTriangleIndexVertexArray>();
  store->array->addIndexedMesh(part, PHY_INTEGER);
  cs.shape = std::make_unique<btBvhTriangleMeshShape>(store->array.get(), true, true);
  cs.mesh = std::move(store);
  cs.volume = 0;  // static meshes carry no mass
  cs.unitInertia = {};
}

}  // namespace

void buildShape(ColliderState& cs, const ShapeDesc& d, Vec3 scaleIn, bool forceConvex) {
  // The old shape may still sit in a compound or object; callers swap it out first.
  cs.shape.reset();
  // Released after the shape, which may still point into this storage.
  cs.mesh.reset();
  cs.volume = 0;
  cs.unitInertia = {};
  Vec3 s = absScale(scaleIn);
  switch (d.kind) {
    case ShapeDesc::Kind::Box: {
      Vec3 h = scale(d.size, s) * 0.5f;
      btVector3 half(std::max(h.x, kMinExtent), std::max(h.y, kMinExtent),
                     std::max(h.z, kMinExtent));
      auto box = std::make_unique<btBoxShape>(half);
      // Bullet keeps the margin inside the box; thin boxes need a thinner margin.
      box->setMargin(std::min(0.04f, half.minAxis() == 0 ? 0.04f : half[half.minAxis()] * 0.5f));
      cs.volume = 8 * half.x() * half.y() * half.z();
      cs.shape = std::move(box);
      break;
    }
    case ShapeDesc::Kind::Sphere: {
      // A sphere cannot be stretched, so the largest scale counts: radius 0.5 at scale (1, 3, 2)
      // becomes 1.5.
      float r = std::max(d.radius * std::max({s.x, s.y, s.z}), kMinExtent);
      cs.shape = std::make_unique<btSphereShape>(r);
      cs.volume = 4.0f / 3.0f * kPi * r * r * r;
      break;
    }
    case ShapeDesc::Kind::Capsule: {
      int a = std::clamp(d.axis, 0, 2);
      float across = std::max(component(s, (a + 1) % 3), component(s, (a + 2) % 3));
      float r = std::max(d.radius * across, kMinExtent);
      // Bullet wants the length between the cap centres, not the total. Radius 0.5 and height 2
      // along y at scale (1, 3, 2) give r = 1, total 6 and straight 4. A height below the two caps
      // is raised to 2r, which leaves a sphere.
      float total = std::max(d.height * component(s, a), 2 * r);
      float straight = total - 2 * r;
      if (a == 0)
        cs.shape = std::make_unique<btCapsuleShapeX>(r, straight);
      else if (a == 2)
        cs.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
      else
        cs.shape = std::make_unique<btCapsuleShape>(r, straight);
      cs.volume = kPi * r * r * straight + 4.0f / 3.0f * kPi * r * r * r;
      break;
    }
    case ShapeDesc::Kind::Mesh:
      if (d.mesh) buildMesh(cs, *d.mesh, s, d.convex || forceConvex);
      // Skips the shared inertia step: buildMesh() sets its own values, and the shape may be null
      // here.
      return;
  }
  setUnitInertia(cs);
}

Frame shapeFrame(const Frame& f, Vec3 center) {
  // The centre is scaled before it is rotated, because it is given in the object's scaled axes.
  return {f.position + f.rotation * scale(f.scale, center), f.rotation, f.scale};
}

MassProps massProps(const BodyState& b, float mass, Vec3 com, bool useAutoCom) {
  MassProps out;
  float total = 0;
  int count = 0;
  for (const ColliderState* cs : b.solids)
    if (cs->shape) {
      total += cs->volume;
      ++count;
    }
  if (count == 0) {
    out.autoCom = {};
    out.inertia = Vec3::one() * (mass * 0.1f);  // a half-metre ball
    return out;
  }
  auto share = [&](const ColliderState* cs) {
    // Volumes 1 and 3 split a mass of 8 into 2 and 6. Triangle meshes have volume 0; if there is
    // nothing else, all shapes get equal shares.
    return total > 0 ? cs->volume / total : 1.0f / static_cast<float>(count);
  };
  Vec3 autoCom;
  for (const ColliderState* cs : b.solids)
    if (cs->shape) autoCom += shapeFrame(cs->local, cs->col->center()).position * share(cs);
  // Reported even when the caller's own centre is used for the inertia below.
  out.autoCom = autoCom;
  Vec3 c = useAutoCom ? autoCom : com;
  Vec3 inertia;
  for (const ColliderState* cs : b.solids) {
    if (!cs->shape) continue;
    float m = mass * share(cs);
    Frame f = shapeFrame(cs->local, cs->col->center());
    // Diagonal of R diag(u) R^T: each principal moment spread over the body axes.
    btMatrix3x3 r(toBt(f.rotation));
    Vec3 u = cs->unitInertia;
    for (int k = 0; k < 3; ++k) {
      float rk0 = r[k][0], rk1 = r[k][1], rk2 = r[k][2];
      float moment = rk0 * rk0 * u.x + rk1 * rk1 * u.y + rk2 * rk2 * u.z;
      if (k == 0)
        inertia.x += m * moment;
      else if (k == 1)
        inertia.y += m * moment;
      else
        inertia.z += m * moment;
    }
    Vec3 d = f.position - c;
    float d2 = d.lengthSquared();
    // Parallel axis theorem: a mass of 3 at offset (2, 0, 0) adds nothing about x and 12 about y
    // and z.
    inertia += Vec3{d2 - d.x * d.x, d2 - d.y * d.y, d2 - d.z * d.z} * m;
  }
  // Bullet takes a moment of 0 as no rotation about that axis, so a tiny positive value is the
  // floor.
  out.inertia = {std::max(inertia.x, 1e-6f), std::max(inertia.y, 1e-6f),
                 std::max(inertia.z, 1e-6f)};
  return out;
}

}  // namespace tg::physics_detail
