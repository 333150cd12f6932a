#include "game/garage/rendertiedot.h"

namespace tg {

void rendertiedot::reflect(TypeBuilder<rendertiedot>& t) {
  t.field("name", &rendertiedot::name)
      .field("prize", &rendertiedot::prize)
      .field("unlocked", &rendertiedot::unlocked)
      .field("mopo", &rendertiedot::mopo)
      .field("speed", &rendertiedot::speed)
      .field("acc", &rendertiedot::acc)
      .field("wheelie", &rendertiedot::wheelie)
      .field("endo", &rendertiedot::endo)
      .field("grip", &rendertiedot::grip)
      .field("braking", &rendertiedot::braking)
      .field("turning", &rendertiedot::turning)
      .field("stability", &rendertiedot::stability)
      .field("totalturning", &rendertiedot::totalturning)
      .field("totalstability", &rendertiedot::totalstability)
      .field("totalspeed", &rendertiedot::totalspeed)
      .field("totalacc", &rendertiedot::totalacc)
      .field("totalwheelie", &rendertiedot::totalwheelie)
      .field("totalgrip", &rendertiedot::totalgrip)
      .field("totalbraking", &rendertiedot::totalbraking)
      .field("nitroamount", &rendertiedot::nitroamount)
      .field("camshaftamount", &rendertiedot::camshaftamount)
      .field("wheelamount", &rendertiedot::wheelamount)
      .field("airamount", &rendertiedot::airamount)
      .field("paidparts", &rendertiedot::paidparts)
      .field("loadfrompre", &rendertiedot::loadfrompre);
}

}  // namespace tg
