// SPDX-License-Identifier: MIT
// Registering designer fields that a component inherits from a shared base class.
//
// TypeBuilder<T>::Field deduces its member type from `M T::*`, which a pointer to a base's member
// (`M Base::*`) does not match; this converts it explicitly so the table can list inherited fields
// in whatever order each component declares them.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/reflection.h"

namespace tb {

template <class T, class M, class B>
void BaseField(TypeBuilder<T>& t, std::string name, M B::*member, std::string help) {
  static_assert(std::is_base_of_v<B, T>, "the member must belong to a base of the component");
  t.template Field<M>(std::move(name), static_cast<M T::*>(member), std::move(help));
}

}  // namespace tb
