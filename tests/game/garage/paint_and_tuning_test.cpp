// Paint helpers on bare objects (special paint layouts, swatch prices) and the tuning sliders.
#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/geometry/mesh_shape.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/render_components.h"
#include "engine/ui/widgets.h"
#include "game/garage/paint.h"
#include "game/garage/tuning.h"

namespace tg {
namespace {

// Needs no content or runtime, only a context and an empty scene built on it, so the context must
// be declared first. S and M are separate materials with equal content, and the tests tell them
// apart by pointer.
struct BareScene : ::testing::Test {
  Context ctx;
  Scene scene{ctx, SceneId{-1, "bare"}};
  MaterialRef S = std::make_shared<Material>(), M = std::make_shared<Material>();

  // The shape decides how many submeshes the painter finds, and the tag decides whether the piece
  // belongs to the part being painted.
  Object* piece(Object* parent, const char* shape, const char* tag) {
    Object* o = scene.create(std::string(shape), parent);
    o->add<MeshShape>()->shape = shape;
    o->add<MeshRenderer>();
    o->setTag(tag);
    return o;
  }
};

// A layout names one material per submesh. When the special's place lies beyond the piece's last
// submesh, or the piece has too few for the layout, the expected result is S alone rather than a
// cut-off list without the special.
TEST_F(BareScene, SpecialPaintLayoutsFallBackToTheSpecialAloneOnPiecesWithFewerSubmeshes) {
  struct Case {
    int part, bike;
    const char* shape;
    std::vector<MaterialRef> expected;
  } cases[] = {
      {paint::Chassis, 5, "box", {S}},                 // (M, M, S, M) on a one-submesh box
      {paint::Chassis, 2, "box", {S}},                 // S alone by the table
      {paint::FrontRim, 5, "cylinder", {M, S, M, M}},  // side black, caps special
      {paint::FrontRim, 0, "cylinder", {S}},           // (M, M, M, S): no fourth submesh
      {paint::FrontRim, 2, "cylinder", {S}},
      {paint::Seat, 9, "box", {S}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "part " << c.part << " bike " << c.bike);
    // Each case gets its own root, and putSpecial is given that root, so pieces left from earlier
    // cases do not affect the result.
    Object* root = scene.create("bike");
    Object* p = piece(root, c.shape, paint::info(c.part).tag);
    Object* hidden = piece(root, c.shape, paint::info(c.part).tag);
    hidden->setActive(false);
    Object* other = piece(root, c.shape, "untagged");
    paint::putSpecial(*root, c.bike, c.part, S, M);
    EXPECT_EQ(p->get<MeshRenderer>()->materials, c.expected);
    EXPECT_EQ(hidden->get<MeshRenderer>()->materials, c.expected) << "hidden part choices are painted too";
    EXPECT_TRUE(other->get<MeshRenderer>()->materials.empty());
  }
}

// Colours 12 and 13 have no price of their own and hand back the current value: 777 stays 777 and
// 5 stays 5. The other rows pass 0 as current, so their result must come from the table.
TEST(SwatchPrice, FollowsTheClassTableAndTwelveKeepsTheSlot) {
  struct Case {
    int bike, colour, current, price;
  } cases[] = {{0, 1, 0, 5000},    {5, 6, 0, 5000},    {6, 6, 0, 10000},  {7, 9, 0, 40000},
               {7, 3, 0, 10000},   {9, 7, 0, 20000},   {10, 10, 0, 80000}, {12, 11, 0, 100000},
               {3, 8, 0, 15000},   {5, 12, 777, 777},  {11, 13, 5, 5}};
  for (const Case& c : cases)
    EXPECT_EQ(paint::swatchPrice(c.bike, c.colour, c.current), c.price) << c.bike << " / " << c.colour;
}

TEST_F(BareScene, DebugSliderGivesTheFrontCurveWithOneNewValueToBothTyres) {
  auto* front = scene.create("WheelFrontWheelCollider")->add<WheelCollider>();
  auto* back = scene.create("WheelBackWheelCollider")->add<WheelCollider>();
  // The two tyres start with different slips, so finding 0.3 on the rear later proves that the
  // front's whole curve was copied and not just the new value.
  front->sidewaysFriction.extremumSlip = 0.3f;
  back->sidewaysFriction.extremumSlip = 0.9f;
  Object* o = scene.create("asymptoteslider");
  auto* slider = o->add<Slider>();
  slider->maxValue = 5;
  slider->setValueWithoutNotify(2.5f);
  auto* dbg = o->add<debugslider>();
  // The handlers are called directly, so the test does not depend on how a slider reports a
  // change.
  dbg->saadanyt3();
  EXPECT_FLOAT_EQ(front->sidewaysFriction.asymptoteValue, 2.5f);
  EXPECT_FLOAT_EQ(back->sidewaysFriction.asymptoteValue, 2.5f);
  EXPECT_FLOAT_EQ(back->sidewaysFriction.extremumSlip, 0.3f) << "the rear takes the front's other values";
  dbg->saadanyt4();
  EXPECT_FLOAT_EQ(front->sidewaysFriction.stiffness, 2.5f);
}

TEST_F(BareScene, TurntableTurnsOneDegreePerPhysicsStep) {
  Object* o = scene.create("turntable");
  auto* spin = o->add<testirotatee>();
  // The step is called by hand, without an engine loop: 50 calls give 50 degrees. The tolerance
  // allows for rounding that builds up over the additions.
  for (int i = 0; i < 50; ++i) spin->fixedUpdate();
  EXPECT_NEAR(o->localEulerAngles().y, 50.0f, 1e-3f);
}

}  // namespace
}  // namespace tg
