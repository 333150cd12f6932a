/*
 * Exercises the routines and timers that a component starts and the engine resumes while it runs
 * frames. Waiter's routines leave marks in seen, and the tests push time forward with run(), by
 * default 0.02 s a frame, to find out when a wait ended. Scaled time halts at time scale zero,
 * unscaled time goes on, and several tests tell the two apart. The last test leaves routines aside
 * and counts fixed steps directly.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace tg {
namespace {

struct Waiter : Component {
  std::vector<std::string> seen;
  // The mark is taken by value so that the coroutine frame holds its own copy. A reference to the
  // caller's temporary string would dangle after the first wait.
  Routine waitThenMark(double s, std::string mark) {
    co_await wait(s);
    seen.push_back(mark);
  }
  Routine realtime(double s) {
    co_await waitRealtime(s);
    seen.push_back("real");
  }
  Routine frames() {
    seen.push_back("f0");
    co_await nextFrame();
    seen.push_back("f1");
    co_await nextFrame();
    seen.push_back("f2");
  }
  Routine fixedSteps() {
    for (int i = 0; i < 3; ++i) {
      co_await nextFixedStep();
      seen.push_back("step");
    }
  }
  Routine throwing() {
    // Waiting first moves the throw into a later frame, away from the startRoutine call.
    co_await nextFrame();
    throw std::runtime_error("boom");
  }
};

struct RoutineTest : ::testing::Test {
  Engine engine{[](Context& ctx, const SceneId& id) { return std::make_unique<Scene>(ctx, id); }};
  Waiter* w = nullptr;
  RoutineTest() {
    engine.loadNow({0, {}});
    w = engine.scene()->create("w")->add<Waiter>();
  }
  void run(int frames, double dt = 0.02) {
    for (int i = 0; i < frames; ++i) engine.frame(dt);
  }
};

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroAndRealtimeWaitsDoNot) {
  w->startRoutine(w->waitThenMark(1.0, "scaled"));
  w->startRoutine(w->realtime(1.0));
  // Both waits stand at 0.5 s after this. The 100 paused frames carry the realtime wait past 1.0 s
  // and leave the scaled one where it was.
  run(25);  // 0.5 s
  engine.ctx().time.timeScale = 0;
  run(100);  // 2 s unscaled, no scaled time
  EXPECT_EQ(w->seen, (std::vector<std::string>{"real"}));
  engine.ctx().time.timeScale = 1;
  run(24);
  EXPECT_EQ(w->seen.size(), 1u) << "0.98 scaled seconds have passed";
  // Brings scaled time to 1.02 s, beyond the limit even if the summed frame times round slightly
  // low.
  run(2);
  EXPECT_EQ(w->seen, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, NextFrameAndNextFixedStep) {
  w->startRoutine(w->frames());
  EXPECT_EQ(w->seen, (std::vector<std::string>{"f0"})) << "runs at once to its first wait";
  run(1);
  EXPECT_EQ(w->seen.back(), "f1");
  run(1);
  EXPECT_EQ(w->seen.back(), "f2");
  w->seen.clear();
  w->startRoutine(w->fixedSteps());
  // The routine wants three steps and gets two, so it is still waiting for its third when the
  // pause begins.
  run(1, 0.04);  // two fixed steps in one frame
  EXPECT_EQ(w->seen.size(), 2u);
  engine.ctx().time.timeScale = 0;
  run(5);
  EXPECT_EQ(w->seen.size(), 2u) << "no fixed steps while paused";
}

TEST_F(RoutineTest, RoutinesDieWithDeactivationAndRemovalButNotWithDisable) {
  w->startRoutine(w->waitThenMark(0.1, "a"));
  w->setEnabled(false);
  run(10);
  EXPECT_EQ(w->seen, (std::vector<std::string>{"a"})) << "a disabled component keeps its routines";
  w->setEnabled(true);
  w->startRoutine(w->waitThenMark(0.1, "b"));
  // Stops "b" for good: activating the object again and running 0.2 s, twice the wait, does not
  // bring its mark.
  w->object().setActive(false);
  run(10);
  w->object().setActive(true);
  run(10);
  EXPECT_EQ(w->seen.size(), 1u) << "deactivation stops routines";
  w->startRoutine(w->waitThenMark(0.1, "c"));
  engine.scene()->destroy(&w->object());
  run(10);
  // The component has been freed with its object by now and w dangles, so the scheduler is asked
  // instead of w->seen.
  EXPECT_EQ(engine.scene()->scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, ErrorsInRoutinesSurface) {
  w->startRoutine(w->throwing());
  // The exception does not leave frame(); the scheduler keeps it until rethrowErrors is called.
  run(2);
  EXPECT_THROW(engine.scene()->scheduler().rethrowErrors(), std::runtime_error);
}

TEST_F(RoutineTest, RepeatingTimersFollowScaledTime) {
  int ticks = 0, once = 0;
  w->invokeRepeating([&] { ++ticks; }, 0.5, 0.25);
  w->invoke([&] { ++once; }, 0.3);
  run(25);  // 0.5 s: first tick due
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(once, 1);
  run(25);  // to 1.0 s: ticks at 0.75 and 1.0
  EXPECT_EQ(ticks, 3);
  engine.ctx().time.timeScale = 0;
  run(100);
  EXPECT_EQ(ticks, 3) << "paused timers do not tick";
  engine.ctx().time.timeScale = 1;
  w->cancelInvoke();
  // A further second would bring four more ticks at 0.25 s if the timer had survived.
  run(50);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(once, 1);
}

TEST(FrameLoop, SlowFramesRunABoundedNumberOfSteps) {
  struct Count : Component {
    int n = 0;
    void fixedUpdate() override { ++n; }
  };
  Engine engine{[](Context& ctx, const SceneId& id) { return std::make_unique<Scene>(ctx, id); }};
  engine.loadNow({0, {}});
  auto* c = engine.scene()->create("c")->add<Count>();
  engine.frame(0.0);
  // Five seconds would need 250 steps of 0.02 s, more than one frame may run.
  engine.frame(5.0);
  EXPECT_EQ(c->n, Time::kMaxFixedStepsPerFrame);
  engine.frame(0.02);
  EXPECT_EQ(c->n, Time::kMaxFixedStepsPerFrame + 1) << "the backlog is dropped, not replayed";
  // 1.0 / 50 has no exact binary form, so a drifting sum could skip or double a step; 50 frames
  // must add exactly 50.
  for (int i = 0; i < 50; ++i) engine.frame(1.0 / 50);
  EXPECT_EQ(c->n, Time::kMaxFixedStepsPerFrame + 51) << "50 fps gives one step a frame";
}

}  // namespace
}  // namespace tg
