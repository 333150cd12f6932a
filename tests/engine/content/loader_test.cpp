/*
 * Writes small scene and template files to a temporary folder and checks the objects that
 * Resources builds from them. Probe, the test component, registers fields and operations under
 * names in a TypeRegistry, and the loader uses those names to fill fields, resolve references and
 * check bindings. The tests follow that path through scene loading, template copies with poses and
 * overrides, cloning, and operations called by name. Bad content must throw a ContentError that
 * names the file and the place. The tests that load scene files build separate Scene objects,
 * while the others work in the engine's own scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../support/temp_dir.h"
#include "engine/content/binding.h"
#include "engine/content/content_error.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"

namespace tg {
namespace {
namespace fs = std::filesystem;

// A record with its own reflect, so in JSON it is a nested object, and errors inside it carry a
// path such as wheel.gears[1].
struct Wheel {
  float radius = 0.3f;
  std::vector<int> gears;
  static void reflect(RecordBuilder<Wheel>& b) { b.field("radius", &Wheel::radius).field("gears", &Wheel::gears); }
};

// Has no reflect of its own. Probe registers its two members directly, so content sees them as
// fields of Probe.
struct Gauge {
  float needle = 0;
  Ref<Object> dial;
};

// Has fields of many kinds, from numbers to references, templates and bindings, so that one
// component can test how the loader reads them.
struct Probe : Component {
  int count = 0;
  Gauge gauge;
  float speed = 1.5f;
  std::string label;
  bool flag = false;
  Vec3 offset;
  Color tint;
  Wheel wheel;
  Ref<Object> target;
  Ref<Probe> peer;
  std::vector<Ref<Object>> list;
  TemplateRef spawnable;
  std::vector<Binding> onPoke;
  // Stays at -1 if awake did not run, which cannot be mistaken for the default count of 0.
  int awakeSawCount = -1;
  // Keeps the count as it was at this moment, to show whether fields were filled before or after
  // awake.
  void awake() override { awakeSawCount = count; }
  void bump() { ++count; }
  void add(int n) { count += n; }
  void setLabel(const std::string& s) { label = s; }
  void poke() { fireAll(); }
  void fireAll() {
    // The own object is passed along because a binding with an empty target acts on it.
    for (auto& b : onPoke) b.fire(object());
  }
  // The strings are the keys used in content and the names used by calls and bindings, so they
  // must match the JSON in the tests. The needle and dial entries take two member pointers, first
  // to the record and then to the member inside it.
  static void reflect(TypeBuilder<Probe>& t) {
    t.field("count", &Probe::count).field("speed", &Probe::speed).field("label", &Probe::label)
        .field("flag", &Probe::flag).field("offset", &Probe::offset).field("tint", &Probe::tint)
        .field("wheel", &Probe::wheel).field("target", &Probe::target).field("peer", &Probe::peer)
        .field("list", &Probe::list).field("spawnable", &Probe::spawnable).field("onPoke", &Probe::onPoke)
        .field("needle", &Probe::gauge, &Gauge::needle).field("dial", &Probe::gauge, &Gauge::dial)
        .op("bump", &Probe::bump).op("add", &Probe::add).op("setLabel", &Probe::setLabel)
        .op("poke", &Probe::poke);
  }
};

// The engine is declared last and so destroyed first, while the registry and resources attached to
// its context still exist. Its scene builder makes an empty scene and reads no file.
struct LoaderTest : ::testing::Test {
  testing::TempDir tmp{"tg-loader"};
  const fs::path dir = tmp.path();
  TypeRegistry reg;
  std::unique_ptr<Resources> res;
  Engine engine{[](Context& ctx, const SceneId& id) { return std::make_unique<Scene>(ctx, id); }};
  LoaderTest() {
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "resources/props");
    // Content can name a component type only after it is registered.
    reg.add<Probe>("Probe");
    res = std::make_unique<Resources>(dir, reg);
    engine.ctx().attach(reg);
    engine.ctx().attach(*res);
    // Drops log output, so tests that load bad content on purpose do not fill the console.
    engine.ctx().log.setSink([](LogLevel, std::string_view) {});
    // Makes the empty scene that scene() returns. Without it there would be no scene to
    // dereference.
    engine.loadNow({0, {}});
  }
  // Replaces an existing file. The stream does not create folders, so only the ones made in the
  // constructor can be used.
  void file(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  Scene& scene() { return *engine.scene(); }
};

TEST_F(LoaderTest, SceneFileSetsEveryFieldKindAndResolvesForwardReferences) {
  file("resources/props/coin.json", R"({"name": "coin", "components": [{"type": "Probe", "count": 1}]})");
  file("scenes/5.json", R"({"objects": [
    {"name": "a", "position": [1, 2, 3], "rotation": [0, 90, 0], "tag": "Street",
     "components": [{"type": "Probe", "count": 4, "speed": 2.5, "label": "hi", "flag": true,
       "offset": [0, 1, 0], "tint": "#ff000080", "wheel": {"radius": 0.5, "gears": [9, 6]},
       "target": "b/c", "peer": "b", "list": ["b", "b/c"], "spawnable": "props/coin"}]},
    {"name": "b", "components": [{"type": "Probe"}], "children": [{"name": "c", "active": false}]}
  ]})");
  // A scene beside the engine's own, using the same context and therefore the same registry and
  // resources.
  Scene s(engine.ctx(), {5, {}});
  // The first object refers to "b" and "b/c", which stand later in the file, so references can be
  // resolved only once the objects exist.
  res->loadScene(s, {5, {}}, true);
  Object* a = s.find("a");
  ASSERT_NE(a, nullptr);
  auto* p = a->get<Probe>();
  EXPECT_EQ(p->awakeSawCount, 4) << "fields are set before awake";
  EXPECT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "hi");
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->tint.r, 1.0f);
  // The last two digits are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(p->tint.a, 0.5f, 0.01f);
  EXPECT_EQ(p->wheel.radius, 0.5f);
  EXPECT_EQ(p->wheel.gears, (std::vector<int>{9, 6}));
  EXPECT_EQ(p->target.get(), s.findPath("b/c")) << "references reach inactive objects";
  // The content gives only the path of an object. The type of the field decides that the reference
  // leads to the Probe on it.
  EXPECT_EQ(p->peer.get(), s.findPath("b")->get<Probe>());
  EXPECT_EQ(p->list.size(), 2u);
  EXPECT_EQ(p->spawnable.path, "props/coin");
  EXPECT_EQ(a->tag(), "Street");
  // Compared with a tolerance because converting a rotation to angles is not exact.
  EXPECT_NEAR(a->eulerAngles().y, 90.0f, 1e-3f);
}

// A record's members keep flat names: content and dumps do not see the record.
TEST_F(LoaderTest, RecordMembersReadAndWriteUnderTheirFlatNames) {
  file("scenes/6.json", R"({"objects": [
    {"name": "a", "components": [{"type": "Probe", "needle": 7.5, "dial": "b"}]}, {"name": "b"}
  ]})");
  Scene s(engine.ctx(), {6, {}});
  res->loadScene(s, {6, {}}, true);
  auto* p = s.find("a")->get<Probe>();
  EXPECT_EQ(p->gauge.needle, 7.5f);
  EXPECT_EQ(p->gauge.dial.get(), s.find("b"));
  // Changed after loading, so the 2 found below must come from the live object and not from the
  // file, which says 7.5.
  p->gauge.needle = 2;
  Json written = reg.of(*p)->writeFields(*p);
  EXPECT_EQ(written["needle"], 2.0);
  EXPECT_FALSE(written.contains("gauge"));
}

TEST_F(LoaderTest, BadContentFailsLoudlyNamingFileAndPlace) {
  struct Case {
    const char* body;
    const char* mention;
  };
  // The number cases cover different limits. 3e9 and 3000000000 are both above 2147483647, the
  // largest 32-bit int, but JSON reads one as a floating-point number and the other as an integer.
  // 18446744073709551615 fits only an unsigned 64-bit integer. 1e39 fits a double but not a float,
  // whose limit is about 3.4e38, and 1e400 does not even fit a double, so the parser itself
  // refuses it.
  const Case cases[] = {
      {R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})", "unknown component \"Nope\""},
      {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "cuont": 1}]}]})", "unknown field \"cuont\""},
      {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "count": "many"}]}]})", "expected an integer"},
      {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "target": "ghost"}]}]})", "no object at \"ghost\""},
      {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "spawnable": "props/none"}]}]})", "no template \"props/none\""},
      {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "onPoke": [{"target": "x", "component": "Probe", "op": "fly"}]}]}]})", "no operation \"fly\""},
      {R"({"objects": [{"name": "x", "colour": 3}]})", "unknown object key \"colour\""},
      {R"({"objects": [{"name": "x", "template": "../../etc/passwd"}]})", "bad template path"},
      {R"({"objects": [)", "bad JSON"},
      {R"({"objects": [{"name": "x", "tag": 5}]})", "at x: \"tag\" must be a string"},
      {R"({"objects": [{"name": "x", "active": "no"}]})", "at x: \"active\" must be true or false"},
      {R"({"objects": [{"name": 7}]})", "\"name\" must be a string"},
      {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "enabled": "no"}]}]})", "at x:Probe: \"enabled\""},
      {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "count": 3e9}]}]})", "at x:Probe.count: integer out of range"},
      {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "count": 3000000000}]}]})", "at x:Probe.count: integer out of range"},
      {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "count": -9223372036854775808}]}]})", "integer out of range"},
      {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "count": 18446744073709551615}]}]})", "integer out of range"},
      {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "count": 1e400}]}]})", "number overflow parsing '1e400'"},
      {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "speed": 1e39}]}]})", "at x:Probe.speed: number out of range"},
      {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "wheel": {"gears": [1, 5e9]}}]}]})", "at x:Probe.wheel.gears[1]: integer out of range"},
      {R"({"objects": [{"name": "x", "position": [0, 1e300, 0]}]})", "at x: number out of range"},
      {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "tint": [1e300, 0, 0]}]}]})", "expected a colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mention);
    // The same file is overwritten for each case, and a new scene keeps the objects of a load that
    // broke off out of the next case.
    file("scenes/9.json", c.body);
    Scene s(engine.ctx(), {9, {}});
    try {
      res->loadScene(s, {9, {}}, true);
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find(c.mention), std::string::npos) << msg;
      // Checked for each case, so broken JSON and wrong values alike must name the file.
      EXPECT_NE(msg.find("9.json"), std::string::npos) << msg;
    }
  }
  // Without a scene file, a template that does not exist is still a ContentError.
  EXPECT_THROW(res->instantiate(scene(), "props/missing"), ContentError);
}

TEST_F(LoaderTest, TemplatesIncludingThemselvesOrNestedTooDeepAreErrorsNotCrashes) {
  file("resources/props/self.json", R"({"name": "self", "children": [{"template": "props/self"}]})");
  file("resources/props/a.json", R"({"name": "a", "children": [{"template": "props/b"}]})");
  file("resources/props/b.json", R"({"name": "b", "children": [{"name": "mid", "children": [{"template": "props/a"}]}]})");
  std::string deep = R"({"name": "n"})";
  // Wraps the object 300 times, which gives 301 levels and is clearly beyond the limit of 256.
  for (int i = 0; i < 300; ++i) deep = R"({"name": "n", "children": [)" + deep + "]}";
  file("resources/props/deep.json", deep);
  struct Case {
    const char* path;
    const char* file;
    const char* mention;
  };
  // The file expected in the message is the one that holds the include closing the circle. For
  // "props/a" that is b.json, where the path back to "props/a" stands one level down, under "mid".
  const Case cases[] = {
      {"props/self", "self.json", R"("props/self" -> "props/self")"},
      {"props/a", "b.json", R"("props/a" -> "props/b" -> "props/a")"},
      {"props/deep", "deep.json", "nested deeper than 256"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    for (bool check : {false, true}) {
      Scene s(engine.ctx(), {9, {}});
      try {
        // A spawn mid-ride and the content check take the same path.
        if (check) res->checkTemplate(s, c.path);
        else res->instantiate(s, c.path);
        ADD_FAILURE() << "built";
      } catch (const ContentError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find(c.mention), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.file), std::string::npos) << msg;
      }
    }
  }
  // Through a scene file, the scene is where the chain starts.
  file("scenes/9.json", R"({"objects": [{"template": "props/a"}]})");
  Scene s(engine.ctx(), {9, {}});
  try {
    res->loadScene(s, {9, {}});
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("includes itself"), std::string::npos) << e.what();
  }
  // The same template twice side by side is no cycle.
  file("resources/props/pair.json", R"({"name": "pair", "children": [{"template": "props/coin"}, {"template": "props/coin"}]})");
  file("resources/props/coin.json", R"({"name": "coin"})");
  // Only templates still being built further up count as a circle. The first coin is finished
  // before the second begins.
  EXPECT_EQ(res->instantiate(scene(), "props/pair")->children().size(), 2u);
}

TEST_F(LoaderTest, TemplatesAreCopiedAtAPoseUnderAParentWithOverrides) {
  file("resources/props/ramp.json", R"({"name": "ramp", "position": [0, 0, 5],
    "components": [{"type": "Probe", "target": "top"}], "children": [{"name": "top", "position": [0, 1, 0]}]})");
  Object* parent = scene().create("world");
  // An offset of 100 on x makes local and world positions easy to tell apart below.
  parent->setLocalPosition({100, 0, 0});

  // The options are position, rotation, parent and keepWorld. An empty position or rotation leaves
  // the template's own: (0, 0, 5) under a parent at (100, 0, 0) gives (100, 0, 5).
  Object* local = res->instantiate(scene(), "props/ramp", {std::nullopt, std::nullopt, parent, false});
  EXPECT_EQ(local->parent(), parent);
  EXPECT_EQ(local->position(), Vec3(100, 0, 5)) << "the template's pose is local to the parent";
  EXPECT_EQ(local->get<Probe>()->target.get(), local->findChild("top")) << "template references stay inside the copy";

  // A given position is a world position, so the parent's 100 is not added to it. The child sits 1
  // above the root, at 2 + 1 = 3, and the half turn about y does not change its height.
  Object* placed = res->instantiate(scene(), "props/ramp", {Vec3{1, 2, 3}, Quat::euler(0, 180, 0), parent, false});
  EXPECT_EQ(placed->position(), Vec3(1, 2, 3));
  EXPECT_NEAR(placed->findChild("top")->position().y, 3.0f, 1e-5f);

  Object* kept = res->instantiate(scene(), "props/ramp", {std::nullopt, std::nullopt, parent, true});
  EXPECT_EQ(kept->position(), Vec3(0, 0, 5)) << "keepWorld keeps the template's pose as a world pose";

  // The key in "set" names an object inside the template and a component on it. The dot is the
  // template's root. Name and position given beside the template replace its own.
  file("scenes/6.json", R"({"objects": [{"template": "props/ramp", "name": "ramp2", "position": [7, 0, 0],
     "set": {".:Probe": {"count": 9}}}]})");
  Scene s(engine.ctx(), {6, {}});
  res->loadScene(s, {6, {}}, true);
  Object* r2 = s.find("ramp2");
  ASSERT_NE(r2, nullptr);
  EXPECT_EQ(r2->get<Probe>()->count, 9);
  EXPECT_EQ(r2->localPosition(), Vec3(7, 0, 0));

  // The template was used four times by now, three times directly and once through the scene file,
  // but is held once.
  EXPECT_EQ(res->cachedCount(), 1u);
  res->releaseUnused();
  // The copies made from it still exist, so they do not keep the template in the cache.
  EXPECT_EQ(res->cachedCount(), 0u);
  EXPECT_NE(res->instantiate(scene(), "props/ramp"), nullptr) << "released templates load again";
}

TEST_F(LoaderTest, ClonesCopyFieldsAndPointInternalReferencesIntoTheCopy) {
  Object* src = scene().create("bike");
  Object* wheel = scene().create("wheel", src);
  Object* outside = scene().create("road");
  // The registry returns a general component pointer. The cast is valid because "Probe" was
  // registered for this very type.
  auto* p = static_cast<Probe*>(reg.addTo(*src, "Probe"));
  p->count = 3;
  // One reference leads to a child of the source and one to an object outside it, and the copy has
  // to treat them differently.
  p->target = refTo(wheel);
  p->list = {refTo(outside)};
  Object* copy = res->clone(scene(), *src);
  auto* cp = copy->get<Probe>();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->count, 3);
  EXPECT_EQ(cp->target.get(), copy->findChild("wheel"));
  EXPECT_EQ(cp->list[0].get(), outside) << "references outside the copy are kept";
}

TEST_F(LoaderTest, BindingsCallOperationsWithArgumentsAndSkipMissingTargets) {
  Object* hub = scene().create("hub");
  auto* target = static_cast<Probe*>(reg.addTo(*hub, "Probe"));
  Object* btn = scene().create("btn");
  auto* src = static_cast<Probe*>(reg.addTo(*btn, "Probe"));
  // An entry gives the target, the component type, the operation and its argument. An "@" marks an
  // object looked up by name, and "@mopo" does not exist here, so that entry is passed over and
  // the next one still runs.
  src->onPoke = {{"@hub", "Probe", "add", 5, {}},
                 {"@hub", "Probe", "bump", {}, {}},
                 {"@hub", "Probe", "setLabel", std::string("go"), {}},
                 {"@mopo", "Probe", "bump", {}, {}},
                 {"", "Probe", "bump", {}, {}}};
  src->poke();
  // From 0, "add" with 5 and then "bump" give 6.
  EXPECT_EQ(target->count, 6);
  EXPECT_EQ(target->label, "go");
  EXPECT_EQ(src->count, 1) << "an empty target is the widget's own object";
  // The text "2" is turned into a number that fits the int parameter of "add": 6 + 2 = 8.
  EXPECT_TRUE(reg.call(*target, "add", parseOpArg("2")));
  EXPECT_EQ(target->count, 8);
  // An unknown operation called directly gives false, whereas the same mistake in a content file
  // is a load error.
  EXPECT_FALSE(reg.call(*target, "nothing"));
}

}  // namespace
}  // namespace tg
