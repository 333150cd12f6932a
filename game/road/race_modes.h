#pragma once
// The drag strip and the ghost race in the riding scene, and the garage panel that starts them.
#include <string>
#include <vector>

#include "engine/content/binding.h"
#include "engine/content/reflect_fwd.h"

namespace tg {

inline constexpr int kDragWorld = 1000;
inline constexpr int kGhostWorld = 1001;

// In the riding scene: builds the strip of the world number being ridden, if it has one, and
// for the drag turns the camera to the side of a bike riding along +z.
class racesetup : public Component {
 public:
  int dragworld = kDragWorld;
  TemplateRef dragstrip;
  TemplateRef dragtree;  // under the canvas
  Vec3 sideview{6, -90, 0};  // from the +x side, so the bike crosses the screen left to right
  Vec3 sideoffset{-7, 1.6f, -1.5f};  // the camera's xarvo, yarvo, zarvo
  int ghostworld = kGhostWorld;
  TemplateRef ghosttrack;
  TemplateRef ghosthud;  // under the canvas
  float resultFontSize = 32;  // of the end panel's "menuinfoa" in these rides

  void start() override;
  static void reflect(TypeBuilder<racesetup>& t);

 private:
  void build(const TemplateRef& world, const TemplateRef& hud);
};

// A finish line: the first time the bike "mopo" enters its trigger, fires its bindings.
class maaliviiva : public Component {
 public:
  std::vector<Binding> onCross;
  int crossed = 0;
  void onTriggerEnter(const TriggerHit& hit) override;
  static void reflect(TypeBuilder<maaliviiva>& t);
};

// The garage's race panel: says what each race asks, shows the bests and starts the rides.
class dragmenu : public Component {
 public:
  Ref<Object> panel;
  int dragworld = kDragWorld;
  int ghostworld = kGhostWorld;
  int rideScene = 1;

  void open();
  void close();
  void drag();
  void ghost();
  static void reflect(TypeBuilder<dragmenu>& t);

 private:
  void ride(int world);
};

// The bests the race panel shows.
std::string dragBestsText(float besttime, float reaction);
std::string ghostBestText(float best);

}  // namespace tg
