#pragma once
#include <cstddef>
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
  // Index offsets where the second, third, ... submesh begin (a renderer's second material
  // draws the second submesh). Empty: one submesh.
  std::vector<size_t> submeshStarts;
  size_t triangleCount() const { return indices.size() / 3; }
  size_t submeshCount() const { return submeshStarts.size() + 1; }
  // [first index, end index) of a submesh.
  size_t submeshBegin(size_t i) const { return i == 0 ? 0 : submeshStarts[i - 1]; }
  size_t submeshEnd(size_t i) const {
    return i < submeshStarts.size() ? submeshStarts[i] : indices.size();
  }
};

MeshData makeBox(Vec3 size);
// Along y, centred on the origin: the side is submesh 0, both caps submesh 1.
MeshData makeCylinder(float radius, float height, int segments);
MeshData makeSphere(float radius, int segments);
// Total height along y, hemispheres included; a height below 2 radius gives a sphere.
MeshData makeCapsule(float radius, float height, int segments);

// A road strip starting at the origin and running along +z.
struct RoadSpec {
  float length = 10;     // metres along the centre line
  float width = 6;
  float curve = 0;       // total turn over the length, degrees, positive to the right
  float slope = 0;       // climb, degrees, positive up
  float bank = 0;        // roll about the running direction, degrees
  float thickness = 0.2f;
  float twist = 0;       // roll added over the length, degrees: bank at the start, bank + twist at the end
  // Roll of the object the road is laid on, degrees. The strip is drawn unrolled by it and then
  // rolled back, so a curve laid on a banked start turns about the world's vertical (a turn
  // about the rolled vertical would climb or dive) and its cross-sections keep the start's roll.
  float baseRoll = 0;
};

// Where the centre line is a distance s along the road, and how it is turned there.
struct RoadFrame {
  Vec3 position;
  Quat rotation;
  // A point across the road (lateral, metres, positive right) at this distance.
  Vec3 across(float lateral) const { return position + rotation * Vec3{lateral, 0, 0}; }
};
RoadFrame roadFrameAt(const RoadSpec& r, float s);
// The top surface is submesh 0; the sides, ends and bottom are submesh 1.
MeshData makeRoad(const RoadSpec& r);

}  // namespace tg
