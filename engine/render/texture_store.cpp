/*
 * Keeps GL textures by name in two maps, one for procedural textures made on first use and one for
 * render targets made by target(). A lookup tries the render targets first, so a target hides a
 * procedural texture of the same name. The store owns the GL objects until its destructor deletes
 * them, which needs the GL context to be still current.
 */
#include "engine/render/texture_store.h"

#include "engine/render/gl_util.h"
#include "engine/render/material.h"
#include "engine/render/raster.h"

namespace tg {

TextureStore::~TextureStore() {
  for (auto& [n, t] : procedural_) glDeleteTextures(1, &t);
  for (auto& [n, r] : targets_) {
    glDeleteFramebuffers(1, &r.framebuffer);
    glDeleteTextures(1, &r.color);
    glDeleteRenderbuffers(1, &r.depth);
  }
}

RenderTarget& TextureStore::target(const std::string& name, int w, int h) {
  RenderTarget& r = targets_[name];
  if (r.framebuffer && r.width == w && r.height == h) return r;
  if (!r.framebuffer) {
    glGenFramebuffers(1, &r.framebuffer);
    glGenTextures(1, &r.color);
    glGenRenderbuffers(1, &r.depth);
  }
  // A resize gives new storage to the same GL objects, so ids handed out earlier stay valid but
  // the old picture is lost.
  r.width = w;
  r.height = h;
  glBindTexture(GL_TEXTURE_2D, r.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and without them the texture would be incomplete
  // when sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, r.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, r.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, r.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, r.depth);
  // Leaves the default framebuffer bound, so a caller must bind the target itself before drawing.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return r;
}

GLuint TextureStore::texture(const std::string& name) {
  if (auto t = targets_.find(name); t != targets_.end()) return t->second.color;
  // Unknown names share the one "white" entry instead of each uploading a texture.
  std::string key = isProceduralTexture(name) && !name.empty() ? name : "white";
  auto it = procedural_.find(key);
  if (it != procedural_.end()) return it->second;
  GLuint t = uploadTexture(makeProceduralTexture(key, key == "white" ? 4 : 256), true);
  procedural_[key] = t;
  return t;
}

}  // namespace tg
