#include "game/progress/register_progress.h"

#include "engine/content/registry.h"
#include "game/progress/course_pieces.h"
#include "game/progress/level_progress.h"
#include "game/progress/level_select.h"
#include "game/tracks/stunt_tracks.h"

namespace tg {

// The campaign and series: level choice, targets, course pieces and the series stage builders.
void registerProgressTypes(TypeRegistry& reg) {
  reg.add<selecttrack>("selecttrack");
  reg.add<bikeselection>("bikeselection");
  reg.add<selectdriftlevel>("selectdriftlevel");
  reg.add<selectlavalevel>("selectlavalevel");
  reg.add<startchallenge>("startchallenge");
  reg.add<tavoite>("tavoite");
  reg.add<tarkastuspiste>("tarkastuspiste");
  reg.add<tyontopiste>("tyontopiste");
  reg.add<savepoint>("savepoint");
  reg.add<haasterataa>("haasterataa");
  reg.add<challenge>("challenge");
  reg.add<alkuboksi>("alkuboksi");
}

}  // namespace tg
