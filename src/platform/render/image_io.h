// SPDX-License-Identifier: MIT
// PNG writing for screenshots (stb_image_write, compiled privately in image_io.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tb::render_detail {

// RGBA rows top to bottom. False with `error` set when the file cannot be written.
bool WritePng(const std::filesystem::path& path, int width, int height, const uint8_t* rgba, std::string* error);

}  // namespace tb::render_detail
