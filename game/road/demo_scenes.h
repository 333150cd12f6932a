#pragma once
// The endless-road demonstration scenes: a selection scene, a run with live generator
// settings and a countdown race, with a simple player car.
#include <string>
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"
#include "engine/render/effects.h"
#include "game/road/vehicle_script.h"

namespace tg {

// Picks a game type by a tap on a selector object in the world.
class gameTypeSelect : public Component {
 public:
  void update() override;
  void onGui() override;
  Routine loadAfter(std::string scene);
  static void reflect(TypeBuilder<gameTypeSelect>& t);
};

// Live generator settings through five vertical sliders.
class onScreenConrols : public Component {
 public:
  float curvatureSliderValue = 0, hillsSliderValue = 0, trafficSliderValue = 0, spoilersSliderValue = 0,
        sidepropsSliderValue = 0;
  void start() override;
  void onGui() override;
  // Writes the rounded slider values to the generator on this object.
  void apply();
  static void reflect(TypeBuilder<onScreenConrols>& t);
};

// Drive 1000 m before the countdown ends.
class timerCountDown : public Component {
 public:
  float startTime = 0, currentTime = 0, nowTime = 0;
  int countDownInSeconds = 60;
  bool endStatus = false;
  std::string lostStatus;

  void start() override;
  void update() override;
  void onGui() override;
  // Decides the game once: "WIN !" or "FAILED !"; later calls change nothing.
  void decide(const std::string& status);
  Routine endSequence();
  std::string clockText() const;
  static void reflect(TypeBuilder<timerCountDown>& t);
};

// Puts the finish gates at the end of the road built so far, once, 800 m into the run.
class gatesCreator : public Component {
 public:
  TemplateRef finishGates;
  bool gatesAreEstablished = false;
  static constexpr int kAfterMetres = 800;
  void update() override;
  static void reflect(TypeBuilder<gatesCreator>& t);
};

class gatesScript : public Component {
 public:
  Ref<Object> linkToScenario;
  void start() override;
  void onTriggerEnter(const TriggerHit& hit) override;
  static void reflect(TypeBuilder<gatesScript>& t);
};

class fadeIn : public Component {
 public:
  std::string fadeTexture = "Textures/black_texture";
  float fadeSpeed = 0.8f;
  int drawDepth = -1000;
  float alpha = 0;
  int fadeDir = 1;
  void onGui() override;
  static void reflect(TypeBuilder<fadeIn>& t);
};

class FPSDisplay : public Component {
 public:
  float d = 0;
  void update() override;
  void onGui() override;
  std::string line() const;
  static void reflect(TypeBuilder<FPSDisplay>& t);
};

// The demo's player car: the "Vertical" axis drives, "Horizontal" steers.
class vehiclePlayerScript : public Component {
 public:
  std::vector<AxleInfo> axleInfos;
  float maxMotorTorque = 600, maxSteeringAngle = 30;
  Ref<ParticleEmitter> dustGenerator;
  void fixedUpdate() override;
  static void reflect(TypeBuilder<vehiclePlayerScript>& t);
};

// Follows the player car from behind and above, turning with it.
class democamera : public Component {
 public:
  Ref<Object> target;
  float distance = 9, height = 3.5f, follow = 4;
  void lateUpdate() override;
  static void reflect(TypeBuilder<democamera>& t);
};

// The way out of a demo: the back key (or the demo's own end) fades and loads the selection
// or, from the selection, the garage.
class demoexit : public Component {
 public:
  std::string backTo = "demo_Select";
  std::string hint = "Esc: back";
  void update() override;
  void onGui() override;
  static void reflect(TypeBuilder<demoexit>& t);
};

}  // namespace tg
