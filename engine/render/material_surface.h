#pragma once
// The lit shader's finish and pattern uniforms: a special paint sets them for its draws, every
// other draw puts them back to a plain gloss colour.
#include "engine/render/gl_util.h"
#include "engine/render/material.h"

namespace tg {

class SurfaceUniforms {
 public:
  void locate(const GlProgram& program);
  // special may be null: a plain material.
  void apply(const Material* special) const;

 private:
  GLint finish_ = -1, pattern_ = -1, color2_ = -1, scale_ = -1;
};

}  // namespace tg
