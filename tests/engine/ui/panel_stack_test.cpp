// Panels stack in the order they open; a tab lights while its panel is on show.
#include "engine/ui/panel_stack.h"

#include "ui_fixture.h"

namespace tg {
namespace {
using testing_ui::UiScene;

// Panels a and b start parked at x 9990, which counts as closed, while c starts on the canvas. The
// frame run in SetUp lets the stack take in this state, so c does not count as newly opened later.
struct PanelStackTest : UiScene {
  PanelStack* stack = nullptr;
  Object *a = nullptr, *b = nullptr, *c = nullptr;
  void SetUp() override {
    stack = canvas->add<PanelStack>();
    a = widget("a", 9990, 0, 400, 300);
    b = widget("b", 9990, 0, 400, 300);
    c = widget("c", 0, 0, 400, 300);  // open from the start
    frame();
  }
  // Opening and closing are noticed while a frame runs, so a test moves panels first, then calls
  // this, then looks at the order.
  void frame() {
    scene.startPending();
    scene.update();
    scene.lateUpdate();
  }
  // Lists the canvas children from bottom to top, closed panels included; open() lists just those
  // the stack holds to be open.
  std::vector<std::string> order() {
    std::vector<std::string> out;
    for (Object* o : canvas->children()) out.push_back(o->name());
    return out;
  }
  std::vector<std::string> open() {
    std::vector<std::string> out;
    for (Object* o : stack->openChildren()) out.push_back(o->name());
    return out;
  }
};

TEST_F(PanelStackTest, LaterOpenedPanelsGoOnTopAndSameFrameOnesKeepTheirOrder) {
  EXPECT_EQ(order(), (std::vector<std::string>{"a", "b", "c"})) << "what is open at the start stays put";
  b->setLocalPosition({0, 0, 0});
  frame();
  EXPECT_EQ(order(), (std::vector<std::string>{"a", "c", "b"}));
  a->setLocalPosition({0, 0, 0});
  frame();
  EXPECT_EQ(open(), (std::vector<std::string>{"c", "b", "a"})) << "the last one opened is on top";
  // Closed and opened again it comes back on top; two opened in one frame keep their order.
  b->setLocalPosition({9990, 0, 0});
  c->setLocalPosition({9990, 0, 0});
  frame();
  c->setLocalPosition({0, 0, 0});
  b->setLocalPosition({0, 0, 0});
  frame();
  EXPECT_EQ(open(), (std::vector<std::string>{"a", "c", "b"})) << "c stood below b before";
  // The order is a, c, b here. Closing a leaves it at the bottom, and the next frame changes
  // nothing either.
  a->setLocalPosition({9990, 0, 0});
  frame();
  EXPECT_EQ(order(), (std::vector<std::string>{"a", "c", "b"})) << "closing moves nothing";
  frame();
  EXPECT_EQ(order(), (std::vector<std::string>{"a", "c", "b"})) << "an open panel left alone stays";
  // The position written is the one c already has. The write itself counts as showing the panel
  // again and lifts c above b, so code that sets a panel's position every frame would keep raising
  // it.
  c->setLocalPosition({0, 0, 0});
  frame();
  EXPECT_EQ(order(), (std::vector<std::string>{"a", "b", "c"})) << "shown again while open: on top again";
}

TEST_F(PanelStackTest, TabLightsWhileItsPanelIsOnShow) {
  Button* tab = button("tab", -500, 300, 100, 40);
  auto* light = tab->object().add<TabLight>();
  light->panel = refTo(a);
  frame();
  Image* face = tab->object().get<Image>();
  EXPECT_EQ(face->color, light->unlit);
  a->setLocalPosition({0, 0, 0});
  frame();
  EXPECT_EQ(face->color, light->lit);
  // The panel is still at the centre, so being on show needs an active object as well as a
  // position on the canvas.
  a->setActive(false);
  frame();
  EXPECT_EQ(face->color, light->unlit);
}

}  // namespace
}  // namespace tg
