/*
 * Runs ImGui in a context of its own and draws its output with GL. beginFrame opens a frame,
 * verticalSlider adds controls that return their value at once, and endFrame adds the recorded
 * labels and textures, renders the draw lists and sends them to drawData. redraw sends the last
 * lists again without building a new frame. inFrame_ tells whether a frame is open, and ctx_ is
 * made current before use because ImGui works on one global context. Pointer input has to be set
 * before beginFrame to count in that frame.
 */
#include "engine/render/imgui_layer.h"

#include <imgui.h>

#include <cstdint>
#include <stdexcept>

#include "engine/render/shaders.h"

namespace tg {

namespace {
constexpr float kFontPixels = 40;  // drawn larger or smaller per label

ImU32 packColor(Color c) {
  // Without the clamp, a channel above 1 would spill into its neighbour's bits.
  return IM_COL32(static_cast<int>(clamp01(c.r) * 255), static_cast<int>(clamp01(c.g) * 255),
                  static_cast<int>(clamp01(c.b) * 255), static_cast<int>(clamp01(c.a) * 255));
}
}  // namespace

ImguiLayer::ImguiLayer(const std::filesystem::path& fontFile, TextureStore& textures)
    : textures_(textures), program_(linkProgram("imgui", shaders::kUiVertex, shaders::kUiFragment)) {
  // Put back at the end, so that creating this layer does not switch the context someone else has
  // selected.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ctx_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(ctx_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the GUI is saved between runs
  io.LogFilename = nullptr;
  font_ = io.Fonts->AddFontFromFileTTF(fontFile.string().c_str(), kFontPixels);
  if (!font_) throw std::runtime_error("cannot read the font " + fontFile.string());
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  RgbaImage img;
  img.width = w;
  img.height = h;
  img.pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  fontTex_ = uploadTexture(img, false);
  // ImGui carries texture ids through without reading them; drawData casts them back to GL names.
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(fontTex_)));
  ImGui::GetStyle().WindowPadding = ImVec2(0, 0);
  ImGui::GetStyle().WindowBorderSize = 0;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The index buffer binding is stored in the vertex array, so it has to be made while vao_ is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(ImDrawVert);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  if (previous) ImGui::SetCurrentContext(previous);
}

ImguiLayer::~ImguiLayer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteTextures(1, &fontTex_);
  ImGui::DestroyContext(ctx_);
}

void ImguiLayer::setPointer(float x, float y, bool down) {
  ImGui::SetCurrentContext(ctx_);
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = ImVec2(x, y);
  io.MouseDown[0] = down;
}

