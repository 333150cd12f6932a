// The garage start: the preview copy, the first-run block and the first-start graphics default.
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/core/format.h"
#include "garage_fixture.h"
#include "game/courses/spinners.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"

namespace tg {
namespace {

// The test framework builds a new object for each test, so every test has its own content and
// begins without a running game.
struct GarageStartTest : ::testing::Test, testing::GarageFixture {};

TEST_F(GarageStartTest, FirstStartWritesTheDefaultsOnce) {
  start();
  SaveStore& st = store();
  EXPECT_FLOAT_EQ(st.getFloat("0chassiscolor3"), 0.3683f);
  EXPECT_FLOAT_EQ(st.getFloat("0chassiscolor1"), 1.0f);
  EXPECT_FLOAT_EQ(st.getFloat("0bodycolor2"), 0.1f);
  EXPECT_FLOAT_EQ(st.getFloat("5chassiscolor3"), 0.1f);
  // Bike 19 has defaults and bike 20 has none, which pins the upper end of the range. Bike 0 marks
  // the lower end, with paint values but no nitro amount.
  EXPECT_FLOAT_EQ(st.getFloat("19airamount"), 1.0f);
  EXPECT_EQ(st.getInt("7turbopaid"), 1);
  EXPECT_FALSE(st.hasKey("0nitroamount")) << "bike 0 gets paint only";
  EXPECT_FALSE(st.hasKey("20chassiscolor1"));
  EXPECT_FALSE(st.hasKey("mopo7turbo")) << "upgrade levels are other keys";
  for (const char* t : {"besttime4", "besttime4manual", "besttime8", "besttime1"}) EXPECT_FLOAT_EQ(st.getFloat(t), 666.0f);
  EXPECT_FLOAT_EQ(st.getFloat("reaction"), 1.0f);
  EXPECT_EQ(st.getInt("coinskerroin"), 1);
  EXPECT_EQ(st.getInt("expkerroin"), 1);
  EXPECT_TRUE(st.hasKey("helmet"));
  std::string name = st.getString("myname");
  // rfind with position 0 matches only at the start of the string. This is an ASSERT because the
  // next step cuts off exactly the ten letters of the prefix: "Rollbarion123" leaves "123", while
  // another name could make substr or stoi throw.
  ASSERT_EQ(name.rfind("Rollbarion", 0), 0u) << name;
  int number = std::stoi(name.substr(10));
  EXPECT_GE(number, 0);
  EXPECT_LE(number, 99998);
  EXPECT_EQ(text("nametext"), name);
  EXPECT_EQ(st.getInt("newplayergarages"), 1);
  EXPECT_EQ(st.getInt("shadow"), 1);

  // A later start with a changed colour and name keeps both: the block runs once.
  st.setFloat("0chassiscolor3", 0.5f);
  st.setString("myname", "Ann");
  st.setInt("shadow", 0);
  // All three values differ from the defaults, so a second run of either default block would show
  // up as 0.3683, a generated name or shadow 1.
  restart();
  EXPECT_FLOAT_EQ(st.getFloat("0chassiscolor3"), 0.5f);
  EXPECT_EQ(st.getString("myname"), "Ann");
  EXPECT_EQ(st.getInt("shadow"), 0) << "the graphics default is for the first start only";
}

TEST_F(GarageStartTest, TheBlockIsAllOrNothing) {
  // This one key is enough to hold back the whole block, even though every other default is
  // missing. Values are not filled in one by one.
  start([](SaveStore& st) { st.setInt("varit", 1); });
  EXPECT_FALSE(store().hasKey("myname"));
  EXPECT_FALSE(store().hasKey("0chassiscolor1"));
  EXPECT_FALSE(store().hasKey("1nitroamount"));
  EXPECT_FALSE(store().hasKey("besttime1"));
}

TEST_F(GarageStartTest, MutedInstallStartsSilent) {
  start([](SaveStore& st) { st.setInt("ismuted", 1); });
  EXPECT_FLOAT_EQ(game->audio().listenerVolume(), 0.0f);
  EXPECT_EQ(text("soundlabel"), "Mute: On");
}

TEST_F(GarageStartTest, PreviewIsAStrippedTurningCopyOfTheStoredBike) {
  start([](SaveStore& st) {
    st.setInt("mopo", 2);
    st.setInt("coins", 1234567);
  });
  Object* copy = find("mopo33");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->tag(), "rendermopo");
  EXPECT_EQ(copy->get<rendertiedot>()->mopo, 2);
  EXPECT_EQ(copy->position(), (Vec3{1, 2, 3}));
  float yaw = copy->localEulerAngles().y;
  // The copy starts at 270 degrees and has already turned once, in the frame that start() runs.
  // The later check measures ten further frames from this reading.
  EXPECT_NEAR(yaw, 270.0f + pyorii::kDegreesPerFrame, 0.01f);
  game->frames(10);
  EXPECT_NEAR(copy->localEulerAngles().y, yaw + 10 * pyorii::kDegreesPerFrame, 0.01f) << "turns every frame";
  EXPECT_EQ(text("globalname"), "Motard");

