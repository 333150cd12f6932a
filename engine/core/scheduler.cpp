/*
 * Keeps a scene's coroutines and delayed calls and runs them when the shared Time says they are
 * due. start runs a routine to its first suspension; resume then hands it to schedule, which turns
 * the wait it asked for into a wake-up mark that runFrame or runAfterFixedStep compares with the
 * clock. Stopping and cancelling only set flags. Frames and timers are freed later in collect, so
 * a routine can stop itself while it runs.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace tg {

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

RoutineId Scheduler::start(Component* owner, Routine routine) {
  if (!routine.valid()) return 0;
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->handle = routine.release();
  e->owner = owner;
  e->ownerToken = owner ? owner->lifeToken() : nullptr;
  // raw stays valid if the routine starts others: entries_ may reallocate, but the Entry itself is
  // on the heap.
  Entry* raw = e.get();
  entries_.push_back(std::move(e));
  resume(*raw);
  return raw->id;
}

void Scheduler::resume(Entry& e) {
  // While running is set, the passes do not re-enter this routine and collect keeps its frame.
  e.running = true;
  e.wait = {};
  e.handle.resume();
  e.running = false;
  auto& p = e.handle.promise();
  if (p.error) {
    if (!firstError_) firstError_ = p.error;
    p.error = nullptr;
    e.stopped = true;
  }
  if (e.handle.done()) e.stopped = true;
  if (!e.stopped) schedule(e);
}

void Scheduler::schedule(Entry& e) {
  e.wait = e.handle.promise().request;
  // Cleared so that a later bare suspend does not repeat the old wait. A wait(0.5) asked for at
  // time 2.0 gives wakeAt 2.5.
  e.handle.promise().request = {};
  e.suspendFrame = time_.frameCount;
  switch (e.wait.kind) {
    case WaitKind::Seconds: e.wakeAt = time_.time + e.wait.seconds; break;
    case WaitKind::RealSeconds: e.wakeAt = time_.unscaledTime + e.wait.seconds; break;
    case WaitKind::NextFixedStep: e.wakeAt = static_cast<double>(time_.fixedStepCount); break;
    default: e.wakeAt = static_cast<double>(time_.frameCount); break;  // a bare suspend
  }
}

void Scheduler::stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id) e->stopped = true;
}

void Scheduler::stopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->stopped = true;
}

bool Scheduler::ownerRuns(const std::shared_ptr<LifeToken>& token, const Component* owner) const {
  if (!owner) return true;
  // The token is tested first because owner may point to freed memory once alive is false.
  return token && token->alive && !owner->destroyPending();
}

void Scheduler::runFrame() {
  // Entries added while this runs wait for the next pass.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.running || !ownerRuns(e.ownerToken, e.owner)) continue;
    bool due = false;
    switch (e.wait.kind) {
      // The small margin lets a wait end on the frame where summed frame times fall just short of
      // the mark through rounding.
      case WaitKind::Seconds: due = time_.time >= e.wakeAt - 1e-9; break;
      case WaitKind::RealSeconds: due = time_.unscaledTime >= e.wakeAt - 1e-9; break;
      case WaitKind::NextFixedStep: due = false; break;
      default: due = static_cast<double>(time_.frameCount) > e.wakeAt; break;
    }
    // A wait that began this frame never ends in the same frame.
    if (e.suspendFrame == time_.frameCount) due = false;
    if (due) resume(e);
  }
  runTimers();
}

void Scheduler::runAfterFixedStep() {
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.running || e.wait.kind != WaitKind::NextFixedStep) continue;
    if (!ownerRuns(e.ownerToken, e.owner)) continue;
    // A wait that began at step count 5 ends once the count reaches 6.
    if (static_cast<double>(time_.fixedStepCount) > e.wakeAt) resume(e);
  }
}

void Scheduler::invoke(Component* owner, std::function<void()> fn, double delay) {
  auto t = std::make_unique<Timer>();
  t->owner = owner;
  t->ownerToken = owner ? owner->lifeToken() : nullptr;
  t->fn = std::move(fn);
  t->dueAt = time_.time + std::max(0.0, delay);
  timers_.push_back(std::move(t));
}

void Scheduler::invokeRepeating(Component* owner, std::function<void()> fn, double firstDelay,
                                double period) {
  invoke(owner, std::move(fn), firstDelay);
  // A period of 0 would fire every frame forever in one pass; treat it as one frame.
  timers_.back()->period = period > 0 ? period : 1e-6;
}

void Scheduler::cancelTimers(const Component* owner) {
  for (auto& t : timers_)
    if (t->owner == owner) t->cancelled = true;
}

bool Scheduler::hasTimers(const Component* owner) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](auto& t) { return t->owner == owner && !t->cancelled; });
}

void Scheduler::runTimers() {
  size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    Timer* t = timers_[i].get();
    if (t->cancelled) continue;
    if (!ownerRuns(t->ownerToken, t->owner)) {
      t->cancelled = true;
      continue;
    }
    if (time_.time < t->dueAt - 1e-9) continue;
    // On an inactive object a repeating timer lets this period pass without a call, while a
    // one-shot stays due and fires once the object is active again.
    if (t->owner && !t->owner->object().activeInHierarchy()) {
      if (t->period > 0) t->dueAt += t->period;
      continue;
    }
    // Advanced from the due time, not from now, so lateness does not add up. With period 0.1, due
    // 1.0 and time 1.25, it fires now and is next due at 1.1, so the following passes catch up one
    // call each.
    if (t->period > 0)
      t->dueAt += t->period;
    else
      t->cancelled = true;
    auto fn = t->fn;  // the call may add timers and move the vector
    fn();
  }
}

void Scheduler::collect() {
  auto deadOwner = [&](const Entry& e) { return !ownerRuns(e.ownerToken, e.owner); };
  for (auto& e : entries_)
    if (!e->running && (e->stopped || deadOwner(*e)) && e->handle) {
      // A finished coroutine is still suspended at its end, so its frame needs this explicit
      // destroy.
      e->handle.destroy();
      e->handle = {};
    }
  std::erase_if(entries_, [](auto& e) { return !e->handle && !e->running; });
  std::erase_if(timers_, [](auto& t) { return t->cancelled; });
}

size_t Scheduler::routineCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) {
    return e->handle && !e->stopped;
  }));
}

void Scheduler::rethrowErrors() {
  if (auto e = std::exchange(firstError_, nullptr)) std::rethrow_exception(e);
}

}  // namespace tg
