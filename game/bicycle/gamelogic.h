#pragma once
// The bicycle race's start: "Ready", "Set", "Go!" on a float clock, then the bicycle is let go.
#include <string>

#include "engine/content/reflect_fwd.h"

namespace tg {

class Text;

// What the countdown does on a physics step whose new clock value is t, given how far the
// words have come (`soi`: 0 none, 1 "Ready", 2 "Set", 3 "Go!").
enum class CountdownCue { None, Ready, Set, Go, Release };
CountdownCue countdownCueAt(float t, int soi);

// The clock adds this float each physics step, never the measured step.
inline constexpr float kCountdownStep = 0.02f;

class gamelogic : public Component {
 public:
  int playing = 0;
  float mytimer = 0;
  Ref<Text> textt;
  std::string startsound1 = "startlight_red";
  std::string startsound2 = "startlight_green";
  int soi = 0;  // never reset: a second start only lets the bicycle go again
  Ref<Object> mopo;

  void fixedUpdate() override;
  void starttii();
  static void reflect(TypeBuilder<gamelogic>& t);

 private:
  void say(const char* word, const std::string& clip, int next);
};

}  // namespace tg
