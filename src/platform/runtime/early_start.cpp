// SPDX-License-Identifier: MIT
#include "platform/runtime/early_start.h"

#include <algorithm>
#include <future>
#include <thread>

#include "platform/audio/audio_clip.h"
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

// What the game thread and the worker share. It sits on the heap behind work_, so its address
// holds while the worker uses it. The worker fills the promise, TakeScene or Finish empties the
// future, and Finish joins the thread before any of it is destroyed.
struct EarlyStart::Work {
  std::filesystem::path file;
  std::promise<std::shared_ptr<SceneData>> parsed;  // kept by the worker as soon as it has parsed
  // Must stay below parsed: members are initialised in the order they are declared, and this one
  // takes its future from that promise.
  std::future<std::shared_ptr<SceneData>> scene = parsed.get_future();
  std::thread worker;
};

std::vector<std::string> FirstFramePictures(const SceneData& scene) {
  std::vector<std::string> files;
  // Drops empty names and repeats, and keeps the order in which files are first met.
  auto add = [&files](const std::string& file) {
    if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  };
  std::vector<bool> shown(scene.objects.size(), false);
  for (size_t i = 0; i < scene.objects.size(); ++i) {
    const ObjectData& object = scene.objects[i];
    // Relies on parents standing before their children in the list. A parent's flag then already
    // covers its own ancestors, so one lookup is enough; a parent placed later would still read
    // false and hide the child.
    shown[i] = object.active && (object.parent < 0 || shown[static_cast<size_t>(object.parent)]);
    if (!shown[i]) continue;
    for (const ComponentData& component : object.components) {
      for (const auto& [field, value] : component.fields) {
        if (!value.is_string()) continue;
        const std::string& text = value.get_ref<const std::string&>();
        // The sky is tested first because its one string can stand for several files, which
        // SkyFaceFiles lists.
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

std::vector<std::string> SceneSounds(const SceneData& scene) {
  std::vector<std::string> names;
  // Asset fields may hold something other than a string, and non-sound assets share the same field
  // kind, so both are filtered here by type and by file ending.
  auto add = [&names](const nlohmann::json& value) {
    if (!value.is_string()) return;
    const std::string& name = value.get_ref<const std::string&>();
    const bool sound = name.ends_with(".wav") || name.ends_with(".ogg") || name.ends_with(".flac");
    if (sound && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  for (const ObjectData& object : scene.objects) {
    for (const ComponentData& component : object.components) {
      for (const auto& [field, value] : component.fields) {
        if (field->kind == FieldKind::Asset) add(value);
        if (field->kind == FieldKind::List && field->elementKind == FieldKind::Asset && value.is_array()) {
          for (const auto& element : value) add(element);
        }
      }
    }
  }
  return names;
}

EarlyStart::EarlyStart(std::string_view sceneName) : sceneName_(sceneName) {
#ifndef __EMSCRIPTEN__
  work_ = std::make_unique<Work>();
  work_->file = assets::SceneFile(sceneName);
  if (work_->file.empty()) {  // the load says so
    // The promise is fulfilled even without a worker; otherwise TakeScene would wait for ever.
    work_->parsed.set_value(nullptr);
    return;
  }
  // The icon needs no parse: its decode starts at once.
  if (auto icon = assets::Resolve(kWindowIcon); !icon.empty()) early_pictures::Start({icon.string()});
  // The thread gets a plain pointer and its own copy of the name, so it never touches the
  // EarlyStart object itself.
  Work* work = work_.get();
  work->worker = std::thread([work, name = sceneName_] {
    std::vector<std::string> errors;
    std::shared_ptr<SceneData> scene = ParseSceneFile(work->file, name, errors);
    // Comes before the promise is fulfilled, so whoever receives the scene knows its pictures have
    // already been asked for.
    if (scene) early_pictures::Start(FirstFramePictures(*scene));
    // Handed over before the sounds, so TakeScene does not wait for clips. From here both threads
    // may read the same scene, and neither may change it.
    work->parsed.set_value(scene);
    // Into the clip cache before the build asks for them (the build's own loads do not wait).
    if (scene) {
      for (const std::string& sound : SceneSounds(*scene)) AudioClip::LoadAhead(sound);
    }
  });
#endif
}

EarlyStart::~EarlyStart() { Finish(); }

std::shared_ptr<const SceneData> EarlyStart::TakeScene() {
  // A future gives its value once and is invalid afterwards, which is how a second call comes to
  // return null.
  if (!work_ || !work_->scene.valid()) return nullptr;
  return work_->scene.get();
}

void EarlyStart::Finish() {
  if (!work_) return;
  // The join comes first because the worker itself starts pictures; cleaning up earlier could miss
  // some. After it the promise is certainly fulfilled, so the get below cannot block and just
  // drops an untaken scene.
  if (work_->worker.joinable()) work_->worker.join();
  if (work_->scene.valid()) work_->scene.get();
  early_pictures::Finish();
}

}  // namespace tb
