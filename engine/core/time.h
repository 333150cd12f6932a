#pragma once

namespace tg {

// The engine's one clock. Game code reads it; only the frame loop writes it.
struct Time {
  static constexpr float kFixedStep = 0.02f;
  static constexpr int kMaxFixedStepsPerFrame = 10;

  float timeScale = 1.0f;
  float deltaTime = 0;          // scaled; the fixed step inside fixed updates
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = kFixedStep;
  double time = 0;              // scaled seconds since the scene loaded
  double unscaledTime = 0;      // unscaled seconds since the program started
  double sceneLoadUnscaled = 0; // unscaled time at which the current scene loaded
  long frameCount = 0;
  long fixedStepCount = 0;
  bool inFixedStep = false;

  double timeSinceLevelLoad() const { return time; }
};

}  // namespace tg
