/*
 * Pins the order in which a component's hooks run across creation, frames, pausing, removal and
 * scene loads. Recorder writes labelled entries into a log owned by the fixture, engine.frame
 * drives the passes, and take() hands over the entries and leaves the log empty. An expectation
 * therefore covers what happened since the previous take(), and leaving one out would push old
 * entries into the next comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace tg {
namespace {

// Records every hook it sees, prefixed with its label.
struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  std::string label;
  void put(const char* what) { log->push_back(label + ":" + what); }
  void awake() override { put("awake"); }
  void onEnable() override { put("enable"); }
  void start() override { put("start"); }
  void fixedUpdate() override { put("fixed"); }
  void update() override { put("update"); }
  void lateUpdate() override { put("late"); }
  void onGui() override { put("gui"); }
  void onDisable() override { put("disable"); }
  void onDestroy() override { put("destroy"); }
};

struct LifecycleTest : ::testing::Test {
  // Declared before engine and so destroyed after it: a hook that runs while the engine is torn
  // down still finds a live log.
  std::vector<std::string> log;
  Engine engine{[](Context& ctx, const SceneId& id) { return std::make_unique<Scene>(ctx, id); }};
  LifecycleTest() { engine.loadNow({0, {}}); }
  Scene& scene() { return *engine.scene(); }
  Recorder* addRecorder(Object* o, std::string label) {
    // Built by hand because addComponent may run awake and onEnable before it returns, and both
    // write through log. With add<T>() the caller could set the fields only afterwards. The object
    // takes ownership; the returned pointer is borrowed.
    auto* r = new Recorder;
    r->log = &log;
    r->label = std::move(label);
    o->addComponent(std::unique_ptr<Component>(r), "Recorder");
    return r;
  }
  std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, CallbackOrderAcrossCreateStepsPauseRemovalAndLoad) {
  Object* o = scene().create("a");
  addRecorder(o, "a");
  EXPECT_EQ(take(), (Events{"a:awake", "a:enable"})) << "creation wakes at once";

  engine.frame(0.02);  // exactly one fixed step
  EXPECT_EQ(take(), (Events{"a:start", "a:fixed", "a:update", "a:late", "a:gui"}));

  engine.frame(0.05);  // two steps, 0.01 carried over
  EXPECT_EQ(take(), (Events{"a:fixed", "a:fixed", "a:update", "a:late", "a:gui"}));
  engine.frame(0.01);  // the carried 0.01 completes a step
  EXPECT_EQ(take(), (Events{"a:fixed", "a:update", "a:late", "a:gui"}));

  engine.ctx().time.timeScale = 0;
  // Half a second would bring many fixed steps at normal scale. The per-frame hooks run
  // regardless, with a deltaTime of 0.
  engine.frame(0.5);
  EXPECT_EQ(take(), (Events{"a:update", "a:late", "a:gui"})) << "time scale 0 stops fixed steps";
  EXPECT_EQ(engine.ctx().time.deltaTime, 0.0f);
  engine.ctx().time.timeScale = 1;

  // The Ref can still be tested once the object has been freed, when the raw pointer o would
  // dangle.
  Ref<Object> oref = refTo(o);
  scene().destroy(o);
  EXPECT_TRUE(oref) << "removal waits for the end of the frame";
  EXPECT_EQ(scene().find("a"), nullptr) << "but lookups no longer see it";
  engine.frame(0.02);
  EXPECT_EQ(take(), (Events{"a:disable", "a:destroy"})) << "a removed object gets no more updates";
  EXPECT_FALSE(oref);

  Object* b = scene().create("b");
  addRecorder(b, "b");
  take();
  // Merely files a request: b goes through its frame first and is torn down with the old scene
  // afterwards.
  engine.ctx().loadScene(1);
  engine.frame(0.02);
  Events e = take();
  ASSERT_GE(e.size(), 2u);
  EXPECT_EQ(e.back(), "b:destroy") << "the load happens after the frame's own work";
  EXPECT_EQ(engine.scene()->id().index, 1);
  EXPECT_EQ(engine.scene()->find("b"), nullptr) << "nothing survives a load";
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenActivatedAndDisabledComponentsSkipUpdates) {
  Object* parent = scene().create("p");
  Object* child = scene().create("c", parent);
  parent->setActive(false);
  addRecorder(child, "c");
  EXPECT_TRUE(take().empty()) << "no awake under an inactive parent";
  engine.frame(0.02);
  EXPECT_TRUE(take().empty());
  // Activation runs awake and enable at once, while start waits for the next frame.
  parent->setActive(true);
  EXPECT_EQ(take(), (Events{"c:awake", "c:enable"}));
  engine.frame(0.02);
  EXPECT_EQ(take(), (Events{"c:start", "c:fixed", "c:update", "c:late", "c:gui"}));
  // The disable hook runs inside this call, and the frame that follows adds nothing to the log.
  child->get<Recorder>()->setEnabled(false);
  engine.frame(0.02);
  EXPECT_EQ(take(), (Events{"c:disable"}));
  EXPECT_FALSE(child->activeInHierarchy() && child->get<Recorder>()->isActiveAndEnabled());
}

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartNextFrame) {
  struct Spawner : Component {
    LifecycleTest* t = nullptr;
    bool done = false;
    void update() override {
      // Limits the spawning to one recorder; otherwise the second frame would log the awake of
      // another one.
      if (done) return;
      done = true;
      t->addRecorder(scene().create("late"), "n");
    }
  };
  auto* s = scene().create("s")->add<Spawner>();
  s->t = this;
  engine.frame(0.02);
  EXPECT_EQ(take(), (Events{"n:awake", "n:enable"})) << "no hooks before its start";
  engine.frame(0.02);
  EXPECT_EQ(take(), (Events{"n:start", "n:fixed", "n:update", "n:late", "n:gui"}));
}

TEST_F(LifecycleTest, RemovingDuringCallbacksAndDoubleRemovalAreSafe) {
  // Removes the victim twice and then its own object while its update is still running. This
  // relies on destroy only marking objects until the end of the frame: with immediate freeing the
  // second call would receive a dangling pointer.
  struct Killer : Component {
    Object* victim = nullptr;
    void update() override {
      scene().destroy(victim);
      scene().destroy(victim);
      scene().destroy(&object());
    }
  };
  Object* v = scene().create("v");
  Object* k = scene().create("k");
  k->add<Killer>()->victim = v;
  // Hangs below v, which is the object named for removal, so the "vc:destroy" entry shows that
  // children go with their parent.
  addRecorder(scene().create("vchild", v), "vc");
  take();
  Ref<Object> vr = refTo(v);
  engine.frame(0.02);
  EXPECT_FALSE(vr) << "references to removed objects read as null";
  EXPECT_EQ(scene().objectCount(), 0u);
  Events e = take();
  EXPECT_EQ(e.back(), "vc:destroy");
}

}  // namespace
}  // namespace tg
