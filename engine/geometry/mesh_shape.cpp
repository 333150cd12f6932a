/*
 * Turns a shape's fields into triangles and, for roads, into child objects that mark the start,
 * the end and the lanes. The mesh and its text key are both cached against one version number, so
 * once they are built, a changed field shows in them only after that number moves. Building picks
 * a generator by shape name. Waking invalidates first and then places the marks, which use the
 * same road parameters as the mesh.
 */
#include "engine/geometry/mesh_shape.h"

#include <algorithm>
#include <sstream>

#include "engine/content/registry.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace tg {

const MeshData& MeshShape::mesh() const {
  if (builtVersion_ != version_) {
    cache_ = buildShapeMesh(*this);
    builtVersion_ = version_;
  }
  return cache_;
}

// Filled by position, so this order must match RoadSpec's members; those are all floats, so a swap
// would compile and give a wrong road.
RoadSpec MeshShape::roadSpec() const { return {length, width, curve, slope, bank, thickness, twist, baseRoll}; }

const std::string& MeshShape::meshKey() const {
  if (keyVersion_ == version_) return key_;
  keyVersion_ = version_;
  std::ostringstream k;
  // A box sized 1, 2, 3 gets the key "box:1,2,3".
  k << shape << ':';
  if (shape == "box") k << size.x << ',' << size.y << ',' << size.z;
  else if (shape == "road") k << length << ',' << width << ',' << curve << ',' << slope << ',' << bank << ',' << thickness << ',' << twist << ',' << baseRoll;
  else k << radius << ',' << height << ',' << segments;
  key_ = k.str();
  return key_;
}

void MeshShape::awake() {
  invalidate();
  if (shape == "road" && marks) placeRoadMarks(*this);
}

void MeshShape::reflect(TypeBuilder<MeshShape>& t) {
  t.field("shape", &MeshShape::shape)
      .field("size", &MeshShape::size)
      .field("radius", &MeshShape::radius)
      .field("height", &MeshShape::height)
      .count("segments", &MeshShape::segments, MeshShape::kMostSegments)
      .field("length", &MeshShape::length)
      .field("width", &MeshShape::width)
      .field("curve", &MeshShape::curve)
      .field("slope", &MeshShape::slope)
      .field("bank", &MeshShape::bank)
      .field("twist", &MeshShape::twist)
      .field("baseRoll", &MeshShape::baseRoll)
      .count("lanes", &MeshShape::lanes, MeshShape::kMostLanes)
      .field("thickness", &MeshShape::thickness)
      .field("marks", &MeshShape::marks)
      .field("startMark", &MeshShape::startMark)
      .field("endMark", &MeshShape::endMark)
      .field("laneNames", &MeshShape::laneNames)
      .field("laneMarks", &MeshShape::laneMarks)
      .op("invalidate", &MeshShape::invalidate);
}

bool isKnownShape(const std::string& shape) {
  return shape == "box" || shape == "cylinder" || shape == "sphere" || shape == "capsule" ||
         shape == "road";
}

MeshData buildShapeMesh(const MeshShape& s) { return buildShapeMesh(s, s.segments); }

MeshData buildShapeMesh(const MeshShape& s, int segments) {
  if (s.shape == "box") return makeBox(s.size);
  if (s.shape == "cylinder") return makeCylinder(s.radius, s.height, segments);
  if (s.shape == "sphere") return makeSphere(s.radius, segments);
  if (s.shape == "capsule") return makeCapsule(s.radius, s.height, segments);
  if (s.shape == "road") return makeRoad(s.roadSpec());
  // An unknown shape yields an empty mesh, not an error.
  return {};
}

bool usesSegments(const std::string& shape) { return shape == "cylinder" || shape == "sphere" || shape == "capsule"; }

// With laneNames holding just "left", lane 0 is "left" and lane 1 falls back to "lane1".
std::string laneMarkName(const MeshShape& road, int lane) {
  auto i = static_cast<size_t>(lane);
  if (i < road.laneNames.size()) return road.laneNames[i];
  return "lane" + std::to_string(lane);
}

namespace {

// The n-th child called name, created when missing.
Object* markChild(Object& road, const std::string& name, int n) {
  // The count advances only on children with this name that are not being destroyed, because &&
  // stops at the first false test.
  int seen = 0;
  for (Object* c : road.children())
    if (c->name() == name && !c->destroyPending() && seen++ == n) return c;
  // One call adds at most one child, so callers must ask for n in rising order from 0.
  return road.scene().create(name, &road);
}

void putMark(Object* mark, const RoadFrame& f, Vec3 offset) {
  mark->setLocalPosition(f.position + f.rotation * offset);
  mark->setLocalRotation(f.rotation);
  mark->setLocalScale(Vec3::one());
}

}  // namespace

// Can be run again: existing marks are found by name and moved, not duplicated.
void placeRoadMarks(MeshShape& road) {
  Object& o = road.object();
  RoadSpec params = road.roadSpec();
  if (!road.startMark.empty()) putMark(markChild(o, road.startMark, 0), roadFrameAt(params, 0), {});
  if (!road.endMark.empty()) putMark(markChild(o, road.endMark, 0), roadFrameAt(params, params.length), {});
  int lanes = std::max(0, road.lanes);
  int perLane = std::max(1, road.laneMarks);
  for (int lane = 0; lane < lanes; ++lane) {
    // Centre of the lane, positive right: width 6 with 2 lanes gives -1.5 and 1.5.
    float lateral = -params.width * 0.5f + (static_cast<float>(lane) + 0.5f) * params.width / static_cast<float>(lanes);
    std::string name = laneMarkName(road, lane);
    // Lanes sharing a name count their marks together.
    int before = 0;
    // Two lanes both named "a" with 2 marks each: the second starts at 2 and takes children 2 and
    // 3.
    for (int l = 0; l < lane; ++l)
      if (laneMarkName(road, l) == name) before += perLane;
    for (int k = 0; k < perLane; ++k) {
      // Midpoints of equal stretches: length 10 with 2 marks gives 2.5 and 7.5.
      float s = params.length * (static_cast<float>(k) + 0.5f) / static_cast<float>(perLane);
      putMark(markChild(o, name, before + k), roadFrameAt(params, s), {lateral, 0, 0});
    }
  }
}

}  // namespace tg