  // The balance arrives one second after the start, with grouped digits.
  EXPECT_EQ(text("coins"), "");
  // The extra 0.05 seconds puts the check clearly past the one-second delay instead of right on
  // it.
  game->seconds(1.05);
  EXPECT_EQ(text("coins"), "1 234 567");

  // Rebuilding replaces the copy; disable removes it.
  auto& preview = on<rendercamera>("renderplace");
  preview.activate();
  // A frame passes before the count, so the old copy need not disappear within the call itself.
  game->frames(1);
  EXPECT_EQ(scene().findAllWithTag("rendermopo").size(), 1u);
  preview.disable();
  game->frames(1);
  EXPECT_EQ(find("mopo33"), nullptr);
}

TEST_F(GarageStartTest, BikeWithoutTemplateBuildsNoPreview) {
  // The scene lists bikes 0 to 5, so 40 has neither a list entry nor a template. The start must
  // get through this without a copy.
  start([](SaveStore& st) { st.setInt("mopo", 40); });
  EXPECT_EQ(find("mopo33"), nullptr);
}

TEST_F(GarageStartTest, ArrowsBrowseByWritingTheBikeAndReloading) {
  // Bike 5 is the last of six, so one step forward wraps to 0 and one step back from there wraps
  // to 5 again.
  start([](SaveStore& st) { st.setInt("mopo", 5); });
  on<rendercamera>("renderplace").nextbike();
  // The arrow reloads the scene, so the copy has to be looked up again afterwards. A pointer kept
  // from before would belong to the old scene.
  game->frames(2);
  EXPECT_EQ(store().getInt("mopo"), 0) << "past the last bike comes the first";
  EXPECT_EQ(find("mopo33")->get<rendertiedot>()->mopo, 0);
  on<rendercamera>("renderplace").previousbike();
  game->frames(2);
  EXPECT_EQ(store().getInt("mopo"), 5);
  EXPECT_EQ(text("globalname"), "Fighter");
}

TEST_F(GarageStartTest, DeleteAllClearsTheStore) {
  start([](SaveStore& st) { st.setInt("coins", 10); });
  on<rendercamera>("renderplace").deletee();
  EXPECT_FALSE(store().hasKey("coins"));
  // Since varit is the key that holds back the first-run defaults, clearing it along with the
  // coins matters for the next start.
  EXPECT_FALSE(store().hasKey("varit"));
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

// The second coin display and the mirrored preview image.
struct GarageExtrasTest : ::testing::Test {
  // Uses its own tiny scene instead of the garage fixture and starts it in the constructor, so
  // each test begins with the first frame already run.
  testing::TempContent content;
  std::unique_ptr<GameRuntime> game;

  GarageExtrasTest() {
    content.scene("0", R"({"objects": [
      {"name": "coins", "components": [{"type": "Text"}]},
      {"name": "coindisplay", "components": [{"type": "garagee"}]},
      {"name": "renderimage", "components": [{"type": "RawImage", "texture": "preview"}]},
      {"name": "menuimage", "components": [{"type": "RawImage"}, {"type": "RTtest", "refresh": 0.5}]}]})");
    auto store = SaveStore::inMemory();
    store->setInt("coins", 1234567);
    game = std::make_unique<GameRuntime>(content.dir(), std::move(store), Services::fake(), true);
    game->engine().loadNow({0, {}});
    game->frames(1);
  }
  RawImage& image(const char* name) { return *game->scene().find(name)->get<RawImage>(); }
};

TEST_F(GarageExtrasTest, SecondCoinDisplayShowsPlainDigitsAtOnce) {
  // The same balance in the main garage reads "1 234 567" and appears only after a second. This
  // display neither groups the digits nor waits.
  EXPECT_EQ(game->scene().find("coins")->get<Text>()->text, "1234567");
  game->scene().find("coindisplay")->get<garagee>()->deletee();
  EXPECT_FALSE(game->store().hasKey("coins"));
}

TEST_F(GarageExtrasTest, MirrorFollowsTheRenderImage) {
  EXPECT_EQ(image("menuimage").texture, "preview");
  image("renderimage").texture = "other";
  // With a refresh of 0.5 seconds, the first 0.3 seconds end before the next copy is due, and the
  // second 0.3 bring the total to 0.6, past it.
  game->seconds(0.3);
  EXPECT_EQ(image("menuimage").texture, "preview") << "copies only every refresh seconds";
  game->seconds(0.3);
  EXPECT_EQ(image("menuimage").texture, "other");
}

}  // namespace
}  // namespace tg
