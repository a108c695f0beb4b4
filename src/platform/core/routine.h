// SPDX-License-Identifier: MIT
// Routines: C++20 coroutines that a component starts by name and that run one step per frame.
//
//   tb::Routine LoadData() {
//     while (!done) {
//       ...
//       co_await tb::NextFrame{};   // exactly one frame later
//     }
//   }
//
// A routine starts suspended; StartRoutine runs its first step at once, then the engine resumes it
// once per frame after the frame ticks. It ends when the body returns or its component goes away.
#pragma once

#include <exception>
#include <utility>

#include "platform/core/coroutine.h"

namespace tb {

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  // Runs the routine up to its next yield (or its end).
  void Resume() {
    if (!Done()) handle_.resume();
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  std::coroutine_handle<promise_type> handle_;
};

// `co_await NextFrame{}` suspends the routine until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

}  // namespace tb
