// The shipped stages as content: every stunt-track layout loads in its scene with the pieces
// the loader's passes need and a line a bike can ride from the start to the finish (probed by
// ray casts along it), no two layouts are alike; every series level and challenge block is
// there, and the series get harder level by level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <map>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/runner/game_runtime.h"
#include "engine/content/by_name.h"
#include "engine/content/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/courses/course_trigger.h"
#include "game/courses/fading_boxes.h"

namespace tg {
namespace {

constexpr float kWidestGap = 1.6f;   // metres, the stunt-track generator's bound
constexpr float kProbeStep = 0.1f;
constexpr float kHighestStep = 0.05f;  // a bicycle rolls up no kerb higher than this

struct Probe {
  float longestGap = 0;
  float highestStep = 0;
  float landingAboveTakeoff = -1e9f;
  int samples = 0;
  std::set<std::string> tags;
  std::string signature;  // heights along the line, rounded: the layout's shape
};

// Casts down along x = 0 from just past the spawn to the finish gate.
Probe probeLine(Scene& s, float fromZ, float toZ, const Rigidbody* bike) {
  Probe p;
  PhysicsWorld* world = PhysicsWorld::find(s);
  if (!world) return p;
  RaycastOptions opt;
  opt.ignoreTriggers = true;
  opt.ignoreBody = bike;
  bool onSurface = true;
  float lastY = 0, gapStart = fromZ, takeoffY = 0;
  // A ramp's end face leans back under its lip, so the takeoff is the highest of the last
  // half metre before a gap.
  float recent[5] = {};
  int next = 0;
  for (float z = fromZ; z <= toZ; z += kProbeStep) {
    RaycastHit hit;
    const bool surface = world->raycast({0, 30, z}, {0, -1, 0}, 60, hit, opt) && hit.tag != "nollaus";
    ++p.samples;
    if (!surface) {
      if (onSurface) {
        gapStart = z;
        takeoffY = *std::max_element(std::begin(recent), std::end(recent));
      }
      onSurface = false;
      continue;
    }
    const float y = hit.point.y;
    if (!onSurface) {
      p.longestGap = std::max(p.longestGap, z - gapStart);
      p.landingAboveTakeoff = std::max(p.landingAboveTakeoff, y - takeoffY);
      for (float& r : recent) r = y;
    } else if (p.samples > 1) {
      p.highestStep = std::max(p.highestStep, y - lastY);
    }
    onSurface = true;
    lastY = y;
    recent[next++ % 5] = y;
    p.tags.insert(hit.tag);
    p.signature += std::to_string(static_cast<int>(std::lround(y * 10))) + (hit.tag == "Street" ? "s" : "u");
  }
  return p;
}

struct Game {
  GameRuntime game;
  explicit Game(std::unique_ptr<SaveStore> store)
      : game(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true) {
    game.ctx().log.setSink([](LogLevel, std::string_view) {});
  }
};

TEST(StageContent, EveryStuntTrackLoadsWithItsLavaPlanksAndARideableLineToItsFinish) {
  std::set<std::string> shapes;
  for (int h = 0; h < 25; ++h) {
    SCOPED_TRACE("haasterata" + std::to_string(h));
    auto store = SaveStore::inMemory();
    store->setInt("maa", 66);
    store->setInt("stunttrack", 1);
    store->setInt("haasterata", h);
    Game g(std::move(store));
    g.game.engine().loadNow({-1, "stunttrack"});
    g.game.frames(2, 1.0 / 60);
    Scene& s = g.game.scene();
    ASSERT_NE(s.find("haasterata" + std::to_string(h)), nullptr);
    for (int k = 1; k <= 4; ++k) {
      Object* plank = s.find("palikka" + std::to_string(k));
      ASSERT_NE(plank, nullptr) << "palikka" << k;
      EXPECT_EQ(plank->tag(), "Street");
    }
    EXPECT_GT(s.findAllWithTag("Street").size(), 8u);
    Object* finish = s.find("haastemaali");
    Object* deck = s.find("startdeck");
    Object* bike = s.find("mopo");
    ASSERT_TRUE(finish && deck && bike);
    EXPECT_NE(deck->tag(), "Street") << "a lava pass must not reach the standing rider";
    const Probe p = probeLine(s, bike->position().z + 1.5f, finish->position().z, bike->get<Rigidbody>());
    EXPECT_LE(p.longestGap, kWidestGap + kProbeStep);
    EXPECT_LE(p.highestStep, kHighestStep) << "a step up the bike cannot roll";
    EXPECT_LE(p.landingAboveTakeoff, kHighestStep) << "a landing above its takeoff";
    EXPECT_TRUE(p.tags.count("Street"));
    if (h < 3) {
      EXPECT_EQ(p.longestGap, 0) << "the first tracks have no gaps";
    }
    EXPECT_TRUE(shapes.insert(p.signature).second) << "the same line as an earlier layout";

    // Every hazard set off and every road box faded away, as a rider put back at the start
    // finds the track: the line is still whole and nothing stands or lies on it.
    for (const laukaisin* t : s.findComponents<laukaisin>()) sendMessage(t->object().parent(), t->viesti);
    for (boxkatoaa* b : s.findComponents<boxkatoaa>()) {
      b->timeria = 0.05f;
      b->koskee();
    }
    g.game.frames(180, 1.0 / 60);
    for (const boxkatoaa* b : s.findComponents<boxkatoaa>())
      EXPECT_TRUE(b->ishard >= 2 && b->level == 0) << b->object().name() << " never faded";
    const Probe after = probeLine(s, bike->position().z + 1.5f, finish->position().z, bike->get<Rigidbody>());
    EXPECT_LE(after.longestGap, p.longestGap + kProbeStep) << "a vanished box left a gap";
    EXPECT_LE(after.highestStep, kHighestStep) << "something left on the line";
    EXPECT_FALSE(after.tags.count("este")) << "an obstacle on the line";
  }
}

// Node walks over the shipped JSON of a resource.
nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in.good()) << file;
  return in.good() ? nlohmann::json::parse(in) : nlohmann::json::object();
}
nlohmann::json resource(const std::string& path) {
  return readJson(TG_SOURCE_DIR "/content/resources/" + path + ".json");
}

