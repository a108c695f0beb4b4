// SPDX-License-Identifier: MIT
// An allocator for large buffers that start out blank: the block comes from calloc, which takes
// fresh pages from the system for a large block without writing them, and growing the vector
// leaves the new elements as those zeros. A picture made blank then costs memory only where
// something is drawn into it. Meant for buffers sized once from empty; a vector shrunk and grown
// again keeps its old bytes.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace tb::ui {

template <typename T>
struct ZeroedPages {
  using value_type = T;

  ZeroedPages() = default;
  template <typename U>
  ZeroedPages(const ZeroedPages<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (void* block = std::calloc(count, sizeof(T))) return static_cast<T*>(block);
    throw std::bad_alloc();
  }
  void deallocate(T* block, std::size_t) noexcept { std::free(block); }

  // The new element is the calloc'd zero already.
  template <typename U>
  void construct(U*) noexcept {}
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }

  template <typename U>
  bool operator==(const ZeroedPages<U>&) const noexcept {
    return true;
  }
};

}  // namespace tb::ui
