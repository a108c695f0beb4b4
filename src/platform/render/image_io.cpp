// SPDX-License-Identifier: MIT
// stb_image and stb_image_write, compiled with internal linkage so that other modules can carry
// their own copies without clashing symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/render/image_io.h"
#include "platform/render/material.h"

#include "platform/core/log.h"
#include "platform/core/picture_limits.h"
#include "platform/ui/early_pictures.h"

namespace tb {
namespace {

std::atomic<uint64_t> decodes{0};

bool Decode(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string* error) {
  // Decoded ahead on a worker while the window opened: the same file's pixels, already here.
  if (auto early = early_pictures::Take(path)) {
    width = early->width;
    height = early->height;
    rgba = std::move(early->rgba);
    return true;
  }
  if (std::string problem = picture_limits::FileSizeProblem(path); !problem.empty()) {
    if (error) *error = problem;
    return false;
  }
  int channels = 0;
  decodes.fetch_add(1, std::memory_order_relaxed);
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable picture";
    return false;
  }
  rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return true;
}

}  // namespace

uint64_t TextureDecodeCount() { return decodes.load(std::memory_order_relaxed); }

bool ReadTextureInfo(const std::string& path, int& width, int& height, std::string* error) {
  if (std::string problem = picture_limits::FileSizeProblem(path); !problem.empty()) {
    if (error) *error = problem;
    return false;
  }
  int channels = 0;
  if (!stbi_info(path.c_str(), &width, &height, &channels) || width <= 0 || height <= 0) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable picture";
    return false;
  }
  return true;
}

std::shared_ptr<Texture> ReadTextureFile(const std::string& path, std::string* error) {
  auto texture = std::make_shared<Texture>();
  if (!Decode(path, texture->width, texture->height, texture->rgba, error)) return nullptr;
  return texture;
}

const std::vector<uint8_t>& Texture::Pixels() {
  if (!rgba.empty() || file.empty()) return rgba;
  std::string error;
  int w = 0, h = 0;
  if (!Decode(file, w, h, rgba, &error) || w != width || h != height) {
    log::Warning("picture " + file + ": " + (error.empty() ? "changed size since it was loaded" : error) +
                 "; drawn without it");
    rgba.clear();
    width = height = 0;
    file.clear();  // warned once: not tried again
  }
  return rgba;
}

void DecodeSideBySide(std::span<Texture* const> pictures) {
  // Each worker writes only its own picture; the names and sizes it reads do not change meanwhile.
  auto decodeOne = [](Texture* picture) {
    if (!picture || !picture->rgba.empty() || picture->file.empty()) return;
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (Decode(picture->file, w, h, pixels, nullptr) && w == picture->width && h == picture->height) {
      picture->rgba = std::move(pixels);
    }
  };
#ifdef __EMSCRIPTEN__
  for (Texture* picture : pictures) decodeOne(picture);
#else
  // Pictures decoded early need no thread: only the rest are shared out.
  std::vector<Texture*> rest;
  for (Texture* picture : pictures) {
    if (!picture || !picture->rgba.empty() || picture->file.empty()) continue;
    if (auto early = early_pictures::Take(picture->file);
        early && early->width == picture->width && early->height == picture->height) {
      picture->rgba = std::move(early->rgba);
    } else {
      rest.push_back(picture);
    }
  }
  pictures = rest;
  // Three at a time, this thread being one: each more thread costs the window's peak about 1.7 MB
  // (its own malloc arena and a picture's buffers) for one decode's time less (8 ms for a sky face).
  constexpr size_t kThreads = 3;
  const size_t helpers = std::min(pictures.size(), kThreads) - (pictures.empty() ? 0 : 1);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < pictures.size(); i = next++) decodeOne(pictures[i]);
  };
  std::vector<std::thread> workers;
  workers.reserve(helpers);
  for (size_t i = 0; i < helpers; ++i) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
#endif
}

void Texture::ReleasePixels() {
  if (file.empty()) return;
  rgba.clear();
  rgba.shrink_to_fit();
}

namespace render_detail {
namespace {
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

bool WritePng(const std::filesystem::path& path, int width, int height, const uint8_t* rgba, std::string* error) {
  std::string encoded;
  if (!stbi_write_png_to_func(AppendBytes, &encoded, width, height, 4, rgba, width * 4)) {
    if (error) *error = "PNG encoding failed";
    return false;
  }
  // Written whole to a temporary name, then renamed: a failed write never leaves half a picture.
  const auto temporary = path.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      if (error) *error = std::string("cannot open for writing: ") + std::strerror(errno);
      return false;
    }
    out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
    out.close();
    if (!out) {
      if (error) *error = "write failed";
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, path, renameError);
  if (renameError) {
    if (error) *error = renameError.message();
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace render_detail
}  // namespace tb
