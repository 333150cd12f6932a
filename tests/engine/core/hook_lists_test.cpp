// The frame passes visit only components whose type overrides the hook, in creation order,
// with the same rules for components added, disabled and removed as a walk over all of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace tg {
namespace {

using Events = std::vector<std::string>;

struct Logged : Component {
  Events* log = nullptr;
  std::string label;
  void put(const char* what) { log->push_back(label + ":" + what); }
};
struct OnlyUpdate : Logged {
  void update() override { put("update"); }
};
struct Inherits : OnlyUpdate {};  // overrides through its base
struct LateAndGui : Logged {
  void lateUpdate() override { put("late"); }
  void onGui() override { put("gui"); }
};
struct Fixed : Logged {
  void fixedUpdate() override { put("fixed"); }
};
struct Quiet : Logged {};
// Its override is private: unreachable from outside, so counted as overriding.
class Hidden : public Logged {
  void update() override { put("update"); }
};

TEST(HookMask, ComesFromTheOverridesOfTheTypeAndItsBases) {
  EXPECT_EQ(hookMaskOf<Quiet>(), 0u);
  EXPECT_EQ(hookMaskOf<OnlyUpdate>(), unsigned{kHookUpdate});
  EXPECT_EQ(hookMaskOf<Inherits>(), unsigned{kHookUpdate});
  EXPECT_EQ(hookMaskOf<LateAndGui>(), unsigned{kHookLateUpdate | kHookOnGui});
  EXPECT_EQ(hookMaskOf<Fixed>(), unsigned{kHookFixedUpdate});
  EXPECT_EQ(hookMaskOf<Hidden>() & kHookUpdate, unsigned{kHookUpdate});
}

struct HookLists : ::testing::Test {
  Events log;
  Engine engine{[](Context& ctx, const SceneId& id) { return std::make_unique<Scene>(ctx, id); }};
  HookLists() { engine.loadNow({0, {}}); }
  Scene& scene() { return *engine.scene(); }
  template <class T>
  T* add(Object* o, std::string label) {
    T* c = o->add<T>();
    c->log = &log;
    c->label = std::move(label);
    return c;
  }
  Events frame() {
    engine.frame(0.02);
    return std::exchange(log, {});
  }
};

TEST_F(HookLists, PassesKeepCreationOrderThroughAddsDisablesAndRemovals) {
  Object* a = scene().create("a");
  Object* b = scene().create("b");
  add<OnlyUpdate>(a, "u1");
  add<Quiet>(a, "q");
  add<LateAndGui>(b, "lg");
  auto* fixed = add<Fixed>(b, "f");
  add<Inherits>(a, "i");
  // Untyped additions (no mask known) still get every hook they override.
  auto* raw = new OnlyUpdate;
  raw->log = &log;
  raw->label = "raw";
  b->addComponent(std::unique_ptr<Component>(raw), "");
  EXPECT_EQ(frame(), (Events{"f:fixed", "u1:update", "i:update", "raw:update", "lg:late", "lg:gui"}));

  fixed->setEnabled(false);
  b->setActive(false);
  EXPECT_EQ(frame(), (Events{"u1:update", "i:update"})) << "disabled and inactive ones are skipped";
  b->setActive(true);
  fixed->setEnabled(true);

  scene().destroy(a);
  add<OnlyUpdate>(b, "u2");
  const Events after{"f:fixed", "raw:update", "u2:update", "lg:late", "lg:gui"};
  EXPECT_EQ(frame(), after) << "marked for removal: skipped at once, freed at the end of the frame";
  EXPECT_EQ(frame(), after) << "and the lists stay in order once the gaps are closed";
}

// A component added by another one's update waits for the next frame's passes.
struct Spawner : Logged {
  bool done = false;
  void update() override {
    put("update");
    if (done) return;
    done = true;
    auto* c = object().add<LateAndGui>();
    c->log = log;
    c->label = "new";
  }
};

TEST_F(HookLists, AComponentAddedDuringAPassStartsNextFrame) {
  add<Spawner>(scene().create("s"), "s");
  EXPECT_EQ(frame(), (Events{"s:update"}));
  EXPECT_EQ(frame(), (Events{"s:update", "new:late", "new:gui"}));
}

}  // namespace
}  // namespace tg
