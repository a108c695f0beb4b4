// SPDX-License-Identifier: MIT
// stb_vorbis's implementation, on its own: its internal macros stay out of every other file.
#include <stb_vorbis.h>
