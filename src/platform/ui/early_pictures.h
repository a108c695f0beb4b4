// SPDX-License-Identifier: MIT
// Pictures decoded ahead of their first use, on worker threads, while the game thread does
// something slower that needs no pictures (a window opening: the GL driver loading itself).
//
//   early_pictures::Start({"/.../skies/Skybox2/px.png", "/.../ui/logo.png"});
//   ...                                   // the window opens meanwhile
//   early_pictures::Take(file)            // at the picture's first decode: its pixels, if early
//   early_pictures::Finish();             // after the first frame: joins, frees what nobody took
//
// Files are named by the path the loaders resolve them to. Only what decodes cleanly is kept: a
// file that fails is decoded again by its loader, which warns as it always does. Where there are
// no threads (the browser) Start does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tb::early_pictures {

struct Decoded {
  int width = 0;              // pixels
  int height = 0;             // pixels
  std::vector<uint8_t> rgba;  // rows top to bottom
};

// Starts decoding these PNG files on two worker threads. Files already started are skipped.
void Start(const std::vector<std::string>& files);
// The pixels of `file` when it was started and decoded cleanly, waiting for a decode under way;
// handed out once. Nothing for a file never started, one no worker has reached yet (the caller's
// own decode is quicker than a wait) or one that failed.
std::optional<Decoded> Take(const std::string& file);
// Stops the workers after the decode each has under way, joins them and frees every picture
// nobody took. Safe to call at any time and more than once.
void Finish();
// Waits until no started file is waiting for a worker or being decoded (tests).
void WaitUntilDecoded();
// Files started and not yet taken or finished (tests).
size_t Pending();

}  // namespace tb::early_pictures
