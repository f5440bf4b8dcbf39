// The note editor: the chips it offers from the recent notes and the branch's
// suggestions, and what it hands on, as a cashier taps and types.
#include "cashier/features/pos/presentation/tests/reassign_modals_fixture.h"

#include <QFuture>
#include <QLabel>
#include <QPlainTextEdit>

#include "cashier/core/utils/preferences.h"
#include "cashier/features/pos/data/recent_notes_store.h"
#include "cashier/features/pos/presentation/modals/add_note_modal.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"

namespace cashier::reassign {
namespace {

// Keeps one store and one list of saved notes for a whole test, so a test that opens the editor
// several times sees what the openings before it left behind. The waiting helpers use ASSERT,
// which on failure leaves only the helper; the test body goes on.
class AddNoteModalTest : public ReassignModalsTest {
 protected:
  void SetUp() override {
    ReassignModalsTest::SetUp();
    store = std::make_shared<RecentNotesStore>(preferences, timers);
  }
  // Writes the suggestions through the page's settings, replacing the list there, and returns once
  // the page reads back as many as were given. Only the count is compared, so a list as long as
  // the old one can end the wait at once.
  void suggest(std::vector<std::string> texts) {
    // Taken before the move below, which leaves `texts` without a dependable size.
    const std::size_t n = texts.size();
    updateSettings(page, [texts = std::move(texts)](const PosSettings& now) {
      return now.copyWith(
          [&texts](PosSettings& c) { c.noteRecommendations = core::List<std::string>(texts); });
    });
    ASSERT_TRUE(test_support::waitUntil([&] { return ps(page).noteRecommendations.size() == n; }));
  }
  // The last note given ends up first in the store: remembering Tez, then Issiq offers Issiq, Tez.
  void remember(const std::vector<std::string>& notes) {
    for (const std::string& note : notes) {
      // Each a second after the one before: the store keeps the newest first.
      clock.advance(std::chrono::seconds(1));
      auto done = test_support::startTask(store->add(note));
      ASSERT_TRUE(test_support::waitUntil([&] { return done->done; }));
    }
  }
  // `shown` is replaced on every call and turns done when this editor closes, so close one before
  // opening the next. Without `current` the field starts empty.
  void openNote(std::optional<QString> current = std::nullopt, QString target = {}) {
    auto* modal = new AddNoteModal(
        l10n(), store, std::move(current), std::move(target),
        [this](const QString& note) { saved.push_back(note); }, page);
    shown = open(modal, noteDialogOptions(page));
  }
  // Each chip is found by its key, and the rest of the key is the note's text. Keys going on with
  // `label-` are passed over, as they would add entries beside the chips themselves.
  Texts presets() const {
    Texts out;
    for (const std::string& key : keysFrom(navigator, QStringLiteral("note-chip-"))) {
      if (key.rfind("label-", 0) != 0) out.push_back(key);
    }
    return out;
  }
  // Reads the choice from the colour: the chip's label is white while chosen. A chip that is not
  // there counts as not chosen.
  bool chosen(const char* key) const {
    auto* chip = part(QString::fromLatin1(key));
    return chip != nullptr &&
           chip->findChild<QLabel*>()->palette().color(QPalette::WindowText) == QColor(Qt::white);
  }
  QPlainTextEdit* field() const { return part<QPlainTextEdit>(QStringLiteral("note-field")); }

