# SPDX-License-Identifier: MIT
# Cross compiling for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Programs built here run on the build machine; libraries and headers come from the cross tree.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Lets `ctest` run the check program through qemu-user when it is installed.
find_program(TILTBALL_QEMU_AARCH64 qemu-aarch64)
if(TILTBALL_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${TILTBALL_QEMU_AARCH64};-L;/usr/aarch64-linux-gnu")
endif()
