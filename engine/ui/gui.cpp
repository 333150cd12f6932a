/*
 * Records immediate-mode GUI calls frame by frame. Drawing calls append to one list through a
 * shared recorder, and both recording and reading first drop the list if the frame number has
 * changed. References and pointers into the list therefore hold only until the next recorded call
 * or the next frame.
 */
#include "engine/ui/gui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"

namespace tg {

Gui& Gui::of(Scene& scene) {
  if (Gui* g = scene.system<Gui>()) return *g;
  scene.addSystem(std::make_unique<Gui>(scene));
  return *scene.system<Gui>();
}

void Gui::refreshFrame() const {
  // A new frame starts a new record; nothing needs to clear it by hand.
  long now = scene_.ctx().time.frameCount;
  if (now != frame_) {
    calls_.clear();
    frame_ = now;
  }
}

GuiCall& Gui::record(GuiKind kind, GuiRect r) {
  refreshFrame();
  GuiCall c;
  c.kind = kind;
  c.rect = r;
  c.depth = depth_;
  c.order = static_cast<int>(calls_.size());
  calls_.push_back(std::move(c));
  return calls_.back();
}

void Gui::label(GuiRect r, std::string text, float fontSize, Color color, int alignment) {
  GuiCall& c = record(GuiKind::Label, r);
  c.text = std::move(text);
  c.fontSize = fontSize;
  c.color = color;
  c.alignment = alignment;
}

float Gui::verticalSlider(GuiRect r, float value, float topValue, float bottomValue) {
  GuiCall& c = record(GuiKind::VerticalSlider, r);
  // Either end may be the larger one, so the range is sorted before clamping.
  float lo = std::fmin(topValue, bottomValue), hi = std::fmax(topValue, bottomValue);
  c.value = clampf(value, lo, hi);
  c.topValue = topValue;
  c.bottomValue = bottomValue;
  // The backend sees an already clamped value, and its answer is clamped again because it may lie
  // outside the range. With ends 10 and 0, a value of 12 is recorded as 10.
  if (backend_) c.value = clampf(backend_->verticalSlider(c), lo, hi);
  return c.value;
}

void Gui::drawTexture(GuiRect r, std::string texture, Color tint) {
  GuiCall& c = record(GuiKind::Texture, r);
  c.text = std::move(texture);
  c.color = tint;
}

void Gui::fpsText(GuiRect r, float fontSize, Color color) {
  float dt = scene_.ctx().time.unscaledDeltaTime;
  // The first sample is taken whole, later ones move the average a tenth of the way: 0.020
  // followed by a frame of 0.030 gives 0.021, shown as 48. Each call advances the average, so two
  // calls in a frame smooth less.
  smoothedDt_ = smoothedDt_ <= 0 ? dt : smoothedDt_ + (dt - smoothedDt_) * 0.1f;
  int fps = smoothedDt_ > 0 ? static_cast<int>(std::lround(1.0f / smoothedDt_)) : 0;
  label(r, "FPS: " + std::to_string(fps), fontSize, color);
}

const std::vector<GuiCall>& Gui::calls() const {
  refreshFrame();
  return calls_;
}

std::vector<GuiCall> Gui::drawList() const {
  std::vector<GuiCall> out = calls();
  // The sort must be stable to keep call order within a depth: calls with depths 0, 5, 0 come out
  // as second, first, third.
  std::stable_sort(out.begin(), out.end(), [](const GuiCall& a, const GuiCall& b) { return a.depth > b.depth; });
  return out;
}

const GuiCall* Gui::findLabel(const std::string& contains) const {
  for (const GuiCall& c : calls())
    if (c.kind == GuiKind::Label && c.text.find(contains) != std::string::npos) return &c;
  return nullptr;
}

}  // namespace tg
