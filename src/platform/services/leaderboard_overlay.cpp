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

std::function<std::string()>& Notes() {
  static std::function<std::string()> notes;
  return notes;
}

// The game's notes in the lower part of the panel, in two columns.
void ShowNotes(GameObject& root, GameObject* panel) {
  const std::string text = Notes() ? Notes()() : std::string();
  const size_t split = text.find("\n\t\n");
  const std::string left = text.substr(0, split);
  const std::string right = split == std::string::npos ? std::string() : text.substr(split + 3);
  for (int column = 0; column < 2; ++column) {
    const std::string name = std::string(kLeaderboardNotes) + (column == 0 ? "" : "2");
    const std::string& content = column == 0 ? left : right;
    if (Text* open = FindText(root, name)) {
      open->text = content;
    } else if (panel && !content.empty()) {
      const float x0 = column == 0 ? 0.08f : 0.52f;
      AddLabel(*panel, name, content, {x0, 0.15f}, {x0 + 0.4f, 0.47f}, 30.0f, kInk, TextAlignment::LowerLeft);
    }
  }
}

}  // namespace

void SetLeaderboardNotes(std::function<std::string()> notes) { Notes() = std::move(notes); }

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
    ShowNotes(*open, nullptr);
    return *open;
  }
  GameObject& root = engine.CreateObject(kLeaderboardObject);
  GameObject& backdrop = CreateOverlayRoot(root, kBackdrop);
  GameObject& panel =
      AddPicture(backdrop, "LeaderboardPanel", "ui/panel.png", {0.08f, 0.16f}, {0.92f, 0.84f}, kPanel, 48.0f);
  AddLabel(panel, "LeaderboardTitle", std::string(title), {0.05f, 0.86f}, {0.95f, 0.96f}, 72.0f, kInk);
  AddLabel(panel, kLeaderboardEntries, LeaderboardText(entries), {0.1f, 0.2f}, {0.9f, 0.84f}, 48.0f, kInk,
           TextAlignment::UpperLeft);
  ShowNotes(root, &panel);
  Button& close = AddButton(panel, kLeaderboardCloseButton, "Close", {0.3f, 0.04f}, {0.7f, 0.14f});
  auto& overlay = root.AddComponent<LeaderboardOverlay>();
  close.AddClickListener([&overlay] { overlay.Close(); });
  return root;
}

TILTBALL_COMPONENT(LeaderboardOverlay);

}  // namespace tb::services
