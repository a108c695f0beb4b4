// SPDX-License-Identifier: MIT
#include "platform/services/leaderboard_overlay.h"
#include "platform/i18n/language.h"

#include <algorithm>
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
constexpr Color kHeadingInk{0.13f, 0.34f, 0.7f, 1.0f};

// The panel's parts, in the panel's own anchors: title on top, lines in between, the button below.
constexpr float kLinesTop = 0.85f;
constexpr float kLinesBottom = 0.17f;
constexpr float kLinesLeft = 0.07f;
constexpr float kLinesRight = 0.93f;
constexpr float kColumnGap = 0.06f;
// A short list keeps the height of a line as if 14 stood in the column, from the top.
constexpr size_t kRoomyLines = 14;
// The panel covers 84 % of a portrait screen's width and 68 % of its height. On a landscape
// screen 68 % of the height would squash the lines and the button, so the panel takes up to 90 %
// of the height there, never more than its portrait height, and a width it reads well at.
constexpr float kPanelWidthShare = 0.84f;
constexpr float kPanelHeightShare = 0.68f;
constexpr float kPanelTallestShare = 0.9f;
constexpr float kPortraitPanelHeight = 1920.0f * kPanelHeightShare;  // canvas units
constexpr float kWidestPanel = 1400.0f;

struct PanelFit {
  Vec2 anchorMin;
  Vec2 anchorMax;
  float height = 0.0f;  // canvas units
};

PanelFit FitPanel(const UiRect& canvas) {
  const float width = std::min(kPanelWidthShare * canvas.Width(), kWidestPanel);
  const float height = std::max(kPanelHeightShare * canvas.Height(),
                                std::min(kPanelTallestShare * canvas.Height(), kPortraitPanelHeight));
  const Vec2 half{0.5f * width / std::max(canvas.Width(), 1.0f), 0.5f * height / std::max(canvas.Height(), 1.0f)};
  return {{0.5f - half.x, 0.5f - half.y}, {0.5f + half.x, 0.5f + half.y}, height};
}

// The lines' type size, from the panel's height and the rows a column holds.
float LineFontSize(float panelHeight, size_t slots) {
  return std::min(48.0f, (kLinesTop - kLinesBottom) * panelHeight / float(slots) * 0.62f);
}

GameObject* OpenOverlay(Engine& engine) {
  for (const auto& object : engine.Objects()) {
    if (object->Name() == kLeaderboardObject && !object->IsDestroyPending() &&
        object->GetComponent<LeaderboardOverlay>()) {
      return object.get();
    }
  }
  return nullptr;
}

GameObject* FindChild(GameObject& root, std::string_view name) {
  std::vector<Transform*> stack{&root.GetTransform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->Object().Name() == name && t->Object().ActiveSelf() && !t->Object().IsDestroyPending()) return &t->Object();
    for (Transform* child : t->Children()) stack.push_back(child);
  }
  return nullptr;
}

std::function<std::vector<LeaderboardLine>()>& Notes() {
  static std::function<std::vector<LeaderboardLine>()> notes;
  return notes;
}

// Lays `lines` out in up to two columns inside `panel`, each line a label cell and a figure cell;
// returns the rows a column holds (0 for the note alone).
size_t AddLines(GameObject& panel, const std::vector<LeaderboardLine>& lines, float panelHeight) {
  GameObject& box = AddElement(panel, kLeaderboardEntries, {kLinesLeft, kLinesBottom}, {kLinesRight, kLinesTop});
  if (lines.size() == 1 && lines[0].label == kLeaderboardEmpty) {
    // Nothing to list: the note alone, in the middle of the panel.
    GameObject& cell = AddElement(box, "LeaderboardLine", {0, 0}, {1, 1});
    AddLabel(cell, "Label", lines[0].label, {0, 0}, {1, 1}, 48.0f, kInk, TextAlignment::MiddleCenter);
    return 0;
  }
  const size_t shown = std::min(lines.size(), kLeaderboardLinesPerColumn * kLeaderboardColumns);
  const size_t columns = shown > kRoomyLines ? 2 : 1;
  const size_t perColumn = (shown + columns - 1) / columns;
  const size_t slots = std::max(perColumn, kRoomyLines);
  const float lineHeight = 1.0f / float(slots);
  const float fontSize = LineFontSize(panelHeight, slots);
  const float columnWidth = (1.0f - kColumnGap * float(columns - 1)) / float(columns);
  for (size_t i = 0; i < shown; ++i) {
    const LeaderboardLine& line = lines[i];
    const size_t column = i / perColumn;
    const size_t row = i % perColumn;
    const float x0 = float(column) * (columnWidth + kColumnGap);
    const float top = 1.0f - float(row) * lineHeight;
    GameObject& cell = AddElement(box, "LeaderboardLine", {x0, top - lineHeight}, {x0 + columnWidth, top});
    // Single lines: a long name runs under its figure's cell rather than onto a second line.
    if (line.heading) {
      AddLabel(cell, "Label", line.label, {0, 0}, {1, 1}, fontSize, kHeadingInk, TextAlignment::MiddleLeft)
          .GetComponent<Text>()
          ->wrap = false;
      continue;
    }
    AddLabel(cell, "Label", line.label, {0, 0}, {0.62f, 1}, fontSize, kInk, TextAlignment::MiddleLeft)
        .GetComponent<Text>()
        ->wrap = false;
    AddLabel(cell, "Value", line.value, {0.38f, 0}, {1, 1}, fontSize, kInk, TextAlignment::MiddleRight)
        .GetComponent<Text>()
        ->wrap = false;
  }
  return slots;
}

}  // namespace

