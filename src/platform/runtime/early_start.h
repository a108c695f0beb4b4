// SPDX-License-Identifier: MIT
// The first scene's work that needs no window, done on worker threads while the game thread opens
// the preferences, the sound device and the window (the GL driver alone takes tens of
// milliseconds to load): the scene file parsed, the pictures its first frame draws (the sky's
// faces, the sprites of the objects that show, the window's icon) decoded, and its sound clips
// loaded into the clip cache.
//
//   EarlyStart early("Title");          // first thing: the workers start
//   auto runtime = Runtime::Create(...);
//   runtime->Start("Title", early);     // builds from the parse, if it succeeded
//   runtime->Step();                    // the first frame takes the decoded pictures
//   early.Finish();                     // joins the workers, frees what nobody took
//
// Nothing changes but when things happen: a scene that does not parse is parsed again by the load,
// which reports it; a picture that does not decode is decoded again where it is drawn, and a clip
// that would warn is loaded again by the scene, which warn as they always do.
// Where there are no threads (the browser) it does nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class SceneData;

class EarlyStart {
 public:
  explicit EarlyStart(std::string_view sceneName);
  ~EarlyStart();  // Finish()
  EarlyStart(const EarlyStart&) = delete;
  EarlyStart& operator=(const EarlyStart&) = delete;

  const std::string& SceneName() const { return sceneName_; }
  // The parsed scene, waiting for the parse; null when it did not parse or was taken already.
  std::shared_ptr<const SceneData> TakeScene();
  // Joins every worker and frees the pictures nobody took. Safe to call more than once.
  void Finish();

 private:
  struct Work;
  std::string sceneName_;
  std::unique_ptr<Work> work_;
};

// The picture files a scene's first frame draws: the sky of its RenderSettings when that is a folder
// of faces, and every ".png" asset of the components of objects that are active with all their
// parents; resolved under the asset roots, each once.
std::vector<std::string> FirstFramePictures(const SceneData& scene);
// The sound clips a scene's components name (every object's: clips load when the scene is built),
// as asset names, each once.
std::vector<std::string> SceneSounds(const SceneData& scene);

}  // namespace tb
