#pragma once
// The drag strip: the three-lamp start tree, the reaction from "Go!" to full throttle, the time
// from "Go!" to the finish line, the reward and the saved bests.
#include <string>

#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"

namespace tg {

class Text;
class Image;
class BikeControl;

// The reaction counted at a launch: shown at least 0.01 s, kept as a best when it beats it.
// Returns whether it was a new best.
bool takeReaction(float sinceGo, float& myreaction, float& bestreaction);

class draglogic : public Component {
 public:
  int playing = 0;
  float mytimer = 0;
  Ref<Text> textt;
  Ref<Image> valot, valot2, valot3;
  std::string startsound1 = "startlight_red";
  std::string startsound2 = "startlight_green";
  Color valo0{1.0f, 0.62f, 0.1f, 1};   // lit
  Color valo1{0.16f, 0.16f, 0.18f, 1};  // dark
  Color valo2{0.15f, 0.95f, 0.3f, 1};   // green
  Ref<Text> laptime;
  float bestreaction = 5;
  float besttime1 = 50;
  int liikkuuko = 0;
  Ref<Object> mopo;
  float mylaptime = 99;
  int itsemaalissa = 0;
  int coins = 0;
  float myreaction = 4;
  int said = 0;

  void start() override;
  void fixedUpdate() override;
  void starttii();
  Routine findmopo();
  void itsemaaliin();
  void resettii();
  static void reflect(TypeBuilder<draglogic>& t);

 private:
  void treeStep(float t);
  void launchStep(float t, BikeControl& bike);
  void showResult(float sinceGo);
  void status(const char* line);
  void lamps(const Color& c1, const Color& c2, const Color& c3);
  void beep(const std::string& clip);
};

}  // namespace tg
