// SPDX-License-Identifier: MIT
#include "replay/replay_screen.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/i18n/language.h"
#include "platform/services/board_client.h"
#include "platform/ui/text.h"
#include "replay/best_time_labels.h"
#include "replay/ghost_race.h"
#include "replay/replay_text.h"
#include "replay/world_board_lines.h"

namespace tb::replay {
namespace {

// Shows the runs of one stage in a fixed set of rows and carries out what is pressed on them.
// Refresh builds `entries_` from the runs on disk and asks the world board for the stage; ShowRows
// adds the world's rows once the answer is in and puts the entries on the row objects. Rows pass
// presses on by index, which picks the entry. Local runs are watched or raced at once, while a
// world run is noted in `pendingRun_` and OnTick finishes the job when its download arrives.
constexpr int kLocalRows = 4;  // the rest of the rows are the world's
constexpr const char* kReplaysScene = "Replays";
constexpr const char* kLoadingWorld = "Loading the world board...";

// Static, so the chosen stage outlives the screen object and is still shown when the scene is
// opened again. 0 means none chosen yet.
int& ShownStage() {
  static int stage = 0;
  return stage;
}

std::string SceneOf(int stage) { return "Stage" + std::to_string(stage); }

// `recentNumber` counts for Recent runs only. A run without a clear time is named by how it ended,
// as in "Recent 2  (fell)".
std::string Caption(const KeptRun& run, int recentNumber) {
  std::string what;
  switch (run.kind) {
    case KeptRun::Kind::Best: what = i18n::Tr("Best"); break;
    case KeptRun::Kind::Recent: what = i18n::Format(i18n::Tr("Recent %s"), std::to_string(recentNumber)); break;
    case KeptRun::Kind::Imported: what = i18n::Tr("Imported"); break;
  }
  if (run.clearTime >= 0.0) return what + "  " + FormatClearTime(run.clearTime);
  return what + "  (" + std::string(run.outcome == Outcome::Fail ? i18n::Tr("fell") : i18n::Tr("unfinished")) + ")";
}

// Takes null, so a row may lack a button, and leaves an object alone that is already in the wanted
// state.
void SetShown(GameObject* object, bool shown) {
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- ReplayRow

void ReplayRow::Describe(TypeBuilder<ReplayRow>& t) {
  t.Field("screen", &ReplayRow::screen, "the ReplayScreen this row belongs to");
  t.Field("index", &ReplayRow::index, "the row's place, 0 at the top");
  t.Field("caption", &ReplayRow::caption, "label naming the run");
  t.Field("watchBtn", &ReplayRow::watchBtn, "the row's Watch button");
  t.Field("raceBtn", &ReplayRow::raceBtn, "the row's Race button");
  t.Field("exportBtn", &ReplayRow::exportBtn, "the row's Export button");
  t.Operation("Watch", &ReplayRow::Watch);
  t.Operation("Race", &ReplayRow::Race);
  t.Operation("Export", &ReplayRow::Export);
}

// Rows report themselves to the screen, which keeps plain pointers to them and has no list of its
// own to fill in.
void ReplayRow::OnCreate() {
  if (screen)
    screen->AddRow(*this);
  else
    log::Warning("ReplayRow on \"" + Object().Name() + "\" has no screen");
}
void ReplayRow::Watch() {
  if (screen) screen->Watch(index);
}
void ReplayRow::Race() {
  if (screen) screen->Race(index);
}
void ReplayRow::Export() {
  if (screen) screen->Export(index);
}

TILTBALL_COMPONENT(ReplayRow);

// ---------------------------------------------------------------- ReplayScreen

ReplayScreen::Entry ReplayScreen::Note(std::string caption) {
  // With neither a local run nor a world run number, ShowRows gives this entry no buttons and
  // presses on it do nothing.
  return Entry{.local = std::nullopt, .worldRun = 0, .caption = std::move(caption)};
}

void ReplayScreen::Describe(TypeBuilder<ReplayScreen>& t) {
  t.Field("stageText", &ReplayScreen::stageText, "label for the stage shown");
  t.Field("statusText", &ReplayScreen::statusText, "label for what the last press did");
  t.Operation("NextStage", &ReplayScreen::NextStage);
  t.Operation("PreviousStage", &ReplayScreen::PreviousStage);
  t.Operation("Import", &ReplayScreen::Import);
}

// The first call takes the world board's stage; later ones keep what the player chose.
int ReplayScreen::Stage() {
  if (ShownStage() == 0) ShownStage() = StageNumber(WorldBoardStage());
  return ShownStage();
}

void ReplayScreen::AddRow(ReplayRow& row) { rows_.push_back(&row); }

void ReplayScreen::OnFirstFrame() {
  // Rows arrive in the order they were created, which need not be their order on the screen.
  std::sort(rows_.begin(), rows_.end(), [](ReplayRow* a, ReplayRow* b) { return a->index < b->index; });
  if (ReplaysFolder().empty()) Status(std::string(i18n::Tr("Runs are kept only while playing in the game's window")));
  Refresh();
}

void ReplayScreen::NextStage() {
  // Runs round the 25 stages: 24 gives 25, and 25 gives 25 % 25 + 1 = 1.
  ShownStage() = Stage() % 25 + 1;
  // Cleared before Refresh, which may put the loading text there.
  Status("");
  Refresh();
}

void ReplayScreen::PreviousStage() {
  // One back without going below zero: 1 gives 24 % 25 + 1 = 25, and 2 gives 25 % 25 + 1 = 1.
  ShownStage() = (Stage() + 23) % 25 + 1;
  Status("");
  Refresh();
}

void ReplayScreen::Status(const std::string& text) {
  if (statusText) statusText->text = text;
}

void ReplayScreen::Refresh() {
  const std::string scene = SceneOf(Stage());
  if (stageText) stageText->text = i18n::Format(i18n::Tr("Stage %s"), std::to_string(Stage()));
  entries_.clear();
  // Forgets a download still under way, so its late answer does not start a run after the player
  // has moved on to another stage.
  pendingRun_ = 0;
  int recent = 0;
  if (!ReplaysFolder().empty()) {
    for (const KeptRun& run : ListRuns(ReplaysFolder(), scene)) {
      // ListRuns gives the best first, so with a best and five recent runs the rows are Best and
      // Recent 1 to 3, and imported runs find no room.
      if (static_cast<int>(entries_.size()) >= kLocalRows) break;
      if (run.kind == KeptRun::Kind::Recent) ++recent;
      entries_.push_back({.local = run, .worldRun = 0, .caption = Caption(run, recent)});
    }
  }
  worldShown_ = false;
  if (services::BoardClient* board = services::WorldBoard()) {
    // A stage the board already knows is not asked for again. The next line counts on RequestStage
    // having made the stage's entry.
    if (!board->Stage(scene)) board->RequestStage(scene);
    if (board->Stage(scene)->loading) Status(std::string(i18n::Tr(kLoadingWorld)));
  }
  // With a board the note waits, since world rows may still come; ShowRows adds it if they do not.
  if (entries_.empty() && !services::WorldBoard()) {
    entries_.push_back(Note(std::string(i18n::Tr("No runs of this stage yet"))));
  }
  ShowRows();
}

// Called by Refresh, and by OnTick when the answer comes later. `worldShown_` lets the world's
// rows be added once per Refresh, as they are appended to `entries_` and would otherwise pile up.
void ReplayScreen::ShowRows() {
  // The world's best after the player's own runs, once the board has answered.
  if (services::BoardClient* board = services::WorldBoard(); board && !worldShown_) {
    const services::StageBoard* world = board->Stage(SceneOf(Stage()));
    if (world && !world->loading) {
      worldShown_ = true;
      // Only the loading text is wiped; a message that has replaced it in the meantime stays.
      if (statusText && statusText->text == i18n::Tr(kLoadingWorld)) Status("");
      if (!world->error.empty()) {
        entries_.push_back(Note(std::string(i18n::Tr("World: offline"))));
        std::string why = world->error;
        // The text is known not to be empty here. The cast to unsigned char is needed because
        // toupper is undefined for negative values other than EOF, which bytes beyond ASCII can
        // be.
        why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
        Status(why);
      }
      for (const services::BoardRow& row : world->top) {
        // World rows take what the local runs left, up to kRows in all.
        if (static_cast<int>(entries_.size()) >= kRows) break;
        entries_.push_back({.local = std::nullopt,
                            .worldRun = row.run,
                            .caption = i18n::Format(i18n::Tr("World %s."), std::to_string(row.rank)) + " " +
                                       row.player.substr(0, 4) + "  " + FormatClearTime(row.timeMs / 1000.0)});
      }
      if (entries_.empty()) {
        entries_.push_back(Note(std::string(i18n::Tr("No runs of this stage yet"))));
      }
    }
  }
  for (ReplayRow* row : rows_) {
    // Places past the last entry are hidden whole, caption and buttons with them.
    const bool used = row->index < static_cast<int>(entries_.size());
    SetShown(&row->Object(), used);
    const Entry* entry = used ? &entries_[static_cast<size_t>(row->index)] : nullptr;
    if (row->caption) row->caption->text = entry ? entry->caption : std::string();
    const bool local = entry && entry->local;
    SetShown(row->watchBtn, local || (entry && entry->worldRun != 0));
    // A local run can be raced only when its ghost was found by ListRuns. A world run offers it
    // regardless, as its ghost is fetched only on the press and a failure is told then.
    SetShown(row->raceBtn, (local && entry->local->hasGhost) || (entry && entry->worldRun != 0));
    SetShown(row->exportBtn, local);
  }
}

// Polls the board each tick for two separate answers: the stage's rows, then the file of the run
// last asked for.
void ReplayScreen::OnTick() {
  services::BoardClient* board = services::WorldBoard();
  if (!board) return;
  if (!worldShown_) {
    const services::StageBoard* world = board->Stage(SceneOf(Stage()));
    if (world && !world->loading) ShowRows();
  }
  if (pendingRun_ == 0) return;
  const services::RunFileKind kind = pendingGhost_ ? services::RunFileKind::Ghost : services::RunFileKind::Replay;
  const services::RunDownload* download = board->RunFile(pendingRun_, kind);
  if (!download || download->loading) return;
  const long run = pendingRun_;
  // Cleared before the result is looked at, so each way out below leaves nothing pending and the
  // same download is not handled again on the next tick.
  pendingRun_ = 0;
  if (!download->error.empty())
    return Status(i18n::Format(i18n::Tr("The world run could not be fetched: %s"), download->error));
  const std::string name = "world run " + std::to_string(run);
  std::string error;
  if (pendingGhost_) {
    GhostTrack track;
    if (!GhostFromText(download->text, name, track, error)) return Status(error);
    // The race loads the scene named in the track, so one of another stage would take the player
    // away from the stage on show.
    if (track.scene != SceneOf(Stage())) return Status(i18n::Format(i18n::Tr("%s is not a run of this stage"), name));
    return StartRace(std::move(track), "World run " + std::to_string(run));
  }
  Replay replay;
  // Parsed only as a check: text that is no whole replay never reaches the world folder. What is
  // written is the text as it came.
  if (!FromText(download->text, name, replay, error)) return Status(error);
  const std::filesystem::path file = WorldRunsFolder(ReplaysFolder()) / ("run-" + std::to_string(run) + ".replay");
  if (!WriteWhole(file, download->text, "replay", error)) return Status(error);
  // Run after the write, so the new file counts among the newest when old ones are dropped.
  KeepNewestWorldRuns(ReplaysFolder());
  if (!WatchRun(file, error)) Status(error);
}

void ReplayScreen::StartRace(GhostTrack track, const std::string& label) {
  // Copied first, because the track is moved away on the next line and the scene's name is still
  // needed for the load.
  const std::string scene = track.scene;
  // The ghost is chosen and switched on before the scene load is asked for, so it is in place when
  // the stage starts.
  ChooseGhost({.track = std::move(track), .label = label});
  SetGhostsOn(true);
  time::SetTimeScale(1.0f);
  scene::Load(scene);
}

void ReplayScreen::Watch(int row) {
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  const Entry& entry = entries_[static_cast<size_t>(row)];
  std::string error;
  if (entry.local) {
    if (!WatchRun(entry.local->file, error)) Status(error);
  } else if (services::BoardClient* board = services::WorldBoard(); board && entry.worldRun) {
    // There is one pending slot for both kinds of file, so a later press on Watch or Race replaces
    // the one before it.
    pendingRun_ = entry.worldRun;
    pendingGhost_ = false;
    board->RequestRunFile(entry.worldRun, services::RunFileKind::Replay);
    Status(std::string(i18n::Tr("Fetching the world run...")));
  }
}

void ReplayScreen::Race(int row) {
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  const Entry& entry = entries_[static_cast<size_t>(row)];
  if (entry.local) {
    GhostTrack track;
    std::string text, why;
    // Read again at the press, since the files may have changed since the list was made. The
    // replay's text is needed to prove that the ghost follows this very run.
    if (!ReadWhole(entry.local->file, text) ||
        !ReadGhostBeside(entry.local->file, text, entry.local->scene, track, &why)) {
      // `why` is empty when no ghost file was there or the replay itself could not be read; the
      // general message stands in.
      return Status(why.empty() ? std::string(i18n::Tr("This run has no ghost track")) : why);
    }
    StartRace(std::move(track), entry.caption);
  } else if (services::BoardClient* board = services::WorldBoard(); board && entry.worldRun) {
    pendingRun_ = entry.worldRun;
    pendingGhost_ = true;
    board->RequestRunFile(entry.worldRun, services::RunFileKind::Ghost);
    Status(std::string(i18n::Tr("Fetching the world run's ghost...")));
  }
}

void ReplayScreen::Export(int row) {
  // World runs and notes have no file of their own to copy, so they are turned away like a row out
  // of range.
  if (row < 0 || row >= static_cast<int>(entries_.size()) || !entries_[static_cast<size_t>(row)].local) return;
  std::filesystem::path written;
  std::string error;
  if (ExportRun(ReplaysFolder(), *entries_[static_cast<size_t>(row)].local, written, error)) {
    Status(i18n::Format(i18n::Tr("Exported to %s"), written.string()));
  } else {
    Status(error);
  }
}

void ReplayScreen::Import() {
  if (ReplaysFolder().empty()) return;
  const ImportReport report = ImportRuns(ReplaysFolder());
  std::string text;
  // Nothing taken in and nothing refused means that the folder held no replays, so the player is
  // told where to put them.
  if (report.imported == 0 && report.refused.empty()) {
    text = i18n::Format(i18n::Tr("Put replay files in %s to import them"), ImportFolder(ReplaysFolder()).string());
  } else {
    text = i18n::Format(report.imported == 1 ? i18n::Tr("Imported %s run") : i18n::Tr("Imported %s runs"),
                        std::to_string(report.imported));
    for (const std::string& why : report.refused) {
      text += "\n" + i18n::Format(i18n::Tr("Refused %s"), why);
      log::Warning("import: refused " + why);
    }
  }
  Status(text);
  // Lists the stage again so that runs just taken in can appear.
  Refresh();
}

TILTBALL_COMPONENT(ReplayScreen);

// ---------------------------------------------------------------- ReplaysButton

void ReplaysButton::Describe(TypeBuilder<ReplaysButton>& t) { t.Operation("Open", &ReplaysButton::Open); }

void ReplaysButton::Open() {
  // Time may be slowed or stopped where the button is pressed, and the scale is put back to normal
  // before the screen loads.
  time::SetTimeScale(1.0f);
  scene::Load(kReplaysScene);
}

TILTBALL_COMPONENT(ReplaysButton);

}  // namespace tb::replay
