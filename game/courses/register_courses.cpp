/*
 * Gives the type registry the component classes of the courses, each under a string key.
 */
#include "game/courses/register_courses.h"

#include "engine/content/registry.h"
#include "game/courses/course_trigger.h"
#include "game/courses/fading_boxes.h"
#include "game/courses/hazards.h"
#include "game/courses/pickups.h"
#include "game/courses/removers.h"
#include "game/courses/signs.h"
#include "game/courses/spinners.h"

namespace tg {

void registerCoursesTypes(TypeRegistry& reg) {
  // The key is written apart from the C++ name, so renaming a class leaves its key alone, while
  // editing the string changes the key that content must use to reach the type.
  reg.add<boxkatoaa>("boxkatoaa");
  reg.add<item>("item");
  reg.add<hiddenitem>("hiddenitem");
  reg.add<hajoavateline>("hajoavateline");
  reg.add<nosturi>("nosturi");
  reg.add<ridiglaatta>("ridiglaatta");
  reg.add<kissarigidbody>("kissarigidbody");
  reg.add<possurigidbody>("possurigidbody");
  reg.add<sikalaan>("sikalaan");
  reg.add<tunneliin>("tunneliin");
  reg.add<pyorii>("pyorii");
  reg.add<pyoriirengas>("pyoriirengas");
  reg.add<poistaja>("poistaja");
  reg.add<poistajauusi>("poistajauusi");
  reg.add<challengecube>("challengecube");
  reg.add<imagechange>("imagechange");
  reg.add<move>("move");
  reg.add<laukaisin>("laukaisin");
}

}  // namespace tg
