// SPDX-License-Identifier: MIT
// The language shown: chosen from the system or by the player, looked up in the catalogues the
// build compiled from po/, with English wherever a catalogue or an entry is missing; and labels
// that show the new language on the next frame.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "log_warnings.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/i18n/language.h"
#include "platform/input/screen.h"
#include "platform/prefs/prefs.h"
#include "platform/runtime/language_button.h"
#include "platform/scene/scene_data.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"
#include "temp_dir.h"

namespace tb::test {
namespace {

// Each test starts in English with the build's catalogues and leaves it so.
class Language : public ::testing::Test {
 protected:
  // The asset roots are saved because a test may replace them. The "C" locale together with an
  // empty choice gives English whatever the machine is set to.
  void SetUp() override {
    roots = assets::Roots();
    i18n::SetSystemLocale("C");
    i18n::Choose("");
    i18n::Reload();
  }
  void TearDown() override {
    // The roots go back before Reload, so that catalogues are looked for in the build's folder
    // again and not in a test's temporary one.
    assets::SetRoots(roots);
    i18n::SetSystemLocale("C");
    i18n::Choose("");
    i18n::Reload();
  }
  std::vector<std::filesystem::path> roots;
};

// Only the part before "_", "-", "." or "@" names the language. "jam" begins with "ja" but is
// another code, so a plain prefix test would get it wrong.
TEST_F(Language, TheSystemLocaleNamesTheLanguageAndAnythingElseIsEnglish) {
  const struct {
    const char* locale;
    const char* language;
  } cases[] = {{"ja_JP.UTF-8", "ja"}, {"ja-JP", "ja"}, {"ja", "ja"}, {"ja_JP@euro", "ja"},  {"en_GB.UTF-8", "en"},
               {"C", "en"},           {"POSIX", "en"}, {"", "en"},   {"fr_FR.UTF-8", "en"}, {"jam", "en"}};
  for (const auto& c : cases) EXPECT_EQ(i18n::LanguageOfLocale(c.locale), c.language) << c.locale;

  i18n::SetSystemLocale("ja_JP.UTF-8");
  EXPECT_EQ(i18n::Current(), "ja") << "no choice: the system's language";
  i18n::Choose("en");
  EXPECT_EQ(i18n::Current(), "en") << "the player's choice wins";
  // Created just before the call it watches, so the count covers that call alone.
  Warnings warnings;
  i18n::Choose("xx");
  // The unknown code is not kept: the choice becomes empty, and the Japanese system locale set
  // above decides.
  EXPECT_EQ(i18n::Choice(), "");
  EXPECT_EQ(i18n::Current(), "ja") << "an unknown choice follows the system";
  EXPECT_EQ(warnings.Count("\"xx\""), 1);
}

TEST_F(Language, LabelsAreLookedUpWholeThenByLineWithTrailingFiguresKept) {
  i18n::Choose("ja");
  // The column of letters shows why the whole text is tried first: "M\nE\nA\nD\nO\nW" becomes two
  // lines, which a look-up line by line could not give. "STAGE 12" keeps its 12 behind the
  // translated word, and text without an entry comes back unchanged.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Back", "戻る"},
      {"STAGE 12", "ステージ 12"},
      {"BEST 0:41.20", "ベスト 0:41.20"},
      {"BEST --:--.--", "ベスト --:--.--"},
      {"Tilt to roll\nTouch to start", "傾けて転がそう\nタッチでスタート"},
      {"M\nE\nA\nD\nO\nW", "草\n原"},
      {"100%", "100%"},
      {"+", "+"},
      {"", ""},
      {"No such text", "No such text"},
      {"1.  alice", "1.  alice"},
  };
  for (const auto& c : cases) EXPECT_EQ(i18n::TranslateLabel(c.text), c.shown) << c.text;
  EXPECT_EQ(i18n::Tr("Options"), "オプション");
  EXPECT_EQ(i18n::Format(i18n::Tr("Offline: %s"), "timeout"), "オフライン：timeout");
  // Without a mark the argument is dropped and the text stays as it is; %s and %d are both filled
  // with the given string.
  EXPECT_EQ(i18n::Format("no mark", "x"), "no mark");
  EXPECT_EQ(i18n::Format("%d left", "3"), "3 left");
  i18n::Choose("en");
  EXPECT_EQ(i18n::TranslateLabel("STAGE 12"), "STAGE 12");
  EXPECT_EQ(i18n::Tr("Options"), "Options");
}

TEST_F(Language, AMissingOrDamagedCatalogueWarnsOnceAndShowsEnglish) {
  TempDir dir;
  // An empty folder as the only root means that no catalogue can be found.
  assets::SetRoots({dir.path()});
  i18n::Reload();
  {
    Warnings warnings;
    i18n::Choose("ja");
    EXPECT_EQ(i18n::Tr("Back"), "Back");
    EXPECT_EQ(i18n::TranslateLabel("STAGE 3"), "STAGE 3");
    // Leaving Japanese and coming back gives a second chance to warn, which must not be used.
    i18n::Choose("en");
    i18n::Choose("ja");
    EXPECT_EQ(warnings.Count("locale/ja/LC_MESSAGES/tiltball.mo not found"), 1) << "once a run";
    EXPECT_EQ(warnings.lines.size(), 1u) << "English needs no catalogue of its own";
  }
  std::filesystem::create_directories(dir / "locale/ja/LC_MESSAGES");
  std::ofstream(dir / "locale/ja/LC_MESSAGES/tiltball.mo") << "not a catalogue at all, just some bytes";
  Warnings warnings;
  // Reload makes the module look at the files again; until then the Japanese catalogue counts as
  // missing, as found above.
  i18n::Reload();
  i18n::Choose("ja");
  EXPECT_EQ(i18n::Tr("Back"), "Back");
  // The file's first bytes are plain text and not the number a compiled catalogue starts with, so
  // it is refused before anything else in it is read as a table.
  EXPECT_EQ(warnings.Count("magic"), 1) << (warnings.lines.empty() ? "" : warnings.lines.front());
}

// A headless UI with a label, the language button and its value label.
class LiveSwitch : public Language {
 protected:
  // The base fixture runs first so that the labels start in English. The store lives in memory,
  // which keeps the tests off stored settings, and the UI system joins the engine before the scene
  // loads. The closing frame lays the labels out, so a test can read laidOut at once.
  void SetUp() override {
    Language::SetUp();
    screen::SetSize(screen::kHeadlessWidth, screen::kHeadlessHeight);
    prefs::SetCurrent(store.get());
    engine.AddSystem(&ui);
    std::vector<std::string> errors;
    // "valueText" names "lang", the button's own object, so the Text beside the LanguageButton is
    // the one that shows the current choice.
    auto data = ParseSceneText(R"({"objects":[{"id":"c","name":"Canvas","components":[{"type":"Canvas"}]},
      {"id":"back","parent":"c","name":"Back","components":[{"type":"RectTransform","sizeDelta":[400,100]},
        {"type":"Text","text":"Back"}]},
      {"id":"lang","parent":"c","name":"LanguageBtn","components":[{"type":"RectTransform","sizeDelta":[300,100],
        "anchoredPosition":[0,-200]},{"type":"Text","text":"System"},{"type":"LanguageButton","valueText":"lang"}]}]})",
                               "lang.json", "Lang", errors);
    ASSERT_TRUE(data) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(engine.LoadSceneNow(*data), "");
    Frame();
  }
  void TearDown() override {
    // The engine and the prefs module were given plain pointers to members of this fixture, so
    // both are detached before those members are destroyed.
    engine.RemoveSystem(&ui);
    prefs::SetCurrent(nullptr);
    Language::TearDown();
  }
  void Frame() { engine.RunFrame(1.0 / 60); }
  // Nothing is checked here: the name must belong to an active object that has a Text.
  Text& Label(const char* name) { return *engine.Find(name)->GetComponent<Text>(); }

  std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
  ui::UiSystem ui;
  Engine engine;
};

