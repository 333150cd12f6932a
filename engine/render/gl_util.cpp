/*
 * Compiles and links shader pairs and uploads RGBA images as textures, all on the current GL
 * context. linkProgram puts both stages through compile, and either step throws with the driver's
 * log when it fails. The caller owns the returned program or texture name and has to delete it.
 */
#include "engine/render/gl_util.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tg {

namespace {

#ifdef __EMSCRIPTEN__
// The shaders keep to GLSL ES 3.00; WebGL 2 only wants it named so.
std::string forWebGl(const char* source) {
  std::string text = source;
  const std::string desktop = "#version 330 core";
  // Only a source that begins with exactly this line is changed; even a newline before it leaves
  // the text as it was.
  if (text.compare(0, desktop.size(), desktop) == 0) text.replace(0, desktop.size(), "#version 300 es");
  return text;
}
#endif

GLuint compile(const char* name, GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
#ifdef __EMSCRIPTEN__
  const std::string web = forWebGl(source);
  // web must stay in scope until glShaderSource has copied the text.
  source = web.c_str();
#endif
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader ") + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             " does not compile: " + log);
  }
  return s;
}

}  // namespace

GLuint linkProgram(const char* name, const char* vs, const char* fs) {
  GLuint v = compile(name, GL_VERTEX_SHADER, vs);
  GLuint f = compile(name, GL_FRAGMENT_SHADER, fs);
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    glDeleteProgram(p);
    throw std::runtime_error(std::string("shader ") + name + " does not link: " + log);
  }
  return p;
}

GLuint uploadTexture(const RgbaImage& img, bool mipmapsAndRepeat) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  GLint wrap = mipmapsAndRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A mipmap filter on a texture without mipmaps would make it incomplete, and it would sample as
  // black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapsAndRepeat ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  if (mipmapsAndRepeat) glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}

}  // namespace tg
