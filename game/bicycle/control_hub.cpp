/*
 * Publishes the hub's input values by name and holds no logic, so nothing here limits or resets
 * them: whoever writes a value must keep it in range.
 */
#include "game/bicycle/control_hub.h"

#include "engine/content/registry.h"

namespace tg {

void controlHub::reflect(TypeBuilder<controlHub>& t) {
  t.field("Vertical", &controlHub::Vertical)
      .field("Horizontal", &controlHub::Horizontal)
      .field("VerticalMassShift", &controlHub::VerticalMassShift)
      .field("HorizontalMassShift", &controlHub::HorizontalMassShift)
      .field("rearBrakeOn", &controlHub::rearBrakeOn)
      .field("restartBike", &controlHub::restartBike)
      .field("fullRestartBike", &controlHub::fullRestartBike)
      .field("reverse", &controlHub::reverse);
}

}  // namespace tg
