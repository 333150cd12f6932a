/*
 * Tests three scene components that build a track from saved values: the stunt track loader, the
 * challenge block builder and the start box. Each fixture writes its templates and scene first,
 * then seeds the store and starts the game, because the component reads the saved number while
 * loading. The loader and the start box have done their work by the end of that start, whereas the
 * challenge builder places one more block with each call of teepalikka(). Results are read from
 * object names, tags, positions and materials, and from the stored records.
 */
#include <gtest/gtest.h>

#include "engine/render/render_components.h"
#include "game/tracks/stunt_tracks.h"
#include "progress_fixture.h"

namespace tg {
namespace {

using testing::ContentGame;

// The grey material gives each block a colour that a change to lava can be told apart from.
std::string block(const char* name) {
  return std::string(R"({"name": ")") + name +
         R"(", "components": [{"type": "MeshShape"}, {"type": "MeshRenderer", "materials": [{"color": [0.5, 0.5, 0.5]}]}]})";
}

// A layout with four numbered blocks and two road pieces tagged "Street".
std::string layout(int index) {
  // The two roads differ on purpose: road1 has a renderer and road2 has none, so tagging and
  // recolouring can be checked separately.
  return "{\"name\": \"track" + std::to_string(index) + "\", \"children\": [" + block("palikka1") + ", " +
         block("palikka2") + ", " + block("palikka3") + ", " + block("palikka4") +
         R"(, {"name": "road1", "tag": "Street", "components": [{"type": "MeshShape"}, {"type": "MeshRenderer"}]},
              {"name": "road2", "tag": "Street"}]})";
}

class StuntTrack : public ::testing::Test {
 protected:
  ContentGame g;
  StuntTrack() {
    // Only the layouts that the tests reach exist. The saved index wraps every 25 tracks: 30 loads
    // layout 5 on the second pass, and 99 loads layout 24 on the fourth.
    for (int i : {0, 5, 24}) g.content.templ("haasterata" + std::to_string(i), layout(i));
    g.content.scene("stunt", R"({"objects": [
      {"name": "Canvas", "position": [3, 4, 5]},
      {"name": "loader", "components": [{"type": "haasterataa", "lavamaterial": {"color": [1, 0.3, 0]}}]}]})");
  }
  void open(int h) {
    g.start("stunt", [h](SaveStore& s) { s.setInt("haasterata", h); });
  }
  // Wants both the tag and the lava colour, so it is false for a piece without a renderer even
  // when that piece is tagged lava.
  bool lava(const char* n) {
    Object* o = g.scene().findIncludingInactive(n);
    auto* r = o->get<MeshRenderer>();
    return o->tag() == "lava" && r && r->material() && r->material()->color == Color{1, 0.3f, 0, 1};
  }
};

TEST_F(StuntTrack, SecondPassLoadsTheLayoutAgainWithTwoLavaBlocks) {
  open(30);
  Object* track = g.scene().findIncludingInactive("track5");
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->localPosition(), Vec3{});
  EXPECT_TRUE(lava("palikka1"));
  EXPECT_TRUE(lava("palikka2"));
  EXPECT_FALSE(lava("palikka3"));
  EXPECT_EQ(g.scene().findIncludingInactive("road1")->tag(), "Street");
  EXPECT_TRUE(g.find("loader")->get<haasterataa>()->respawns.empty());
}

TEST_F(StuntTrack, LastPassTurnsEveryStreetToLava) {
  open(99);
  ASSERT_NE(g.scene().findIncludingInactive("track24"), nullptr);
  EXPECT_TRUE(lava("road1"));
  EXPECT_EQ(g.scene().findIncludingInactive("road2")->tag(), "lava") << "a piece without a renderer is lava too";
  EXPECT_FALSE(lava("palikka1"));
  // One entry for each of the two Street pieces in this layout; the second pass above leaves the
  // list empty.
  EXPECT_EQ(g.find("loader")->get<haasterataa>()->respawns.size(), 2u);
}

TEST_F(StuntTrack, FirstPassHasNoLavaAndABadIndexStaysInRange) {
  open(0);
  EXPECT_FALSE(lava("palikka1"));
  open(-4);  // a damaged store value loads the first layout rather than none
  EXPECT_NE(g.scene().findIncludingInactive("track0"), nullptr);
}

// --- Challenge blocks ------------------------------------------------------------------

