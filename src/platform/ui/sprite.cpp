// SPDX-License-Identifier: MIT
#include "platform/ui/sprite.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/assets.h"
#include "platform/core/json_depth.h"
#include "platform/core/log.h"
#include "platform/ui/asset_names.h"
#include "platform/ui/stb_wrap.h"

namespace tb {
namespace {

// Loads sprites by name through a shared cache that keeps failures as well as successes. Load
// checks the name, finds the file, takes the size from the PNG header and reads the optional
// border file, leaving the pixels for Pixels to fetch on demand. FromPng decodes at once and
// bypasses the cache. Entries are not removed here, so a cached sprite outlives its users.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
  return cache;
}

bool ReadFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// The optional nine-slice borders next to the picture. A broken file warns and is ignored.
SpriteBorder ReadBorder(std::string_view name) {
  std::string sidecar(name);
  if (sidecar.ends_with(".png")) sidecar.resize(sidecar.size() - 4);
  const auto file = assets::Resolve(sidecar + ".json");
  if (file.empty()) return {};
  std::string text;
  // Nesting depth is checked before the parser sees the text. Unreadable or too deep text leaves a
  // null document, which fails the object test below and ends in the warning.
  const bool readable = ReadFile(file, text) && json_depth::FindTooDeep(text) == std::string::npos;
  // The last argument turns parse exceptions off; malformed text gives a discarded value that is
  // no object.
  const auto doc = readable ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
  SpriteBorder border;
  // A missing side passes and stays 0, while one that is negative or not a number fails.
  const auto number = [&](const char* key, float& out) {
    const auto& b = doc["border"];
    if (!b.contains(key)) return true;
    if (!b[key].is_number() || b[key].get<float>() < 0) return false;
    out = b[key].get<float>();
    return true;
  };
  // The object tests must come first, since `number` indexes into "border". One bad side discards
  // the others too: left 32 with right -1 gives no borders.
  if (doc.is_object() && doc.contains("border") && doc["border"].is_object() && number("left", border.left) &&
      number("right", border.right) && number("top", border.top) && number("bottom", border.bottom)) {
    return border;
  }
  log::Warning(file.string() +
               ": expected {\"border\": {\"left\": px, \"right\": px, \"top\": px, \"bottom\": px}}; drawing the "
               "sprite unsliced");
  return {};
}

}  // namespace

Sprite::Sprite(std::string name, ui::Image2D pixels, SpriteBorder border)
    : name_(std::move(name)), pixels_(std::move(pixels)), border_(border) {}

const ui::Image2D& Sprite::Pixels() const {
  ui::EnsurePixels(pixels_);
  return pixels_;
}

// Sprites made this way have no borders of their own.
std::shared_ptr<Sprite> Sprite::FromPng(std::string name, const void* bytes, size_t size, std::string& error) {
  ui::Image2D image;
  if (!stb::DecodePng(bytes, size, image, error)) return nullptr;
  return std::make_shared<Sprite>(std::move(name), std::move(image));
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view name) {
  auto& cache = Cache();
  // A stored null is a hit as well, so a file that appears after a failed load is not picked up.
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<Sprite> sprite;
  std::string problem;
  // Tested before Resolve, so a refused name is not looked up.
  if (!asset_names::IsSafe(name) || !name.ends_with(".png")) {
    problem = "is not a sprite name (a PNG's path under the asset folders, like \"ui/button.png\", with no \"..\")";
  } else if (const auto file = assets::Resolve(name); file.empty()) {
    problem = "not found in the asset folders";
  } else {
    std::string bytes;
    std::string error;
    ui::Image2D image;
    if (!ReadFile(file, bytes)) {
      problem = "cannot be read from " + file.string();
    } else if (!stb::PngInfo(bytes.data(), bytes.size(), image.width, image.height, error)) {
      problem = "cannot be decoded from " + file.string() + ": " + error;
    } else {
      image.file = file.string();  // the size is known; the pixels wait until they are drawn
      sprite = std::make_shared<Sprite>(std::string(name), std::move(image), ReadBorder(name));
    }
  }
  if (!problem.empty()) log::Warning("sprite \"" + std::string(name) + "\" " + problem + "; drawing a plain rectangle");
  cache.emplace(std::string(name), sprite);  // a missing sprite warns once
  return sprite;
}

}  // namespace tb
