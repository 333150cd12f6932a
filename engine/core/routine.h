#pragma once
// The one header through which game code uses coroutines. A routine is started by a component
// (Component::startRoutine) and suspends with co_await wait(s), waitRealtime(s), nextFrame()
// or nextFixedStep(). The scheduler owns the frame; it never destroys a routine while it runs.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// Older libc++ (Emscripten's) has the coroutine types only under std::experimental.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <exception>
#include <utility>

namespace tg {

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, NextFixedStep };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest request;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().request = request; }
  void await_resume() const noexcept {}
};

// Scaled seconds: a paused game (time scale 0) never finishes the wait.
inline WaitAwaiter wait(double seconds) { return {{WaitKind::Seconds, seconds}}; }
// Unscaled seconds: runs on while paused.
inline WaitAwaiter waitRealtime(double seconds) { return {{WaitKind::RealSeconds, seconds}}; }
inline WaitAwaiter nextFrame() { return {{WaitKind::NextFrame, 0}}; }
inline WaitAwaiter nextFixedStep() { return {{WaitKind::NextFixedStep, 0}}; }

}  // namespace tg
