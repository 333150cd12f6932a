/*
 * Keeps the most recently opened panel last among its siblings, and colours tab images by whether
 * their panel is on screen. Each late update compares the children now on screen with the previous
 * record, renews the record, then moves the newly opened ones.
 */
#include "engine/ui/panel_stack.h"

#include <algorithm>

#include "engine/content/registry.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"

namespace tg {

std::vector<Object*> PanelStack::openChildren() const {
  std::vector<Object*> out;
  for (Object* child : object().children())
    if (isOnScreen(*child)) out.push_back(child);
  return out;
}

bool PanelStack::openedSince(const Object& child) const {
  auto it = std::find_if(open_.begin(), open_.end(), [&](const Seen& s) { return s.child.get() == &child; });
  return it == open_.end() || it->pose != child.poseVersion();
}

void PanelStack::remember(const std::vector<Object*>& open) {
  open_.clear();
  for (Object* child : open) open_.push_back({refTo(child), child->poseVersion()});
}

// What is open when the menu starts counts as opened before anything else.
void PanelStack::start() { remember(openChildren()); }

void PanelStack::lateUpdate() {
  const std::vector<Object*> now = openChildren();
  std::vector<Object*> opened;
  for (Object* child : now)
    if (openedSince(*child)) opened.push_back(child);
  remember(now);
  // Moving them to the end one by one in sibling order keeps their relative order: with A, B, C
  // and both A and B just opened, the result is C, A, B.
  for (Object* child : opened) child->setSiblingIndex(object().childCount());
}

void TabLight::lateUpdate() {
  auto* image = object().get<Image>();
  if (!image) return;
  const Object* p = panel.get();
  // A missing panel counts as closed.
  image->color = p && isOnScreen(*p) ? lit : unlit;
}

void TabLight::reflect(TypeBuilder<TabLight>& t) {
  t.field("panel", &TabLight::panel).field("lit", &TabLight::lit).field("unlit", &TabLight::unlit);
}

}  // namespace tg
