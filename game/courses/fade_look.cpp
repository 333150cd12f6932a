#include "game/courses/fade_look.h"

#include <algorithm>
#include <memory>

#include "engine/render/render_components.h"

namespace tg {

void fadeLook(MeshRenderer& r, bool& own, float opacity) {
  if (!own) {
    for (MaterialRef& m : r.materials)
      if (m) m = std::make_shared<Material>(*m);
    own = true;
  }
  // Above 1 (god mode lifts a box to 3) it is simply opaque.
  const float alpha = std::clamp(opacity, 0.0f, 1.0f);
  for (MaterialRef& m : r.materials)
    if (m) m->color = {1, 1, 1, alpha};
}

}  // namespace tg
