#pragma once
#include <memory>

#include "engine/content/reflect_fwd.h"
#include "engine/geometry/mesh_data.h"
#include "engine/physics/physics_types.h"

namespace tg {

class MeshShape;

namespace physics_detail {
struct ColliderState;
}

// What the world needs to build a collision shape, in the collider object's own units.
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 center;
  Vec3 size = Vec3::one();
  float radius = 0.5f;
  float height = 2.0f;
  int axis = 1;
  const MeshData* mesh = nullptr;
  bool convex = false;
};

// A collision volume on an object. On a body's object or its children (without a body of their
// own) it is part of that body; otherwise it is static. A trigger reports overlaps instead of
// colliding. A disabled collider neither collides nor triggers.
class Collider : public Component {
 public:
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);

  // The body this collider moves with, if any.
  Rigidbody* attachedRigidbody() const;

  virtual ShapeDesc describe() const = 0;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  physics_detail::ColliderState* state() const { return state_; }
  void setState(physics_detail::ColliderState* s) { state_ = s; }

 protected:
  // A setting that changes the shape.
  void shapeChanged();
  template <class T>
  static void reflectCommon(TypeBuilder<T>& t) {
    t.template property<bool>("isTrigger", &T::isTrigger, &T::setTrigger)
        .template property<Vec3>("center", &T::center, &T::setCenter)
        .template property<float>("friction", &T::friction, &T::setFriction)
        .template property<float>("bounciness", &T::bounciness, &T::setBounciness);
  }

 private:
  bool trigger_ = false;
  Vec3 center_;              // m, in the object's own (scaled) axes
  float friction_ = 0.6f;    // friction coefficient, 0 or more
  float bounciness_ = 0.0f;  // restitution 0..1
  physics_detail::ColliderState* state_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec3 size() const { return size_; }
  void setSize(Vec3 s);
  ShapeDesc describe() const override;
  static void reflect(TypeBuilder<BoxCollider>& t);

 private:
  Vec3 size_ = Vec3::one();  // m, full edge lengths in the object's own axes, 0 or more
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);
  ShapeDesc describe() const override;
  static void reflect(TypeBuilder<SphereCollider>& t);

 private:
  float radius_ = 0.5f;  // m, above 0
};

// Height is the total length, hemispheres included, along direction 0 x, 1 y, 2 z.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }
  void setHeight(float h);
  int direction() const { return direction_; }
  void setDirection(int d);
  ShapeDesc describe() const override;
  static void reflect(TypeBuilder<CapsuleCollider>& t);

 private:
  float radius_ = 0.5f;  // m, above 0
  float height_ = 2.0f;  // m, end to end
  int direction_ = 1;    // axis 0 x, 1 y, 2 z
};

// Triangles of the object's MeshShape (what the renderer draws), or of a mesh set in code.
// Static or kinematic meshes collide triangle by triangle; on a moving body the mesh is used
// through its convex hull, as it is whenever convex is set.
class MeshCollider : public Collider {
 public:
  bool convex() const { return convex_; }
  void setConvex(bool on);
  // Overrides the MeshShape; null goes back to it.
  void setMesh(std::shared_ptr<const MeshData> mesh);
  const MeshData* mesh() const;
  // Changes whenever the triangles may have changed.
  unsigned long meshVersion() const;
  ShapeDesc describe() const override;
  static void reflect(TypeBuilder<MeshCollider>& t);

 private:
  const MeshShape* source() const;

  bool convex_ = false;
  mutable Ref<MeshShape> source_;
  std::shared_ptr<const MeshData> own_;
  unsigned long ownVersion_ = 0;
};

}  // namespace tg
