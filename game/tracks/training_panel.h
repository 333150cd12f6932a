#pragma once
// The training ride's own canvas pieces: how to enter the target trick, the hits so far, the
// trick list's texts and the end panel with the ride's results.
#include "engine/content/reflect_fwd.h"

namespace tg {

class Text;
class trainingmode;

class trainingpanel : public Component {
 public:
  Ref<Text> howto;       // the target's buttons
  Ref<Text> score;       // hits and streak
  Ref<Text> wheelielist, endolist;
  Ref<Object> endpanel;  // shown at (0, 0, 0), hidden far off
  Ref<Text> endtitle, results;
  float crashdelay = 2;  // seconds from a fall to the end panel
  int ended = 0;

  void start() override;
  void update() override;
  // Ends the training: the drill stops, the ride freezes and the results show.
  void lopeta();
  static void reflect(TypeBuilder<trainingpanel>& t);

 private:
  trainingmode* drill() const;
  void fillTrickLists();
  void showEnd(const char* title);

  Ref<trainingmode> drill_;
  bool fallSeen_ = false;
};

}  // namespace tg
