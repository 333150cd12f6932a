#pragma once
// The ghost race: the rider's run sampled ten times a second, the best run played back on the
// ghost in step with it, and a faster finish stored as the new best.
#include <string>
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"

namespace tg {

class Text;

// The end panel's text of a ghost race.
std::string ghostResultText(bool record, float time, float bestBefore);

class endlessghostlaskuri : public Component {
 public:
  float time = 0;
  int running = 0;
  int maa = 6;
  std::vector<Vec3> paikat;
  std::vector<Quat> asennot;
  Ref<Object> mopo;
  std::vector<Vec3> ennatyspaikat;
  std::vector<Quat> ennatysasennot;
  Ref<Object> ghostt;
  int laskurii = 0;
  float ennatystime = 99;
  // Where this track puts the stored ghost: its height and its lane beside the rider's.
  float ghostHeight = 1.44f;
  float ghostLane = 95;
  // The rider's body the samples follow.
  std::string bodyname = "Body";
  Ref<Text> timetext;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  Routine findparts();
  void updateposition();
  void startrace2();
  static void reflect(TypeBuilder<endlessghostlaskuri>& t);

 private:
  void playback();
  void showResult(bool record, float bestBefore);
};

}  // namespace tg
