#pragma once
// The immediate GUI in a window, on Dear ImGui: recorded labels and textures are drawn in
// depth order after the canvas, vertical sliders are live ImGui widgets. Drawn with the
// same GL subset as everything else.
#include <filesystem>

#include "engine/render/gl_util.h"
#include "engine/render/texture_store.h"
#include "engine/ui/gui.h"

struct ImGuiContext;
struct ImFont;

namespace tg {

class ImguiLayer : public GuiBackend {
 public:
  ImguiLayer(const std::filesystem::path& fontFile, TextureStore& textures);
  ~ImguiLayer() override;
  ImguiLayer(const ImguiLayer&) = delete;
  ImguiLayer& operator=(const ImguiLayer&) = delete;

  void setPointer(float x, float y, bool down);
  // Starts the frame the game's onGui calls go into.
  void beginFrame(int w, int h, float dt);
  float verticalSlider(const GuiCall& call) override;
  // Draws the frame's record (null: nothing recorded) and finishes the ImGui frame.
  void endFrame(const Gui* gui, int w, int h, DrawCounter& counter);
  // Draws the last finished frame again (for screenshots).
  void redraw(int w, int h, DrawCounter& counter);
  // True while the pointer is over one of the GUI's sliders.
  bool wantsPointer() const;

 private:
  void emit(const GuiCall& c);
  void drawData(int w, int h, DrawCounter& counter);

  ImGuiContext* ctx_ = nullptr;
  ImFont* font_ = nullptr;
  TextureStore& textures_;
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, fontTex_ = 0;
  bool inFrame_ = false;
  int sliderCount_ = 0;
};

}  // namespace tg
