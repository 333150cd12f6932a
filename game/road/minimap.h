#pragma once
// Screen aids: the minimap (the rider's and the finish line's markers on a map of the
// world's roads) and the touch trail that follows the finger.
#include <string>
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"

namespace tg {

class Camera;
class TrailRenderer;

// Places "mylocation" (the rider "mopo", pointing the way it faces) and "mylocation2" (the
// finish "maali") on the map.
class minimap : public Component {
 public:
  float minimapx = 0, minimapy = 0, minimapx2 = 0, minimapy2 = 0;
  int ready = 0;
  float multiplier = 10;
  float plusminus = 10, plusminus2 = 10;

  void start() override;
  void lateUpdate() override;
  void check();
  static void reflect(TypeBuilder<minimap>& t);

 private:
  Routine getready();
};

// Draws the map: one rectangle per road piece (a road shape with one of the riding surfaces'
// tags) under its object, placed with the minimap's own mapping (the `minimap` on the parent)
// and shaded by height; pieces off the map are left out.
class minimaplayout : public Component {
 public:
  std::vector<std::string> surfaces{"Street", "Dirt", "Sand", "Grass"};
  Color low{0.32f, 0.34f, 0.38f, 1}, high{0.78f, 0.8f, 0.84f, 1};
  float minWidth = 3;  // map units, so a narrow road still shows
  int pieces = 0;      // rectangles drawn

  void start() override;
  void draw();
  static void reflect(TypeBuilder<minimaplayout>& t);

 private:
  Routine later();
};

// A short fading line that follows the pointer, on a camera.
class SC_CursorTrail : public Component {
 public:
  Color trailColor{1, 0, 0.38f, 1};
  float distanceFromCamera = 5;
  float startWidth = 0.1f, endWidth = 0;
  float trailTime = 0.24f;
  Ref<Object> trailTransform;
  Ref<Camera> thisCamera;

  void start() override;
  void update() override;
  void MoveTrailToCursor(Vec3 screenPosition);
  static void reflect(TypeBuilder<SC_CursorTrail>& t);

 private:
  Vec3 pointer() const;
};

}  // namespace tg
