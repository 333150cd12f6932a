#pragma once
// The bicycle's input record on "gameScenario": the bicycle controls write it, the bicycle
// controller, its stunts and the chase camera's zoom read it.
#include "engine/content/reflect_fwd.h"

namespace tg {

class controlHub : public Component {
 public:
  float Vertical = 0;  // pedalling > 0, braking < 0
  float Horizontal = 0;  // steering -2..2, left negative
  float VerticalMassShift = 0;  // leaning forward > 0, back < 0
  float HorizontalMassShift = 0;  // leaning right > 0, left < 0
  bool rearBrakeOn = false;
  bool restartBike = false;
  bool fullRestartBike = false;  // with restartBike: back to the course start as well
  bool reverse = false;  // a request to toggle reverse, cleared when honoured

  static void reflect(TypeBuilder<controlHub>& t);
};

}  // namespace tg
