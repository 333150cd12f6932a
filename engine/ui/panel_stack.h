#pragma once
// Menu panels under one parent are moved on and off screen, never made or removed. PanelStack
// keeps them stacked in the order they were opened: a child that comes on screen, or that is
// shown again while open, is drawn (and touched) above the others. Children that open in the
// same frame keep their order.
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/core/ref.h"

namespace tg {

class PanelStack : public Component {
 public:
  void start() override;
  void lateUpdate() override;
  // The children on screen now, lowest first: the last one is the panel opened last.
  std::vector<Object*> openChildren() const;
  static void reflect(TypeBuilder<PanelStack>&) {}

 private:
  struct Seen {
    Ref<Object> child;
    unsigned long pose = 0;  // its pose version then: a move since shows it again
  };
  bool openedSince(const Object& child) const;
  void remember(const std::vector<Object*>& open);
  std::vector<Seen> open_;
};

// Lights a tab button (the Image on its object) while the panel it opens is on screen.
class TabLight : public Component {
 public:
  Ref<Object> panel;
  Color lit{1.0f, 0.72f, 0.15f, 1};
  Color unlit{0.25f, 0.3f, 0.4f, 1};
  void lateUpdate() override;
  static void reflect(TypeBuilder<TabLight>& t);
};

}  // namespace tg