void ImguiLayer::beginFrame(int w, int h, float dt) {
  ImGui::SetCurrentContext(ctx_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
  // ImGui requires a positive step, so a stopped clock counts as a sixtieth of a second.
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60;
  // A frame that never reached endFrame is closed undrawn, since NewFrame may not follow another
  // without an end between them.
  if (inFrame_) ImGui::EndFrame();
  ImGui::NewFrame();
  inFrame_ = true;
  sliderCount_ = 0;
}

float ImguiLayer::verticalSlider(const GuiCall& c) {
  if (!inFrame_) return c.value;
  ImGui::SetCurrentContext(ctx_);
  // Ids count from 0 in each frame, so a slider keeps its drag only while sliders are called in
  // the same order from frame to frame.
  std::string id = "##vslider" + std::to_string(sliderCount_++);
  ImGui::SetNextWindowPos(ImVec2(c.rect.x, c.rect.y));
  ImGui::SetNextWindowSize(ImVec2(c.rect.w, c.rect.h));
  ImGui::Begin(id.c_str(), nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoFocusOnAppearing);
  float v = c.value;
  // ImGui puts its minimum at the bottom: the bottom value is the minimum here.
  ImGui::VSliderFloat("##v", ImVec2(c.rect.w, c.rect.h), &v, c.bottomValue, c.topValue, "");
  ImGui::End();
  return v;
}

void ImguiLayer::emit(const GuiCall& c) {
  // The background list lies behind ImGui's windows, so sliders show above labels and textures.
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  if (c.kind == GuiKind::Texture) {
    GLuint t = textures_.texture(c.text);
    // V runs from 1 at the top edge to 0 at the bottom, the reverse of ImGui's default, which
    // flips the picture vertically.
    dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(t)), ImVec2(c.rect.x, c.rect.y),
                 ImVec2(c.rect.x + c.rect.w, c.rect.y + c.rect.h), ImVec2(0, 1), ImVec2(1, 0), packColor(c.color));
  } else if (c.kind == GuiKind::Label) {
    float size = c.fontSize > 0 ? c.fontSize : 14;
    // Measured with the same wrap width as the drawing below, or alignment would be off; 0 means
    // no wrapping. A text 80 wide in a box of 200 moves 60 when centred and 120 when
    // right-aligned.
    ImVec2 extent = font_->CalcTextSizeA(size, 1e9f, c.rect.w > 0 ? c.rect.w : 0, c.text.c_str());
    float x = c.rect.x;
    if (c.alignment == 1) x += (c.rect.w - extent.x) * 0.5f;
    else if (c.alignment == 2) x += c.rect.w - extent.x;
    dl->AddText(font_, size, ImVec2(x, c.rect.y), packColor(c.color), c.text.c_str(), nullptr, c.rect.w > 0 ? c.rect.w : 0);
  }
}

void ImguiLayer::endFrame(const Gui* gui, int w, int h, DrawCounter& counter) {
  ImGui::SetCurrentContext(ctx_);
  // Render needs an open frame, so one is started when beginFrame was not called.
  if (!inFrame_) beginFrame(w, h, 0);
  if (gui)
    for (const GuiCall& c : gui->drawList()) emit(c);
  ImGui::Render();
  inFrame_ = false;
  drawData(w, h, counter);
}

void ImguiLayer::redraw(int w, int h, DrawCounter& counter) {
  ImGui::SetCurrentContext(ctx_);
  // The draw data is null before the first Render and holds until the next NewFrame.
  if (ImGui::GetDrawData()) drawData(w, h, counter);
}

bool ImguiLayer::wantsPointer() const {
  ImGui::SetCurrentContext(ctx_);
  // ImGui works this out in NewFrame, so the answer belongs to the pointer as it was at the last
  // beginFrame.
  return ImGui::GetIO().WantCaptureMouse;
}

void ImguiLayer::drawData(int w, int h, DrawCounter& counter) {
  ImDrawData* d = ImGui::GetDrawData();
  if (!d || d->CmdListsCount == 0) return;
  glUseProgram(program_.id());
  glUniform2f(program_.uniform("uScreen"), static_cast<float>(w), static_cast<float>(h));
  glUniform1i(program_.uniform("uTex"), 0);
  glViewport(0, 0, w, h);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5 +
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);
  for (int n = 0; n < d->CmdListsCount; ++n) {
    const ImDrawList* list = d->CmdLists[n];
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * static_cast<int>(sizeof(ImDrawVert))),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * static_cast<int>(sizeof(ImDrawIdx))),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      ImVec4 r = cmd.ClipRect;
      // glScissor rejects a negative size, and an empty rectangle shows nothing anyway.
      if (r.z <= r.x || r.w <= r.y) continue;
      // ImGui measures from the top and GL from the bottom: with h 720, a clip from y 100 to 300
      // starts at 420 and is 200 high.
      glScissor(static_cast<GLint>(r.x), static_cast<GLint>(static_cast<float>(h) - r.w), static_cast<GLsizei>(r.z - r.x),
                static_cast<GLsizei>(r.w - r.y));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<uintptr_t>(cmd.TextureId)));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
      counter.add(static_cast<long>(cmd.ElemCount / 3));
    }
  }
  // Left on, the last clip rectangle would also cut whatever is drawn or cleared next.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace tg
