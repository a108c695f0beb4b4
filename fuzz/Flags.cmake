# SPDX-License-Identifier: MIT
# Coverage feedback for libFuzzer in every library, with the sanitizers that turn a quiet fault
# into a finding. Included by the top-level CMakeLists.txt before any target is defined.
add_compile_options(-fsanitize=fuzzer-no-link)
if(NOT TILTBALL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# clang 14 cannot emit the function-type check's prologue for a coroutine split across sections
# once coverage is on ("Cannot represent a difference across sections"); that one check goes.
add_compile_options(-fno-sanitize=function)
