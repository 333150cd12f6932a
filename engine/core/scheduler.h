#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace tg {

class Component;
struct Time;

using RoutineId = unsigned long;

// Routines and timers of one scene. Everything is owned by a component and dies with it.
class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first suspension.
  RoutineId start(Component* owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(const Component* owner);

  void invoke(Component* owner, std::function<void()> fn, double delay);
  void invokeRepeating(Component* owner, std::function<void()> fn, double firstDelay,
                       double period);
  void cancelTimers(const Component* owner);
  bool hasTimers(const Component* owner) const;

  // Frame hooks, called by the scene.
  void runFrame();          // due waits, next-frame waits, timers
  void runAfterFixedStep(); // next-fixed-step waits
  void collect();           // frees finished and stopped routines

  size_t routineCount() const;
  // Rethrows the first error a routine raised since the last call (tests, runner).
  void rethrowErrors();

 private:
  struct Entry {
    RoutineId id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerToken;
    WaitRequest wait;
    double wakeAt = 0;
    long suspendFrame = 0;
    bool running = false;
    bool stopped = false;
  };
  struct Timer {
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerToken;
    std::function<void()> fn;
    double dueAt = 0;
    double period = 0;  // 0 for one-shot
    bool cancelled = false;
  };

  void resume(Entry& e);
  void schedule(Entry& e);
  bool ownerRuns(const std::shared_ptr<LifeToken>& token, const Component* owner) const;
  void runTimers();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Timer>> timers_;
  RoutineId nextId_ = 1;
  std::exception_ptr firstError_;
};

}  // namespace tg
