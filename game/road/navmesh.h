#pragma once
// The city's walkable surface as a Recast/Detour navigation mesh, baked once per scene from
// the static mesh colliders, and the path-following agent that drives on it.
#include <memory>
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/core/scene.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace tg {

class NavMesh {
 public:
  struct Settings {
    float cell = 0.5f, cellHeight = 0.2f;
    float agentHeight = 1.6f, agentRadius = 1.0f, agentClimb = 0.6f, maxSlope = 35;
  };
  // Null when the triangles hold no walkable surface.
  static std::unique_ptr<NavMesh> bake(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                                       const Settings& s);
  ~NavMesh();
  // Corners of the shortest path from one point to another, the end included; empty when
  // either point is off the mesh.
  std::vector<Vec3> path(Vec3 from, Vec3 to) const;

 private:
  NavMesh() = default;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

// The scene's navigation mesh, baked from its static mesh colliders the first time an agent
// asks for it: those under the object "navsurface" when the scene has one, else all.
class NavWorld : public SceneSystem {
 public:
  static NavWorld& of(Scene& scene);
  const NavMesh* mesh();
  explicit NavWorld(Scene& s) : scene_(s) {}

 private:
  Scene& scene_;
  std::unique_ptr<NavMesh> mesh_;
  bool baked_ = false;
};

// Drives its object along the navigation mesh to a destination at a steady speed, turning to
// face where it goes (a kinematic agent: it sets its pose itself).
class navagent : public Component {
 public:
  float speed = 12;
  float angularSpeed = 240;  // degrees a second
  bool hasPath() const { return next_ < corners_.size(); }
  void warp(Vec3 p) { object().setPosition(p); }
  void setDestination(Vec3 to);
  void update() override;
  static void reflect(TypeBuilder<navagent>& t);

 private:
  std::vector<Vec3> corners_;
  size_t next_ = 0;
};

// City traffic: an agent driving its route of waypoints "carpointa/b/c" + number in a loop.
class normalcar : public Component {
 public:
  int autoluku = 0;
  int monesko = 0;
  int alkumonesko = 0;
  Vec3 alkupaikka;
  std::vector<Ref<Object>> kohteet;
  Ref<Object> kohde;
  Ref<Object> mopo;
  int ready2 = 0;
  float lastDistance = 0;

  static constexpr float kReached = 3;
  static constexpr float kDropBeyond = 550;
  // The route's waypoint name prefix and count for autoluku.
  static const char* routeName(int autoluku) { return autoluku == 0 ? "carpointa" : autoluku == 2 ? "carpointb" : "carpointc"; }
  static int routeLength(int autoluku) { return autoluku == 0 ? 25 : 17; }

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void restart();
  void distanceCheck();
  static void reflect(TypeBuilder<normalcar>& t);

 private:
  void sendTo(int index);
};

}  // namespace tg