void walk(const nlohmann::json& n, const std::function<void(const nlohmann::json&)>& f) {
  f(n);
  if (n.contains("children"))
    for (const auto& c : n["children"]) walk(c, f);
}

const nlohmann::json* componentOf(const nlohmann::json& n, const char* type) {
  if (!n.contains("components")) return nullptr;
  for (const auto& c : n["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

float lavaMetres(const nlohmann::json& stage) {
  float metres = 0;
  walk(stage, [&](const nlohmann::json& n) {
    if (n.value("tag", "") != "lava") return;
    if (const auto* shape = componentOf(n, "MeshShape")) metres += shape->value("length", 0.0f);
  });
  return metres;
}

TEST(StageContent, LavaLevelsAllLoadWithTheirFinishAndMoreLavaEveryLevel) {
  Game g(SaveStore::inMemory());
  float before = 0;
  for (int maa = 101; maa <= 249; ++maa) {
    const std::string path = "series/lava" + std::to_string(maa);
    SCOPED_TRACE(path);
    ASSERT_TRUE(g.game.resources().templateExists(path));
    const nlohmann::json stage = resource(path);
    const nlohmann::json* goal = componentOf(stage, "stagegoal");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ((*goal)["series"], 0);
    EXPECT_EQ((*goal)["level"], maa - 100);
    int finishes = 0;
    walk(stage, [&](const nlohmann::json& n) { finishes += n.value("tag", "") == "maali" && componentOf(n, "stagefinish"); });
    EXPECT_EQ(finishes, 1);
    const float lava = lavaMetres(stage);
    EXPECT_GT(lava, before) << "no harder than the level before";
    before = lava;
  }
}

TEST(StageContent, DriftLevelsAllLoadWithARisingTarget) {
  Game g(SaveStore::inMemory());
  float before = 0;
  for (int maa = 301; maa <= 335; ++maa) {
    const std::string path = "series/drift" + std::to_string(maa);
    SCOPED_TRACE(path);
    ASSERT_TRUE(g.game.resources().templateExists(path));
    const nlohmann::json stage = resource(path);
    const nlohmann::json* goal = componentOf(stage, "stagegoal");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ((*goal)["series"], 1);
    EXPECT_EQ((*goal)["level"], maa - 300);
    const float target = (*goal)["driftmetres"];
    EXPECT_GT(target, before);
    before = target;
  }
}

// Each block ends in the mark the next one attaches to and opens with the gate that places it;
// the straight one between random ones has no lava.
TEST(StageContent, TheTenChallengeBlocksChainEndToEnd) {
  Game g(SaveStore::inMemory());
  for (int k = 1; k <= 10; ++k) {
    const std::string path = "challenge/palikka" + std::to_string(k);
    SCOPED_TRACE(path);
    ASSERT_TRUE(g.game.resources().templateExists(path));
    Scene scratch(g.game.ctx(), {-1, "check"});
    Object* block = g.game.resources().instantiate(scratch, path);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->name(), "palikka" + std::to_string(k));
    Object* mark = block->findDescendant("uudenpaikkaa");
    ASSERT_NE(mark, nullptr);
    EXPECT_GT(mark->localPosition().z, 30);
    EXPECT_NEAR(mark->localPosition().y, 0, 1e-4) << "blocks join at one height";
    EXPECT_NE(block->findDescendant("blockgate"), nullptr);
    EXPECT_EQ(lavaMetres(resource(path)) == 0, k == 1);
  }
  const nlohmann::json start = resource("series/blockchallenge");
  const nlohmann::json* builder = componentOf(start, "challenge");
  ASSERT_NE(builder, nullptr);
  EXPECT_EQ((*builder)["islava"], 1);
  int marks = 0;
  walk(start, [&](const nlohmann::json& n) { marks += n.value("name", "") == "uudenpaikka"; });
  EXPECT_EQ(marks, 1);
}

// The props a player meets on the stunt tracks: what each kind is known by in a layout.
std::string propKind(const nlohmann::json& n) {
  const std::string tmpl = n.value("template", "");
  if (tmpl == "boost0" || tmpl == "boost1" || tmpl == "boost2") return tmpl;
  if (const auto* box = componentOf(n, "boxkatoaa")) return box->value("isparent", 0) == 1 ? "parent box" : "road box";
  if (componentOf(n, "hajoavateline"))
    return n.value("name", "").find("oilteline") != std::string::npos ? "oil rack" : "rack";
  for (const char* type : {"nosturi", "ridiglaatta", "sikalaan", "tunneliin", "pyorii", "pyoriirengas", "poistaja",
                           "poistajauusi", "challengecube", "hiddenitem"})
    if (componentOf(n, type)) return type;
  return {};
}

TEST(StageContent, EveryPropKindStandsOnSomeStuntTrack) {
  std::map<std::string, int> tracks;  // kind -> layouts that hold it
  for (int h = 0; h < 25; ++h) {
    std::set<std::string> here;
    std::map<std::string, int> releases;  // each finds its marker by name: one a track
    walk(resource("haasterata" + std::to_string(h)), [&](const nlohmann::json& n) {
      if (std::string kind = propKind(n); !kind.empty()) here.insert(kind);
      if (std::string kind = propKind(n); kind == "sikalaan" || kind == "tunneliin") ++releases[kind];
    });
    EXPECT_TRUE(here.count("road box")) << "haasterata" << h;
    for (const auto& [kind, count] : releases) EXPECT_EQ(count, 1) << kind << " in haasterata" << h;
    for (const std::string& kind : here) ++tracks[kind];
  }
  for (const char* kind : {"road box", "parent box", "boost0", "boost1", "boost2", "hiddenitem", "rack", "oil rack",
                           "nosturi", "ridiglaatta", "sikalaan", "tunneliin", "pyorii", "pyoriirengas", "poistaja",
                           "poistajauusi", "challengecube"})
    EXPECT_GT(tracks[kind], 0) << kind << " stands on no stunt track";
}

// "/10" in the hidden item's pop-up: each of the ten stands in exactly one place of the game
// (the bicycle course is the same in both bicycle scenes).
TEST(StageContent, TheTenHiddenItemsStandOnceEachInTheShippedContent) {
  std::map<int, std::set<std::string>> places;  // item -> course and place
  for (const char* dir : {"/content/resources", "/content/scenes"}) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(TG_SOURCE_DIR + std::string(dir))) {
      if (e.path().extension() != ".json") continue;
      const nlohmann::json file = readJson(e.path());
      auto note = [&](const nlohmann::json& n) {
        if (const auto* item = componentOf(n, "hiddenitem"))
          places[(*item)["itemnumber"]].insert((file.contains("objects") ? "scene" : e.path().stem().string()) +
                                               n.value("position", nlohmann::json::array()).dump());
      };
      if (file.contains("objects"))
        for (const auto& o : file["objects"]) walk(o, note);
      else
        walk(file, note);
    }
  }
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(places[k].size(), 1u) << "hidden item " << k;
  EXPECT_EQ(places.size(), 10u);
}

}  // namespace
}  // namespace tg
