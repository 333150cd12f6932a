#pragma once
// Internal to the physics module: Bullet shapes from collider descriptions, and the mass
// properties of a body from its colliders.
#include "engine/physics/detail/states.h"

namespace tg::physics_detail {

// Builds cs.shape (and its triangle storage) for the collider's description at this scale.
// forceConvex turns triangle meshes into hulls (they cannot move as part of a dynamic body).
// Leaves cs.shape empty for a mesh without triangles.
void buildShape(ColliderState& cs, const ShapeDesc& d, Vec3 scale, bool forceConvex);

// Where the shape sits in the frame of whatever holds it (the collider's frame plus center).
Frame shapeFrame(const Frame& colliderFrame, Vec3 center);

struct MassProps {
  Vec3 autoCom;  // volume-weighted centre of the solid colliders, object axes
  Vec3 inertia;  // principal moments about com, object axes
};
// Mass properties about com for the body's solid colliders (with their frames already set).
MassProps massProps(const BodyState& b, float mass, Vec3 com, bool useAutoCom);

}  // namespace tg::physics_detail
