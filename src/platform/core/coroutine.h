// SPDX-License-Identifier: MIT
// C++20 coroutines' library part. The browser build's libc++ (13) has it only under
// <experimental/coroutine>; its names are brought into std, where the compiler looks first.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
