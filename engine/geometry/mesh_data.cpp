/*
 * Builds box, cylinder, sphere, capsule and road meshes as positions, normals, uvs and indices.
 * The box writes its arrays directly. The round shapes describe a profile and let lathe turn it, a
 * sphere being a capsule with no straight part. A road is swept: roadFrameAt gives position and
 * rotation at a distance along it, and makeRoad joins cross-sections at those frames into strips.
 */
#include "engine/geometry/mesh_data.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/mesh_builder.h"

namespace tg {
using namespace meshbuild;

MeshData makeBox(Vec3 size) {
  MeshData m;
  Vec3 h = size * 0.5f;
  struct Face {
    Vec3 n, u, v;
  };
  // In each row v cross u equals n, so the fixed index order below winds as triangle would,
  // without a check; a new row must keep this. Each face has its own four corners, which keeps the
  // edges sharp.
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

MeshData makeCylinder(float radius, float height, int segments) {
  MeshData m;
  float h = height * 0.5f;
  lathe(m, {{radius, h, 1, 0, 0}, {radius, -h, 1, 0, 1}}, {true}, segments);
  beginSubmesh(m);
  // The rim rows are not joined, as the wall between them is already in the first submesh. Centre
  // rows have radius 0, so triangle drops the collapsed half of each quad.
  lathe(m, {{0, h, 0, 1, 0}, {radius, h, 0, 1, 1}, {radius, -h, 0, -1, 1}, {0, -h, 0, -1, 0}},
        {true, false, true}, segments);
  return m;
}

namespace {

// Quarter circles of a sphere of radius r whose centres sit at +top and -bottom.
std::vector<ProfilePoint> roundProfile(float r, float top, float bottom, int rings) {
  std::vector<ProfilePoint> p;
  // This is the full height from pole to pole, so v runs from 0 at the top to 1 at the bottom.
  float total = top + bottom + 2 * r;
  auto add = [&](float angle, float centre) {
    float nr = std::sin(angle), ny = std::cos(angle);
    float y = centre + ny * r;
    p.push_back({nr * r, y, nr, ny, (top + r - y) / total});
  };
  for (int i = 0; i <= rings; ++i) add(0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings), top);
  for (int i = 0; i <= rings; ++i)
    add(0.5f * kPi * (1 + static_cast<float>(i) / static_cast<float>(rings)), -bottom);
  return p;
}

}  // namespace

MeshData makeSphere(float radius, int segments) { return makeCapsule(radius, 2 * radius, segments); }

MeshData makeCapsule(float radius, float height, int segments) {
  MeshData m;
  int rings = std::max(2, segments / 4);
  float straight = std::max(0.0f, height * 0.5f - radius);
  auto profile = roundProfile(radius, straight, straight, rings);
  std::vector<bool> joins(profile.size() - 1, true);
  // 16 segments give 4 rings and 10 rows, so joins[4] lies between the two equator rows; with no
  // straight part they coincide.
  joins[static_cast<size_t>(rings)] = straight > 0;  // the waist between the hemispheres
  lathe(m, profile, joins, segments);
  return m;
}

RoadFrame roadFrameAt(const RoadSpec& r, float s) {
  float t = r.length > 0 ? s / r.length : 0;
  float heading = r.curve * t;
  float run = s * std::cos(r.slope * kDeg2Rad);  // horizontal distance along the centre line
  Vec3 p{0, s * std::sin(r.slope * kDeg2Rad), run};
  float turn = r.curve * kDeg2Rad;
  // A near-zero turn would divide by almost nothing, so the straight p stands. For length 100,
  // curve 90 and no slope the radius is about 63.7, and s = 50 gives x 18.6 and z 45.0.
  if (std::fabs(turn) > 1e-5f && r.length > 0) {
    float radius = r.length * std::cos(r.slope * kDeg2Rad) / turn;
    float a = turn * t;
    p.x = radius * (1 - std::cos(a));
    p.z = radius * std::sin(a);
  }
  Quat turned = Quat::euler(-r.slope, heading, r.baseRoll + r.bank + r.twist * t);
  if (r.baseRoll == 0) return {p, turned};
  // Rolls the whole path back, so with no slope or bank the road starts level while its curve
  // bends in a tilted plane.
  Quat unroll = Quat::euler(0, 0, -r.baseRoll);
  return {unroll * p, unroll * turned};
}

namespace {
constexpr float kWarpedColumn = 4.0f;  // metres across, at most, of a warped top's quads
}  // namespace

MeshData makeRoad(const RoadSpec& r) {
  MeshData m;
  // Sections are at most 3 degrees of curve, 2 of twist and 10 units of length apart: curve 90,
  // twist 10 and length 100 give 30 steps.
  int steps = std::max({1, static_cast<int>(std::ceil(std::fabs(r.curve) / 3.0f)),
                        static_cast<int>(std::ceil(std::fabs(r.twist) / 2.0f)),
                        static_cast<int>(std::ceil(r.length / 10.0f))});
  float hw = r.width * 0.5f;
  std::vector<RoadFrame> frames;
  for (int i = 0; i <= steps; ++i)
    frames.push_back(roadFrameAt(r, r.length * static_cast<float>(i) / static_cast<float>(steps)));
  // Sweeps the line between two points of the cross-section along the frames. Each call adds its
  // own vertices, so neighbouring strips keep separate normals. The texture coordinate along the
  // road counts road widths: 40 long and 8 wide ends at 5.
  auto strip = [&](float la, float ya, float lb, float yb, Vec3 localNormal, bool alongU, float ua = 0, float ub = 1) {
    uint32_t prevA = 0, prevB = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
      const RoadFrame& f = frames[i];
      Vec3 n = f.rotation * localNormal;
      float v = r.length * static_cast<float>(i) / static_cast<float>(steps) / std::max(r.width, 0.01f);
      Vec3 pa = f.position + f.rotation * Vec3{la, ya, 0};
      Vec3 pb = f.position + f.rotation * Vec3{lb, yb, 0};
      uint32_t a = vertex(m, pa, n, alongU ? ua : v, alongU ? v : ua);
      uint32_t b = vertex(m, pb, n, alongU ? ub : v, alongU ? v : ub);
      if (i > 0) quad(m, prevA, prevB, b, a);
      prevA = a;
      prevB = b;
    }
  };
  float th = r.thickness;
  // Between two cross-sections that roll or climb differently the top is not flat, and a wide
  // quad's diagonal would sag or bulge from it; narrow columns keep the top within a couple of
  // centimetres of the true surface, so a road and a wider verge laid along it never cross.
  const bool warped = r.twist != 0 || (r.curve != 0 && (r.slope != 0 || r.bank != 0 || r.baseRoll != 0));
  // A warped road 10 wide gets ceil(10 / 4) = 3 columns.
  const int columns = warped ? std::max(1, static_cast<int>(std::ceil(r.width / kWarpedColumn))) : 1;
  for (int c = 0; c < columns; ++c) {
    float ua = static_cast<float>(c) / static_cast<float>(columns), ub = static_cast<float>(c + 1) / static_cast<float>(columns);
    strip(-hw + r.width * ua, 0, -hw + r.width * ub, 0, {0, 1, 0}, true, ua, ub);
  }
  beginSubmesh(m);
  if (th > 0) {
    strip(hw, 0, hw, -th, {1, 0, 0}, false);
    strip(-hw, 0, -hw, -th, {-1, 0, 0}, false);
    strip(-hw, -th, hw, -th, {0, -1, 0}, true);
    for (size_t end : {size_t{0}, frames.size() - 1}) {
      const RoadFrame& f = frames[end];
      Vec3 n = f.rotation * Vec3{0, 0, end == 0 ? -1.0f : 1.0f};
      uint32_t a = vertex(m, f.across(-hw), n, 0, 0), b = vertex(m, f.across(hw), n, 1, 0);
      uint32_t c = vertex(m, f.position + f.rotation * Vec3{hw, -th, 0}, n, 1, 1);
      uint32_t d = vertex(m, f.position + f.rotation * Vec3{-hw, -th, 0}, n, 0, 1);
      // triangle picks the winding from n, so one corner order serves both ends.
      quad(m, a, b, c, d);
    }
  }
  return m;
}

}  // namespace tg
