#pragma once
#include <string>

#include "engine/render/gl.h"
#include "engine/render/png.h"

namespace tg {

// Draw calls and triangles of one frame.
struct DrawCounter {
  int drawCalls = 0;
  long triangles = 0;
  void add(long tris) {
    ++drawCalls;
    triangles += tris;
  }
};

// Links a program from two sources; throws std::runtime_error with the compiler's log.
GLuint linkProgram(const char* name, const char* vertexSource, const char* fragmentSource);
// An RGBA texture with mipmaps (repeat) or without (clamp).
GLuint uploadTexture(const RgbaImage& img, bool mipmapsAndRepeat);

// Owns a GL object name and deletes it with the given function.
class GlProgram {
 public:
  GlProgram() = default;
  explicit GlProgram(GLuint id) : id_(id) {}
  ~GlProgram() {
    if (id_) glDeleteProgram(id_);
  }
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GLuint id() const { return id_; }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace tg