void SetLeaderboardNotes(std::function<std::vector<LeaderboardLine>()> notes) { Notes() = std::move(notes); }

void LeaderboardOverlay::Describe(TypeBuilder<LeaderboardOverlay>& t) {
  t.Operation("Close", &LeaderboardOverlay::Close);
}

void LeaderboardOverlay::Close() { scene::Destroy(Object()); }

void LeaderboardOverlay::Fit(const UiRect& canvas, size_t lineSlots) {
  fittedCanvas_ = canvas;
  lineSlots_ = lineSlots;
  GameObject* panel = FindChild(Object(), "LeaderboardPanel");
  auto* rect = panel ? panel->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  const PanelFit fit = FitPanel(canvas);
  rect->anchorMin = fit.anchorMin;
  rect->anchorMax = fit.anchorMax;
  if (lineSlots_ == 0) return;
  GameObject* box = FindChild(*panel, kLeaderboardEntries);
  if (!box) return;
  const float fontSize = LineFontSize(fit.height, lineSlots_);
  for (Transform* line : box->GetTransform().Children()) {
    for (Transform* cell : line->Children()) {
      if (Text* label = cell->Object().GetComponent<Text>()) label->fontSize = fontSize;
    }
  }
}

void LeaderboardOverlay::OnTick() {
  // A window resized or a phone turned while the screen is open: fit the panel again.
  const UiRect canvas = Canvas::Of(Object()).Rect();
  if (!(canvas == fittedCanvas_)) Fit(canvas, lineSlots_);
}

std::vector<LeaderboardLine> LeaderboardLines(std::span<const social::ScoreEntry> entries) {
  std::vector<LeaderboardLine> notes = Notes() ? Notes()() : std::vector<LeaderboardLine>{};
  std::vector<LeaderboardLine> lines;
  if (!entries.empty() && !notes.empty()) lines.push_back({i18n::TrId("Scores"), "", true});
  for (size_t i = 0; i < entries.size() && i < kLeaderboardRows; ++i) {
    lines.push_back({std::to_string(i + 1) + ".  " + entries[i].userName, std::to_string(entries[i].score)});
  }
  lines.insert(lines.end(), notes.begin(), notes.end());
  if (lines.empty()) lines.push_back({kLeaderboardEmpty, ""});
  return lines;
}

std::vector<std::string> ShownLeaderboardLines(Engine& engine) {
  std::vector<std::string> shown;
  GameObject* root = OpenOverlay(engine);
  GameObject* box = root ? FindChild(*root, kLeaderboardEntries) : nullptr;
  if (!box) return shown;
  for (Transform* line : box->GetTransform().Children()) {
    std::string text;
    for (Transform* cell : line->Children()) {
      const Text* label = cell->Object().GetComponent<Text>();
      if (label && !label->text.empty()) text += (text.empty() ? "" : "\t") + label->text;
    }
    shown.push_back(text);
  }
  return shown;
}

GameObject& OpenLeaderboardOverlay(Engine& engine, std::string_view title,
                                   std::span<const social::ScoreEntry> entries) {
  const std::vector<LeaderboardLine> lines = LeaderboardLines(entries);
  if (GameObject* open = OpenOverlay(engine)) {
    if (GameObject* heading = FindChild(*open, "LeaderboardTitle"))
      heading->GetComponent<Text>()->text = std::string(title);
    GameObject* panel = FindChild(*open, "LeaderboardPanel");
    if (GameObject* old = FindChild(*open, kLeaderboardEntries)) {
      old->SetActive(false);  // out of sight and out of the name look-ups now; gone at the end of the frame
      scene::Destroy(*old);
    }
    auto* overlay = open->GetComponent<LeaderboardOverlay>();
    const UiRect canvas = Canvas::Of(*open).Rect();
    const size_t slots = panel ? AddLines(*panel, lines, FitPanel(canvas).height) : 0;
    overlay->Fit(canvas, slots);
    return *open;
  }
  GameObject& root = engine.CreateObject(kLeaderboardObject);
  GameObject& backdrop = CreateOverlayRoot(root, kBackdrop);
  const UiRect canvas = Canvas::Of(root).Rect();
  const PanelFit fit = FitPanel(canvas);
  GameObject& panel =
      AddPicture(backdrop, "LeaderboardPanel", "ui/panel.png", fit.anchorMin, fit.anchorMax, kPanel, 48.0f);
  AddLabel(panel, "LeaderboardTitle", std::string(title), {0.05f, 0.87f}, {0.95f, 0.97f}, 72.0f, kInk);
  const size_t slots = AddLines(panel, lines, fit.height);
  Button& close = AddButton(panel, kLeaderboardCloseButton, i18n::TrId("Close"), {0.25f, 0.03f}, {0.75f, 0.13f});
  auto& overlay = root.AddComponent<LeaderboardOverlay>();
  overlay.Fit(canvas, slots);
  close.AddClickListener([&overlay] { overlay.Close(); });
  return root;
}

TILTBALL_COMPONENT(LeaderboardOverlay);

}  // namespace tb::services
