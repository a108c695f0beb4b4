// SPDX-License-Identifier: MIT
#include "platform/runtime/early_start.h"

#include <algorithm>
#include <thread>

#include "platform/core/assets.h"
#include "platform/core/reflection.h"
#include "platform/render/material.h"
#include "platform/scene/scene_data.h"
#include "platform/ui/early_pictures.h"

namespace tb {
namespace {

// The window's icon (render/window.cpp): decoded while the window opens, drawn when it has.
constexpr const char* kWindowIcon = "ui/app_icon.png";

}  // namespace

struct EarlyStart::Work {
  std::filesystem::path file;
  std::shared_ptr<SceneData> scene;  // written by the worker before it ends
  std::thread worker;
};

std::vector<std::string> FirstFramePictures(const SceneData& scene) {
  std::vector<std::string> files;
  auto add = [&files](const std::string& file) {
    if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  };
  std::vector<bool> shown(scene.objects.size(), false);
  for (size_t i = 0; i < scene.objects.size(); ++i) {
    const ObjectData& object = scene.objects[i];
    shown[i] = object.active && (object.parent < 0 || shown[static_cast<size_t>(object.parent)]);
    if (!shown[i]) continue;
    for (const ComponentData& component : object.components) {
      for (const auto& [field, value] : component.fields) {
        if (!value.is_string()) continue;
        const std::string& text = value.get_ref<const std::string&>();
        if (component.type->name == "RenderSettings" && field->name == "sky") {
          for (const std::string& face : SkyFaceFiles(text)) add(face);
        } else if (field->kind == FieldKind::Asset && text.ends_with(".png")) {
          add(assets::Resolve(text).string());
        }
      }
    }
  }
  return files;
}

EarlyStart::EarlyStart(std::string_view sceneName) : sceneName_(sceneName) {
#ifndef __EMSCRIPTEN__
  work_ = std::make_unique<Work>();
  work_->file = assets::SceneFile(sceneName);
  if (work_->file.empty()) return;  // the load says so
  // The icon needs no parse: its decode starts at once.
  if (auto icon = assets::Resolve(kWindowIcon); !icon.empty()) early_pictures::Start({icon.string()});
  Work* work = work_.get();
  work->worker = std::thread([work, name = sceneName_] {
    std::vector<std::string> errors;
    std::shared_ptr<SceneData> scene = ParseSceneFile(work->file, name, errors);
    if (scene) early_pictures::Start(FirstFramePictures(*scene));
    work->scene = std::move(scene);
  });
#endif
}

EarlyStart::~EarlyStart() { Finish(); }

std::shared_ptr<const SceneData> EarlyStart::TakeScene() {
  if (!work_) return nullptr;
  if (work_->worker.joinable()) work_->worker.join();
  return std::move(work_->scene);
}

void EarlyStart::Finish() {
  if (!work_) return;
  if (work_->worker.joinable()) work_->worker.join();
  work_->scene.reset();
  early_pictures::Finish();
}

}  // namespace tb
