// The ghost race: the stored run's key layout, stale samples of an older longer run, sampling
// ten times a second, the record only when strictly faster, and the playback.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/keys.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/road/ghost_race.h"
#include "game/road/ghost_store.h"
#include "road_fixture.h"

namespace tg {
namespace {

using testing::RoadGame;

// Builds a run along x with samples a fixed step apart, at a constant height and lane. The pitch
// cycles through 0, -2, -4, -6 and -8 degrees, so that neighbouring samples have different
// rotations.
GhostRun straightRun(int samples, float step) {
  GhostRun run;
  for (int i = 0; i < samples; ++i) {
    run.positions.push_back({100 + step * static_cast<float>(i), 7, 41});
    run.rotations.push_back(Quat::euler(-2.0f * static_cast<float>(i % 5), 90, 0));
  }
  return run;
}

TEST(GhostStore, SevenKeysPerSampleWithNothingBetweenPrefixWordAndIndex) {
  auto st = SaveStore::inMemory();
  // Sample 12 is at x = 100 + 2 * 12 = 124. Its z is stored 8 higher than it was recorded, 49
  // instead of 41.
  GhostRun run = straightRun(13, 2);
  saveGhost(*st, kGhostPrefix, run);
  const Quat q = run.rotations[12];
  struct Key {
    const char* name;
    float value;
  } keys[] = {{"6969positionx12", 124}, {"6969positiony12", 7},  {"6969positionz12", 41 + 8},
              {"6969rotationw12", q.w}, {"6969rotationx12", q.x}, {"6969rotationy12", q.y},
              {"6969rotationz12", q.z}};
  for (const Key& k : keys) {
    ASSERT_TRUE(st->hasKey(k.name)) << k.name;
    EXPECT_FLOAT_EQ(st->getFloat(k.name), k.value) << k.name;
  }
  EXPECT_FALSE(st->hasKey("6969positionx13"));
  EXPECT_FALSE(st->hasKey("6969positionx_12"));
  EXPECT_EQ(st->getInt(ghostCountKey(kGhostPrefix)), 13);
  // Thirteen samples of seven keys and the one count make 92 entries, so nothing else was written.
  EXPECT_EQ(st->entries().size(), 13u * 7 + 1);
}

TEST(GhostStore, LoadedPointsKeepTheRecordedXOnTheTracksHeightAndLane) {
  auto st = SaveStore::inMemory();
  saveGhost(*st, kGhostPrefix, straightRun(4, 3));
  // Height and lane come from the caller and replace the recorded 7 and 41, so a ghost fits a
  // track other than the one it was recorded on.
  GhostRun back = loadGhost(*st, kGhostPrefix, 1.44f, 95);
  ASSERT_EQ(back.positions.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(back.positions[i].x, 100 + 3.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(back.positions[i].y, 1.44f);
    EXPECT_FLOAT_EQ(back.positions[i].z, 95);
  }
  const Quat q = straightRun(4, 3).rotations[3];
  EXPECT_FLOAT_EQ(back.rotations[3].x, q.x);
  EXPECT_FLOAT_EQ(back.rotations[3].w, q.w);
}

TEST(GhostStore, StaleSamplesOfALongerOlderRunAreNotRead) {
  struct Case {
    const char* what;
    void (*fill)(SaveStore&);
    size_t loaded;
  } cases[] = {
      {"a shorter run saved over a longer one",
       [](SaveStore& s) {
         saveGhost(s, kGhostPrefix, straightRun(20, 1));
         // The shorter run overwrites samples 0 to 4 and leaves the keys of 5 to 19 in the store,
         // so the count alone keeps the old ones out.
         saveGhost(s, kGhostPrefix, straightRun(5, 4));
       },
       5},
      {"a save from before the count: read while the keys go on",
       [](SaveStore& s) {
         for (int i = 0; i < 9; ++i)
           for (std::string_view word : kGhostWords) s.setFloat(keys::sample(kGhostPrefix, word, i), 1);
       },
       9},
      {"a count beyond the keys there: stop at the first gap",
       [](SaveStore& s) {
         saveGhost(s, kGhostPrefix, straightRun(6, 1));
         s.setInt(ghostCountKey(kGhostPrefix), 50);
       },
       6},
      {"nothing stored", [](SaveStore&) {}, 0},
  };
  for (const Case& c : cases) {
    auto st = SaveStore::inMemory();
    c.fill(*st);
    GhostRun back = loadGhost(*st, kGhostPrefix, 0, 0);
    EXPECT_EQ(back.positions.size(), c.loaded) << c.what;
    EXPECT_EQ(back.rotations.size(), c.loaded) << c.what;
  }
  auto st = SaveStore::inMemory();
  saveGhost(*st, kGhostPrefix, straightRun(20, 1));
  saveGhost(*st, kGhostPrefix, straightRun(5, 4));
  // The new run's sample 4 is at 100 + 4 * 4 = 116; the old run had 104 there.
  EXPECT_FLOAT_EQ(loadGhost(*st, kGhostPrefix, 0, 0).positions.back().x, 116) << "the new run's last point";
}

// The menu is parked far to the side and its result part is inactive, so a finished race has to
// bring them in. The ghost's height and lane match its starting position.
constexpr const char* kRace = R"(
  {"name": "ghostii", "position": [100, 2, 30], "children": [{"name": "model"}]},
  {"name": "gamemenu", "position": [9990, 0, 0], "children": [{"name": "resumepart"},
    {"name": "resultpart", "active": false, "children": [{"name": "menuinfoa", "components": [{"type": "Text"}]}]}]},
  {"name": "race", "components": [{"type": "endlessghostlaskuri", "bodyname": "mopo", "ghostHeight": 2,
                                   "ghostLane": 30}]})";

endlessghostlaskuri& race(RoadGame& g) { return *g.find("race")->get<endlessghostlaskuri>(); }

TEST(GhostRace, WithoutARecordWrites98HidesTheGhostAndSamplesTenTimesASecond) {
  RoadGame g;
  g.start(kRace);
  EXPECT_FLOAT_EQ(g.game->store().getFloat("ennatystime"), 98);
  Object* rider = g.find("mopo");
  g.game->seconds(1.2);
  EXPECT_FALSE(g.find("ghostii")->activeSelf());
  // Samples may already have been taken since the start, so the test counts the difference over
  // the next second.
  const int before = race(g).laskurii;
  for (int i = 0; i < 50; ++i) {  // one second of 0.02 s frames
    rider->setPosition({static_cast<float>(i), 0, 0});
    g.game->frames(1);
  }
  EXPECT_EQ(race(g).laskurii - before, 10);
  EXPECT_EQ(race(g).paikat.size(), static_cast<size_t>(race(g).laskurii));
  // The run's clock starts about one second after the scene does, so after 2.2 seconds it reads
  // about 1.2.
  EXPECT_NEAR(race(g).time, 0.2f + 1.0f, 0.05f);
}

TEST(GhostRace, ANewRecordOnlyWhenStrictlyFaster) {
  struct Case {
    // A best of 0 stands for a save without the key, where the race begins with 98 as the time to
    // beat. An equal time, 12 against 12, is no record.
    float best, time;
    bool record;
  } cases[] = {{98, 40, true}, {12, 12, false}, {12, 11.98f, true}, {12, 12.02f, false}, {0, 97.9f, true}};
  for (const Case& c : cases) {
    RoadGame g;
    g.start(kRace, [&](SaveStore& s) {
      if (c.best > 0) s.setFloat("ennatystime", c.best);
      saveGhost(s, kGhostPrefix, straightRun(40, 1));
    });
    g.game->seconds(1.65);
    endlessghostlaskuri& r = race(g);
    ASSERT_EQ(r.running, 1);
    ASSERT_GT(r.laskurii, 3);
    // Read before the finish, which sets the counter back to 0; a new record must store exactly
    // this many samples.
    const int taken = r.laskurii;
    // Replaces the measured time with the one from the table, so the outcome does not hang on how
    // long the test ran.
    r.time = c.time;
    r.startrace2();
    SaveStore& st = g.game->store();
    const float bestBefore = c.best > 0 ? c.best : 98;
    EXPECT_FLOAT_EQ(st.getFloat("ennatystime"), c.record ? c.time : bestBefore) << c.best << " " << c.time;
    // Without a record the earlier ghost's 40 samples must stay as they were.
    EXPECT_EQ(st.getInt(ghostCountKey(kGhostPrefix)), c.record ? taken : 40);
    EXPECT_EQ(r.running, 0);
    EXPECT_EQ(r.laskurii, 0);
    g.game->frames(1);
    EXPECT_EQ(g.find("gamemenu")->localPosition(), Vec3{});
    const std::string text = g.find("menuinfoa")->get<Text>()->text;
    EXPECT_EQ(text.starts_with("New record!"), c.record) << text;
  }
}

TEST(GhostRace, PlaybackHeadsForTheNextSampleOnTheTracksLaneAndNeverPassesIt) {
  RoadGame g;
  // Samples are 2 units apart and taken ten times a second, so the ghost has to move at about 20
  // units a second.
  g.start(kRace, [](SaveStore& s) { saveGhost(s, kGhostPrefix, straightRun(200, 2)); });
  g.game->seconds(1.05);
  Object* ghost = g.find("ghostii");
  endlessghostlaskuri& r = race(g);
  ASSERT_EQ(r.ennatyspaikat.size(), 200u);
  float lastX = -1;
  for (int frame = 0; frame < 50 * 8; ++frame) {
    g.game->frames(1);
    const Vec3 p = ghost->position();
    const size_t n = static_cast<size_t>(r.laskurii);
    EXPECT_NEAR(p.y, 2, 0.2f);
    EXPECT_NEAR(p.z, 30, 0.2f);
    EXPECT_GE(p.x, lastX - 1e-3f);
    // The first thirty samples give the ghost time to catch up. From then on it must lie between
    // two samples behind the run's counter and one ahead of it.
    if (n >= 30) {
      EXPECT_LE(p.x, r.ennatyspaikat[n + 1].x + 1e-3f) << n;
      EXPECT_GT(p.x, r.ennatyspaikat[n - 2].x) << "keeps up with the run's sample clock at " << n;
    }
    lastX = p.x;
  }
  // Eight seconds give about 80 samples, so this also makes sure that the checks from sample 30
  // onwards really ran.
  EXPECT_GT(r.laskurii, 70);
}

}  // namespace
}  // namespace tg