TEST_F(LiveSwitch, TheLanguageButtonStepsThroughTheChoicesAndEveryLabelFollowsOnTheNextFrame) {
  EXPECT_EQ(Label("Back").laidOut.shown, "Back");
  EXPECT_EQ(Label("LanguageBtn").laidOut.shown, "System");
  LanguageButton& button = *engine.Find("LanguageBtn")->GetComponent<LanguageButton>();

  button.NextLanguage();  // System -> English
  Frame();
  // The stored number follows the button's order: 0 for the system's language, 1 for English, 2
  // for Japanese.
  EXPECT_EQ(prefs::GetInt("Language"), 1);
  EXPECT_EQ(Label("LanguageBtn").laidOut.shown, "English");
  EXPECT_EQ(Label("Back").laidOut.shown, "Back");

  // Taken before the switch: both labels change their text, so at least two new layouts are due.
  const uint64_t layouts = ui.TextLayouts();
  button.NextLanguage();  // English -> 日本語
  Frame();
  EXPECT_EQ(prefs::GetInt("Language"), 2);
  EXPECT_EQ(Label("Back").laidOut.shown, "戻る") << "the same label, no reload";
  EXPECT_EQ(Label("LanguageBtn").laidOut.shown, "日本語");
  // The translation goes into laidOut.shown only. If it replaced text, the next switch would look
  // up the Japanese words instead of the English id.
  EXPECT_EQ(Label("Back").text, "Back") << "the label keeps its id";
  EXPECT_GE(ui.TextLayouts(), layouts + 2);
  ASSERT_FALSE(Label("Back").laidOut.quads.empty());
  EXPECT_EQ(Label("Back").laidOut.quads.size(), 2u) << "two glyphs: 戻 and る";

  const uint64_t steady = ui.TextLayouts();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(ui.TextLayouts(), steady) << "a steady label is not looked up or laid out again";

  // A new run reads the stored choice.
  i18n::Choose("");
  // Clearing the choice above leaves the stored 2 untouched, as at the start of a run; this call
  // turns it back into Japanese.
  language_setting::ApplyStored();
  EXPECT_EQ(i18n::Current(), "ja");

  // The step after the last choice wraps round to 0, and the "C" locale from SetUp makes that
  // English.
  button.NextLanguage();  // 日本語 -> System (English here)
  Frame();
  EXPECT_EQ(prefs::GetInt("Language"), 0);
  EXPECT_EQ(Label("LanguageBtn").laidOut.shown, "System");
  EXPECT_EQ(Label("Back").laidOut.shown, "Back");
}

}  // namespace
}  // namespace tb::test