  std::shared_ptr<RecentNotesStore> store;
  std::shared_ptr<test_support::TaskResult<RouteResult>> shown;
  // One entry for each note the editor handed on, over all openings; a cancelled editor must add
  // none.
  std::vector<QString> saved;
};

TEST_F(AddNoteModalTest, TheChosenSourceFollowsWhatThereIsToOffer) {
  struct Case {
    const char* name;
    std::vector<std::string> suggestions;
    std::vector<std::string> recent;
    bool recentChip;
    bool suggestionsChip;
    Texts offered;
  };
  const std::vector<Case> cases = {
      {"both: suggestions first",
       {"Achchiq", "Piyozsiz"},
       {"Tez"},
       true,
       true,
       {"Achchiq", "Piyozsiz"}},
      {"recent only: recent chosen", {}, {"Tez", "Issiq"}, true, false, {"Issiq", "Tez"}},
      {"neither: no chip rows", {}, {}, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store and the preferences outlive a case, so the notes of the case before would still be
    // offered without this.
    preferences->remove(std::string(kRecentNotesKey)).waitForFinished();
    remember(c.recent);
    suggest(c.suggestions);
    openNote();
    ASSERT_TRUE(test_support::waitUntil([&] { return presets() == c.offered; }));
    EXPECT_EQ(part(QStringLiteral("note-source-recent")) != nullptr, c.recentChip);
    EXPECT_EQ(part(QStringLiteral("note-source-recommended")) != nullptr, c.suggestionsChip);
    if (c.suggestionsChip) {
      EXPECT_TRUE(chosen("note-source-recommended"));
      tap(QStringLiteral("note-source-recent"));
      EXPECT_EQ(presets(), (Texts{"Tez"}));
      EXPECT_TRUE(chosen("note-source-recent"));
    } else if (c.recentChip) {
      EXPECT_TRUE(chosen("note-source-recent"));
    }
    tap(QStringLiteral("note-cancel"));
    ASSERT_TRUE(test_support::waitUntil([&] { return shown->done; }));
  }
  EXPECT_TRUE(saved.empty()) << "cancel saves nothing";
}

// The caret check counts characters: "Achchiq, Piyozsiz" is 7 + 2 + 8, so the caret stands at 17.
// The separator goes in whenever the field has any text, so two blanks and a chip give 2 + 2 + 7 =
// 11.
TEST_F(AddNoteModalTest, ChipsAppendAfterAnyTextAndTheCaretGoesToTheEnd) {
  suggest({"Achchiq", "Piyozsiz"});
  struct Case {
    const char* name;
    std::optional<QString> start;
    Texts taps;
    QString text;
  };
  const std::vector<Case> cases = {
      {"two chips on an empty field",
       std::nullopt,
       {"Achchiq", "Piyozsiz"},
       QStringLiteral("Achchiq, Piyozsiz")},
      {"blanks count as text", QStringLiteral("  "), {"Achchiq"}, QStringLiteral("  , Achchiq")},
      {"the same chip again",
       QStringLiteral("Tez"),
       {"Achchiq", "Achchiq"},
       QStringLiteral("Tez, Achchiq, Achchiq")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openNote(c.start);
    for (const std::string& chip : c.taps)
      tap(QStringLiteral("note-chip-") + QString::fromStdString(chip));
    EXPECT_EQ(field()->toPlainText(), c.text);
    EXPECT_EQ(field()->textCursor().position(), c.text.size());
    tap(QStringLiteral("note-cancel"));
    ASSERT_TRUE(test_support::waitUntil([&] { return shown->done; }));
  }
}

TEST_F(AddNoteModalTest, SaveHandsTheTrimmedTextOnAndRecordsIt) {
  remember({"Piyozsiz", "Tez"});
  struct Case {
    const char* name;
    QString typed;
    QString handed;
    std::vector<std::string> recentAfter;
  };
  const std::vector<Case> cases = {
      {"blanks only: an empty text, nothing recorded",
       QStringLiteral("   "),
       QString(),
       {"Tez", "Piyozsiz"}},
      {"a known note moves to the front",
       QStringLiteral(" Piyozsiz "),
       QStringLiteral("Piyozsiz"),
       {"Piyozsiz", "Tez"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case expects exactly one note handed on, so the one from the case before has to go.
    saved.clear();
    openNote(std::nullopt, QStringLiteral("Osh"));
    EXPECT_EQ(part<QLabel>(QStringLiteral("note-target"))->text(), QStringLiteral("Osh"));
    field()->selectAll();
    QTest::keyClicks(field(), c.typed);
    // Gives a saved note a later time than Tez, the newest so far; that is what lets Piyozsiz come
    // out in front.
    clock.advance(std::chrono::seconds(1));
    tap(QStringLiteral("note-save"));
    ASSERT_TRUE(test_support::waitUntil([&] { return shown->done; }));
    // Blank text still calls the callback, with an empty note; a null QString and an empty one
    // compare equal.
    EXPECT_EQ(saved, std::vector<QString>{c.handed});
    ASSERT_TRUE(test_support::waitUntil([&] { return store->list() == c.recentAfter; }));
  }
}

TEST_F(AddNoteModalTest, ADamagedPreferenceLeavesTheSuggestionsOnly) {
  // The value cannot be parsed as JSON. The editor must still open and offer what the settings
  // hold, as if there were no recent notes.
  preferences->setString(std::string(kRecentNotesKey), "{not json").waitForFinished();
  suggest({"Achchiq"});
  openNote(QStringLiteral("Tez"), QStringLiteral("  "));
  ASSERT_TRUE(test_support::waitUntil([&] { return presets() == Texts{"Achchiq"}; }));
  EXPECT_EQ(part(QStringLiteral("note-source-recent")), nullptr);
  EXPECT_EQ(part(QStringLiteral("note-target")), nullptr) << "a blank target is not shown";
  tap(QStringLiteral("note-cancel"));
  ASSERT_TRUE(test_support::waitUntil([&] { return shown->done; }));
}

TEST_F(AddNoteModalTest, PicturesWithRecentNotesAndSuggestions) {
  remember({"Tez olib kelish", "Issiq"});
  suggest({"Achchiq", "Piyozsiz", "Muzsiz"});
  for (const auto& [locale, name] : std::vector<std::pair<AppLocale, std::string>>{
           {{"en", std::nullopt}, "note_dialog_en"}, {{"ru", std::nullopt}, "note_dialog_ru"}}) {
    // Set before opening, because openNote takes the translations when it builds the editor.
    setLocale(locale);
    openNote(QStringLiteral("Osh achchiq bo'lmasin"), QStringLiteral("Osh"));
    // Three are the suggestions; the two recent notes stay behind their own source chip, since
    // suggestions are chosen first.
    ASSERT_TRUE(test_support::waitUntil([&] { return presets().size() == 3; }));
    shot(name);
    tap(QStringLiteral("note-cancel"));
    ASSERT_TRUE(test_support::waitUntil([&] { return shown->done; }));
  }
}

}  // namespace
}  // namespace cashier::reassign
