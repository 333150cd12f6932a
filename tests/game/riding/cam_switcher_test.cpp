// The chase camera: its two views and the saved choice, following the bike, and the zoom.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/render_components.h"
#include "game/bicycle/control_hub.h"
#include "game/riding/cam_switcher.h"
#include "riding_fixture.h"

namespace tg {
namespace {

// Gives the shared bike's Head a headmodel child by replacing the exact text of the Head object.
// If that text is not found, find returns npos and replace throws std::out_of_range, so even a
// change of spacing in kTestBike stops these fixtures from being built.
std::string bikeWithHeadModel() {
  std::string b = testing::kTestBike;
  const std::string head = R"({"name": "Head"})";
  b.replace(b.find(head), head.size(), R"({"name": "Head", "children": [{"name": "headmodel"}]})");
  return b;
}

// The text starts with a comma because it continues a list of scene objects. The camera is
// disabled here so that the start-up test can see it being switched on.
const char* kChase = R"(,
  {"name": "gameScenario", "components": [{"type": "controlHub"}]},
  {"name": "ChaseCam", "position": [0, 3, -10], "components": [{"type": "Camera", "enabled": false}]},
  {"name": "camswitcher", "components": [{"type": "camSwitcher", "backCamera": "ChaseCam"}]})";

// The scene text is a parameter so that a derived fixture can swap the objects. Template and scene
// are written in the constructor, before begin() loads them.
struct ChaseCameraTest : ::testing::Test, testing::RidingFixture {
  explicit ChaseCameraTest(const char* extra = kChase) {
    content.templ("freestylemopot/mopo1duke125", bikeWithHeadModel());
    content.scene("1", testing::ridingScene(extra));
  }
  // The seed runs after the default world number is set, so it can override it. The single frame
  // of zero length lets the components start without using up time, so the delays in the tests
  // count from here.
  void begin(const std::function<void(SaveStore&)>& seed = {}) {
    auto store = SaveStore::inMemory();
    store->setInt("maa", 999);
    if (seed) seed(*store);
    game = std::make_unique<GameRuntime>(content.dir(), std::move(store), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({1, {}});
    game->frames(1, 0.0);
  }
  camSwitcher& cs() { return *find("camswitcher")->get<camSwitcher>(); }
  Camera& cam() { return *find("ChaseCam")->get<Camera>(); }
  controlHub& hub() { return *find("gameScenario")->get<controlHub>(); }
  // The model is looked up while hidden too, so this relies on find returning inactive objects.
  bool headShown() { return find("headmodel")->activeSelf(); }
};

TEST_F(ChaseCameraTest, StartsInChaseViewAtItsOwnDistanceAndTogglesBothWays) {
  begin();
  EXPECT_TRUE(cam().enabled()) << "made the current camera at start";
  game->seconds(0.2);
  ASSERT_EQ(cs().ready, 1);
  EXPECT_EQ(cs().cameraTarget.get(), scene().find("mopo"));
  EXPECT_EQ(cs().cameramode, 0);
  EXPECT_EQ(cs().dist, 3.0f) << "the first view keeps the initial distance";
  EXPECT_FALSE(game->store().hasKey("cameramodee"));

  cs().changecameraa();
  EXPECT_EQ(cs().cameramode, 1);
  EXPECT_EQ(cs().dist, 0.1f);
  EXPECT_EQ(cs().height, 0.1f);
  EXPECT_EQ(game->store().getInt("cameramodee"), 1);
  EXPECT_FALSE(headShown()) << "the rider's own head would block the helmet view";

  // A round trip does not bring back the starting distance of 3: the toggle sets 4 with height 1.
  cs().changecameraa();
  EXPECT_EQ(cs().cameramode, 0);
  EXPECT_EQ(cs().dist, 4.0f);
  EXPECT_EQ(cs().height, 1.0f);
  EXPECT_EQ(game->store().getInt("cameramodee"), 0);
  EXPECT_TRUE(headShown());
}

TEST_F(ChaseCameraTest, RemembersTheHelmetView) {
  begin([](SaveStore& s) { s.setInt("cameramodee", 1); });
  EXPECT_EQ(cs().cameramode, 1);
  EXPECT_EQ(cs().dist, 0.1f);
  // Two waits of 0.2 s bracket the 0.3 s delay: the head is still shown at 0.2 s and hidden by 0.4
  // s.
  game->seconds(0.2);
  EXPECT_TRUE(headShown()) << "hidden only after 0.3 s";
  game->seconds(0.2);
  EXPECT_FALSE(headShown());
  game->seconds(0.5);
  Vec3 head = find("Head")->position(), c = find("ChaseCam")->position();
  EXPECT_LT(std::hypot(head.x - c.x, head.z - c.z), 0.2f) << "rides at the head";
  // Pitch is height x 10 here as well: the helmet view's height of 0.1 gives 1 degree.
  EXPECT_NEAR(find("ChaseCam")->eulerAngles().x, 1.0f, 0.05f);
}

TEST_F(ChaseCameraTest, FollowsFromBehindAtTheBikesHeading) {
  begin();
  // Four seconds give the camera time to settle from its scene position (0, 3, -10) before
  // distances are compared closely.
  game->seconds(4);
  Object& camObj = *find("ChaseCam");
  Object& bike = *scene().find("mopo");
  Vec3 back = bike.position() - camObj.position();
  EXPECT_NEAR(std::hypot(back.x, back.z), 3.0f, 0.05f);
  EXPECT_NEAR(camObj.position().y, bike.position().y + 1.0f, 0.05f);
  // Adding 180 before the wrap and taking it off afterwards keeps headings on either side of zero
  // close: a difference of 359 becomes 539, wraps to 179 and ends as -1.
  EXPECT_NEAR(wrapDegrees(camObj.eulerAngles().y - bike.eulerAngles().y + 180) - 180, 0.0f, 0.5f);
  EXPECT_NEAR(camObj.eulerAngles().x, 10.0f, 0.05f) << "pitched down by height x 10";
  Vec3 flat = Vec3{back.x, 0, back.z}.normalized();
  EXPECT_GT(dot(flat, bike.forward()), 0.99f) << "behind the bike, not beside it";
}

TEST_F(ChaseCameraTest, ZoomFollowsTheHubAndDriftsBackToSixty) {
  begin();
  game->seconds(0.2);
  EXPECT_EQ(cam().fieldOfView, 60.0f);
  hub().Vertical = 1;
  game->seconds(0.5);
  EXPECT_NEAR(cam().fieldOfView, 65.0f, 0.5f) << "+20/s from the input, -10/s back";
  game->seconds(5);
  EXPECT_LE(cam().fieldOfView, 85.0f) << "held: clamped wide, less the drift back";
  EXPECT_GT(cam().fieldOfView, 84.5f);
  hub().Vertical = 0;
  // At 10 per second, 2.4 s take the view from about 85 to about 61. The next 0.2 s would
  // overshoot to 59 if the drift did not stop at 60.
  game->seconds(2.4);
  EXPECT_GT(cam().fieldOfView, 60.0f);
  game->seconds(0.2);
  EXPECT_EQ(cam().fieldOfView, 60.0f) << "released: back at 60 and stays there";
  // Below 60 the drift works upwards, so the net change is -20 + 10 = -10 per second and the lower
  // limit of 50 is reached after about one second.
  hub().Vertical = -1;
  game->seconds(5);
  EXPECT_GE(cam().fieldOfView, 50.0f);
  EXPECT_LT(cam().fieldOfView, 50.5f);
}

TEST(LerpAngle, TakesTheShortWayRound) {
  struct Case {
    float from, to, t, expected;
  };
  // From 350 to 10 the short way is +20, so half of it gives 360: the result is not wrapped back
  // to 0. A turn of exactly 180 goes upwards, 90 + 45 = 135. A t of 2 is clamped to 1 and stops at
  // 30.
  for (Case c : {Case{0, 90, 0.5f, 45}, Case{350, 10, 0.5f, 360}, Case{10, 350, 0.5f, 0}, Case{90, 270, 0.25f, 135},
                 Case{20, 30, 2, 30}}) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    EXPECT_NEAR(lerpAngle(c.from, c.to, c.t), c.expected, 1e-3f);
  }
}

const char* kNoHub = R"(,
  {"name": "ChaseCam", "components": [{"type": "Camera", "fieldOfView": 70}]},
  {"name": "camswitcher", "components": [{"type": "camSwitcher", "backCamera": "ChaseCam"}]})";

struct ChaseCameraWithoutHub : ChaseCameraTest {
  ChaseCameraWithoutHub() : ChaseCameraTest(kNoHub) {}
};

TEST_F(ChaseCameraWithoutHub, ReadsNoZoomInput) {
  begin();
  EXPECT_EQ(cs().outsideControls.get(), nullptr);
  // With no hub the drift back to 60 still runs. The camera starts at 70, so at 10 per second it
  // needs about one second, well within the 1.4 s waited in total.
  game->seconds(0.2);
  EXPECT_LT(cam().fieldOfView, 70.0f);
  game->seconds(1.2);
  EXPECT_EQ(cam().fieldOfView, 60.0f);
}

}  // namespace
}  // namespace tg
