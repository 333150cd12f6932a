#include "ui_fixture.h"

namespace tg {
namespace {
using testing_ui::UiScene;

using CanvasLayout = UiScene;

void expectBox(const std::optional<UiBox>& b, UiBox want) {
  ASSERT_TRUE(b.has_value());
  EXPECT_NEAR(b->x, want.x, 1e-3f);
  EXPECT_NEAR(b->y, want.y, 1e-3f);
  EXPECT_NEAR(b->w, want.w, 1e-3f);
  EXPECT_NEAR(b->h, want.h, 1e-3f);
}

TEST_F(CanvasLayout, PlacesWidgetsFromTheirParentsAnchorPoint) {
  Object* panel = widget("panel", 100, 50, 400, 200);
  Object* child = widget("child", -100, 0, 50, 20, panel);
  expectBox(uiBoxOf(*panel), {640 + 100 - 200, 360 + 50 - 100, 400, 200});
  expectBox(uiBoxOf(*child), {740 - 100 - 25, 410 - 10, 50, 20});
  // Corner anchors and pivots: a bar along the top edge, stretched across the canvas.
  Object* bar = widget("bar", 0, 0, -20, 40);
  auto* r = bar->get<UiRect>();
  r->anchorMin = {0, 1};
  r->anchorMax = {1, 1};
  r->pivot = {0.5f, 1};
  expectBox(uiBoxOf(*bar), {10, 680, 1260, 40});
  // Scale grows the box about its pivot and carries on to the children's offsets.
  panel->setLocalScale({2, 2, 1});
  expectBox(uiBoxOf(*panel), {740 - 400, 410 - 200, 800, 400});
  expectBox(uiBoxOf(*child), {740 - 200 - 50, 410 - 20, 100, 40});
}

TEST_F(CanvasLayout, ScalesTheReferenceResolutionToTheScreen) {
  Canvas* c = canvas->get<Canvas>();
  c->setScreenSize(2560, 1440);
  EXPECT_FLOAT_EQ(c->scaleFactor(), 2);
  expectBox(c->box(), {0, 0, 1280, 720});
  // A wider screen keeps the canvas at the reference height and width in between.
  c->setScreenSize(2560, 720);
  EXPECT_NEAR(c->scaleFactor(), std::sqrt(2.0f), 1e-4f);
  Object* w = widget("w", 0, 0, 100, 100);
  auto px = screenRectOf(*w);
  ASSERT_TRUE(px);
  EXPECT_NEAR(px->x + px->w / 2, 1280, 1e-2f) << "centred on the screen";
  EXPECT_NEAR(px->y + px->h / 2, 360, 1e-2f);
  EXPECT_NEAR(px->w, 100 * std::sqrt(2.0f), 1e-2f);
}

TEST_F(CanvasLayout, ExpandKeepsTheWholeReferenceOnScreen) {
  Canvas* c = canvas->get<Canvas>();
  c->screenMatch = Canvas::Expand;
  Object* corner = widget("corner", -640 + 50, -360 + 50, 100, 100);  // the reference's bottom left
  struct Case {
    float w, h, scale, canvasW, canvasH;
  } cases[] = {{1280, 720, 1, 1280, 720},        {2560, 1440, 2, 1280, 720},      {2400, 1080, 1.5f, 1600, 720},
               {1024, 768, 0.8f, 1280, 960},     {800, 900, 0.625f, 1280, 1440},  {640, 360, 0.5f, 1280, 720}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h);
    c->setScreenSize(k.w, k.h);
    EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-5f);
    expectBox(c->box(), {0, 0, k.canvasW, k.canvasH});
    auto px = screenRectOf(*corner);
    ASSERT_TRUE(px);
    EXPECT_GE(px->x, -1e-3f);
    EXPECT_LE(px->top(), k.h + 1e-3f) << "inside the screen";
  }
}

TEST_F(CanvasLayout, APortraitWindowLetterboxesTheGameAtSixteenByNine) {
  expectBox(gameArea(1280, 720), {0, 0, 1280, 720});
  expectBox(gameArea(1024, 768), {0, 0, 1024, 768});
  expectBox(gameArea(800, 800), {0, 0, 800, 800});
  EXPECT_FALSE(isLetterboxed(2400, 1080));
  EXPECT_TRUE(isLetterboxed(1080, 2400));
  expectBox(gameArea(1080, 2400), {0, 896, 1080, 608});
  expectBox(gameArea(800, 900), {0, 225, 800, 450});
}

TEST_F(CanvasLayout, KnowsWhatIsOnScreen) {
  Object* panel = widget("panel", 0, 0, 400, 200);
  Object* inside = widget("inside", 0, 0, 50, 50, panel);
  EXPECT_TRUE(isOnScreen(*panel));
  EXPECT_TRUE(isOnScreen(*inside));
  panel->setLocalPosition({9990, 150, 0});
  EXPECT_FALSE(isOnScreen(*panel));
  EXPECT_FALSE(isOnScreen(*inside));
  panel->setLocalPosition({0, 0, 0});
  panel->setActive(false);
  EXPECT_FALSE(isOnScreen(*inside));
  Object* loose = scene.create("outside any canvas");
  EXPECT_FALSE(uiBoxOf(*loose).has_value());
  EXPECT_FALSE(isOnScreen(*loose));
}

TEST_F(CanvasLayout, DrawsCanvasesBySortOrderAndChildrenAfterParents) {
  Object* a = widget("a", 0, 0, 10, 10);
  Object* b = widget("b", 0, 0, 10, 10, a);
  Object* top = scene.create("Overlay");
  top->add<Canvas>()->sortOrder = 5;
  Object* under = scene.create("Under");
  under->add<Canvas>()->sortOrder = -1;
  std::vector<Canvas*> order = canvasesInOrder(scene);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(&order[0]->object(), under);
  EXPECT_EQ(&order[2]->object(), top);
  std::vector<Object*> objs = drawOrder(*canvas->get<Canvas>());
  EXPECT_EQ(objs, (std::vector<Object*>{canvas, a, b}));
}

}  // namespace
}  // namespace tg
