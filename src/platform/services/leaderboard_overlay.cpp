#include "platform/services/leaderboard_overlay.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/overlay_ui.h"
#include "platform/ui/ui.h"

namespace tb::services {
namespace {

constexpr Color kBackdrop{0.02f, 0.04f, 0.1f, 0.78f};
constexpr Color kPanel{0.97f, 0.97f, 0.99f, 1.0f};
constexpr Color kInk{0.15f, 0.15f, 0.2f, 1.0f};

GameObject* OpenOverlay(Engine& engine) {
  for (const auto& object : engine.Objects()) {
    if (object->Name() == kLeaderboardObject && !object->IsDestroyPending() && object->GetComponent<LeaderboardOverlay>()) {
      return object.get();
    }
  }
  return nullptr;
}

Text* FindText(GameObject& root, std::string_view name) {
  std::vector<Transform*> stack{&root.GetTransform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->Object().Name() == name) return t->Object().GetComponent<Text>();
    for (Transform* child : t->Children()) stack.push_back(child);
  }
  return nullptr;
}

}  // namespace

void LeaderboardOverlay::Describe(TypeBuilder<LeaderboardOverlay>& t) {
  t.Operation("Close", &LeaderboardOverlay::Close);
}

void LeaderboardOverlay::Close() { scene::Destroy(Object()); }

std::string LeaderboardText(std::span<const social::ScoreEntry> entries) {
  if (entries.empty()) return "No scores yet";
  std::string text;
  for (size_t i = 0; i < entries.size() && i < kLeaderboardRows; ++i) {
    if (i > 0) text += '\n';
    text += std::to_string(i + 1) + ".  " + entries[i].userName + "   " + std::to_string(entries[i].score);
  }
  return text;
}

GameObject& OpenLeaderboardOverlay(Engine& engine, std::string_view title, std::span<const social::ScoreEntry> entries) {
  if (GameObject* open = OpenOverlay(engine)) {
    if (Text* list = FindText(*open, kLeaderboardEntries)) list->text = LeaderboardText(entries);
    if (Text* heading = FindText(*open, "LeaderboardTitle")) heading->text = std::string(title);
    return *open;
  }
  GameObject& root = engine.CreateObject(kLeaderboardObject);
  GameObject& backdrop = CreateOverlayRoot(root, kBackdrop);
  GameObject& panel =
      AddPicture(backdrop, "LeaderboardPanel", "ui/panel.png", {0.08f, 0.16f}, {0.92f, 0.84f}, kPanel, 48.0f);
  AddLabel(panel, "LeaderboardTitle", std::string(title), {0.05f, 0.86f}, {0.95f, 0.96f}, 72.0f, kInk);
  AddLabel(panel, kLeaderboardEntries, LeaderboardText(entries), {0.1f, 0.2f}, {0.9f, 0.84f}, 48.0f, kInk,
           TextAlignment::UpperLeft);
  Button& close = AddButton(panel, kLeaderboardCloseButton, "Close", {0.3f, 0.04f}, {0.7f, 0.14f});
  auto& overlay = root.AddComponent<LeaderboardOverlay>();
  close.AddClickListener([&overlay] { overlay.Close(); });
  return root;
}

TILTBALL_COMPONENT(LeaderboardOverlay);

}  // namespace tb::services
