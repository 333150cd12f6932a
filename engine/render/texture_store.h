#pragma once
// GL textures by name: the procedural textures materials and raw images name, and the render
// textures cameras draw into.
#include <map>
#include <string>

#include "engine/render/gl.h"

namespace tg {

struct RenderTarget {
  GLuint framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

class TextureStore {
 public:
  TextureStore() = default;
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // A render target of that name and size, made or resized as needed.
  RenderTarget& target(const std::string& name, int w, int h);
  // A render target's colour or a procedural texture; "" and unknown names give white.
  GLuint texture(const std::string& name);
  GLuint white() { return texture("white"); }
  bool hasTarget(const std::string& name) const { return targets_.count(name) > 0; }

 private:
  std::map<std::string, GLuint> procedural_;
  std::map<std::string, RenderTarget> targets_;
};

}  // namespace tg
