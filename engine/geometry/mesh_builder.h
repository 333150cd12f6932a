#pragma once
// Small helpers the generators share; not part of the module's public face.
#include "engine/geometry/mesh_data.h"

namespace tg::meshbuild {

uint32_t vertex(MeshData& m, Vec3 p, Vec3 n, float u, float v);
// Adds a triangle facing the way its vertex normals point (clockwise seen from there).
void triangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c);
// a, b, c, d around a quad.
void quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
void beginSubmesh(MeshData& m);

// One point of a profile turned about the y axis: distance from the axis, height, and the
// normal in the profile plane (outwards, up).
struct ProfilePoint {
  float r, y, nr, ny;
  float v;  // texture coordinate along the profile
};
// Revolves profile rows i and i+1 wherever joins[i] is true.
void lathe(MeshData& m, const std::vector<ProfilePoint>& profile, const std::vector<bool>& joins,
           int segments);

}  // namespace tg::meshbuild
