/*
 * locate must run before apply, and apply while that program is in use, since glUniform writes to
 * the current program; apply writes all four values each time, so nothing carries over between
 * draws.
 */
#include "engine/render/material_surface.h"

namespace tg {

void SurfaceUniforms::locate(const GlProgram& program) {
  finish_ = program.uniform("uFinish");
  pattern_ = program.uniform("uPattern");
  color2_ = program.uniform("uColor2");
  scale_ = program.uniform("uPatternScale");
}

void SurfaceUniforms::apply(const Material* special) const {
  const bool on = special && special->special();
  glUniform1i(finish_, on ? special->finish : 0);
  glUniform1i(pattern_, on ? special->pattern : 0);
  const Color c2 = on ? special->color2 : Color::white();
  glUniform3f(color2_, c2.r, c2.g, c2.b);
  glUniform1f(scale_, on ? special->patternScale : 1.0f);
}

}  // namespace tg