class ChallengeBlocks : public ::testing::Test {
 protected:
  ContentGame g;
  // Each block carries a mark 20 m ahead, turned by 10 degrees, which tells the builder where the
  // next block goes. Its name has one more "a" than the starting mark in the scene, and the
  // builder renames it once the block is placed.
  ChallengeBlocks() {
    std::string fields;
    for (int i = 1; i <= 10; ++i) {
      const std::string n = std::to_string(i);
      g.content.templ("blocks/palikka" + n, R"({"name": "block)" + n + R"(", "children": [
        {"name": "uudenpaikkaa", "position": [0, 0, 20], "rotation": [0, 10, 0]}]})");
      fields += ", \"palikka" + n + "\": \"blocks/palikka" + n + "\"";
    }
    scene_ = R"({"objects": [
      {"name": "Canvas"},
      {"name": "timetogold", "components": [{"type": "Text"}]},
      {"name": "uudenpaikka", "position": [1, 0, 2]},
      {"name": "builder", "components": [{"type": "challenge", "islava": ISLAVA)" + fields + "}]}]}";
  }
  // The record is seeded under the key that belongs to the mode: world 0 is the city challenge,
  // any other world the lava one. The placeholder is replaced in a copy, so scene_ can be used
  // again.
  void open(int islava, int maa, int record) {
    std::string s = scene_;
    s.replace(s.find("ISLAVA"), 6, std::to_string(islava));
    g.content.scene("challenge", s);
    g.start("challenge", [&](SaveStore& st) {
      st.setInt("maa", maa);
      st.setInt(maa == 0 ? "challengerecord" : "lavachallengerecord", record);
    });
  }
  challenge& builder() { return *g.find("builder")->get<challenge>(); }
  // The names of the placed blocks, in the order they were placed.
  std::vector<std::string> placed() {
    std::vector<std::string> out;
    // Looks at root objects only, so the marks inside the blocks are not counted.
    for (Object* o : g.scene().roots())
      if (o->name().rfind("block", 0) == 0) out.push_back(o->name());
    return out;
  }
  std::string scene_;
};

TEST_F(ChallengeBlocks, LavaModeAlternatesStraightAndRandomBlocksEndToEnd) {
  open(1, 102, 0);
  EXPECT_EQ(g.textOf("timetogold"), "Record: 0");
  for (int i = 0; i < 5; ++i) builder().teepalikka();
  const auto names = placed();
  ASSERT_EQ(names.size(), 5u);
  // Only the first, third and fifth names are fixed. The blocks between them are random, so they
  // are not checked.
  EXPECT_EQ(names[0], "block1");
  EXPECT_EQ(names[2], "block1");
  EXPECT_EQ(names[4], "block1");
  // Each block sits on the previous one's mark: 20 m on, turned 10 degrees more each time.
  Object* first = g.scene().find("block1");
  EXPECT_EQ(first->position(), (Vec3{1, 0, 2}));
  Object* mark = g.scene().find("uudenpaikka");
  ASSERT_NE(mark, nullptr);
  // Five blocks at 10 degrees each; a block placed without its predecessor's rotation would leave
  // a smaller angle.
  EXPECT_NEAR(mark->eulerAngles().y, 50, 0.01);
  EXPECT_EQ(g.scene().find("uudenpaikkaa"), nullptr) << "the last mark was renamed";
  EXPECT_EQ(g.store().getInt("lavachallengerecord"), 5);
  EXPECT_EQ(g.textOf("timetogold"), "Record: 5\n current: 5");
}

TEST_F(ChallengeBlocks, RecordOnlyGrowsAndTheCityChallengeKeepsItsOwnKey) {
  open(0, 0, 3);
  EXPECT_EQ(g.textOf("timetogold"), "Record: 3");
  builder().teepalikka();
  builder().teepalikka();
  // Two blocks stay below the stored 3, so the record is kept while the current count still shows.
  // The fourth block is the first to raise it.
  EXPECT_EQ(g.store().getInt("challengerecord"), 3);
  EXPECT_EQ(g.textOf("timetogold"), "Record: 3\n current: 2");
  builder().teepalikka();
  builder().teepalikka();
  EXPECT_EQ(g.store().getInt("challengerecord"), 4);
  EXPECT_FALSE(g.store().hasKey("lavachallengerecord"));
}

// --- Start box -------------------------------------------------------------------------

TEST(StartBox, VariantAndSkyFollowTheWorldNumber) {
  struct Case {
    int maa;
    int child;
    const char* sky;
  };
  // World 0 leaves the sky unset, world 1 takes sky1 (red) and world 66 takes sky2 (blue).
  for (const Case c : {Case{0, 0, ""}, Case{1, 1, "one"}, Case{66, 2, "two"}}) {
    ContentGame g;
    g.content.scene("box", R"({"objects": [{"name": "box", "components": [{"type": "alkuboksi",
      "sky1": {"color": [1, 0, 0]}, "sky2": {"color": [0, 0, 1]}}], "children": [
      {"name": "v0", "active": false}, {"name": "v1", "active": false}, {"name": "v2", "active": false}]}]})");
    g.start("box", [&](SaveStore& s) { s.setInt("maa", c.maa); });
    Object* box = g.find("box");
    // Checks all three children, so a second variant left active fails as surely as a missing one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(box->child(static_cast<size_t>(i))->activeSelf(), i == c.child) << c.maa;
    const MaterialRef sky = RenderSettings::of(g.scene()).skyMaterial;
    if (std::string(c.sky).empty()) {
      EXPECT_EQ(sky, nullptr);
    } else {
      ASSERT_NE(sky, nullptr);
      EXPECT_EQ(sky->color, std::string(c.sky) == "one" ? Color::red() : (Color{0, 0, 1, 1}));
    }
  }
}

}  // namespace
}  // namespace tg
