// The menu settings panel's settings file: the export with its bars, the
// stored record going out and coming back, the import with its question and
// refusals, and the administrator's say over waiters' payments.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVariantAnimation>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/settings/data/pos_settings_io.h"
#include "cashier/features/settings/presentation/menu_settings.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/tests/menu_settings_panel_fixture.h"
#include "cashier/features/settings/tests/menu_settings_till.h"
#include "test_support/fake_settings_file_dialogs.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "ui_kit/elided_label.h"

namespace cashier {
namespace {

// Three exports run in one panel: a cancelled one, one that writes, and one that cannot. Each sets
// chosenPath before its tap, because the fake dialog answers with whatever is there.
TEST_F(MenuSettingsPanelTest, AnExportSaysWhereItWroteAndACancelledOneSaysNothing) {
  till.dialogs->chosenPath = std::nullopt;
  till.tap(menuName("export"));
  // An empty bar proves nothing until the dialog has been asked and the loop has gone quiet;
  // checked earlier, it would pass before the export had a chance to speak.
  ASSERT_TRUE(test_support::waitUntil([&] { return till.dialogs->openings().size() == 1; }));
  test_support::waitUntilQuiet();
  EXPECT_TRUE(till.barText().isEmpty());

  // The path is given without an ending, and the export adds it: "mine" is written as "mine.json",
  // and the bar names the finished path.
  const QString chosen = QString::fromStdString((till.dir.path() / "mine").string());
  till.dialogs->chosenPath = chosen;
  till.tap(menuName("export"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  EXPECT_EQ(till.barText(), QStringLiteral("Saqlandi: ") + chosen + QStringLiteral(".json"));
  EXPECT_EQ(till.barColor(), kMenuGreen);
  EXPECT_TRUE(QFile::exists(chosen + QStringLiteral(".json")));
  // The green bar must be gone before the next export, or the wait for a non-empty text would be
  // met by the old message.
  till.bars().hideCurrent();
  ASSERT_TRUE(test_support::waitUntil([&] { return till.barText().isEmpty(); }));

  // The parent folder does not exist, so the write fails. Only the start of the message is
  // compared, which leaves the wording of the reason free.
  till.dialogs->chosenPath =
      QString::fromStdString((till.dir.path() / "no-such-folder" / "out.json").string());
  till.tap(menuName("export"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  EXPECT_TRUE(till.barText().startsWith(QStringLiteral("Eksport xatosi: ")));
  EXPECT_EQ(till.barColor(), kMenuRed);
}

// On a phone the published record differs from the stored one (the window's
// scale, the compact fonts); what goes into the file, and comes back, is the
// stored one.
TEST(MenuSettingsRoundTrip, AnExportedFileImportsBackTheSameStoredRecord) {
  MenuTill till;
  till.show(420, 800);
  till.change([](PosSettings& s) {
    s.userScale = 1.2;
    s.cartItemTitleSize = 19;
  });
  // Guards the test itself: were the two records equal, an export of the published one would pass
  // unnoticed.
  ASSERT_NE(till.published().toJsonText(), till.stored().toJsonText());
  const std::string before = till.stored().toJsonText();
  ASSERT_NE(till.openPanel(), nullptr);
  const QString path = QString::fromStdString((till.dir.path() / "round.json").string());
  till.dialogs->chosenPath = path;
  till.tap(menuName("export"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // Decoding and printing again compares the whole record, whatever the layout of the file's own
  // text.
  EXPECT_EQ(PosSettingsIo::decode(written.readAll()).toJsonText(), before);
  till.bars().hideCurrent();
  ASSERT_TRUE(test_support::waitUntil([&] { return till.barText().isEmpty(); }));

  // Moves the stored record away from the file, 19 to 7, so that the final comparison can hold
  // only if the import really wrote. The dialog still answers with the path just exported.
  till.change([](PosSettings& s) { s.cartItemTitleSize = 7; });
  till.tap(menuName("import"));
  till.answerImport(true);
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  EXPECT_EQ(till.barText(), QStringLiteral("Sozlamalar muvaffaqiyatli import qilindi"));
  EXPECT_EQ(till.stored().toJsonText(), before);
}

// The question is answered three ways: refused, dismissed by a tap outside, and accepted. Only the
// last may reach the file dialog or the stored record.
TEST_F(MenuSettingsPanelTest, AValidImportReplacesTheWholeRecordOnlyOnYes) {
  // The changed keys belong to unrelated settings, so an import that took over only some of them
  // would fail the comparison at the end.
  PosSettings file;
  file.cartWidth = 333;
  file.queueTicketSize = 44;
  file.receiptLanguage = ReceiptLanguage::en;
  file.tableColumns = 6;
  file.appBarPinnedActions = std::vector<std::string>{"print"};
  till.dialogs->chosenPath = till.writeFile("valid.json", settingsFileOf(file));
  const std::string before = till.stored().toJsonText();

  // "Bekor qilish", then a tap outside the question: no file dialog either way.
  till.tap(menuName("import"));
  till.answerImport(false);
  // The panel's own content being on top again means that the question has closed.
  ASSERT_TRUE(test_support::waitUntil([&] { return till.navigator->top()->content() == shown; }));
  till.tap(menuName("import"));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.navigator->top()->content() != shown; }));
  // The question has to finish its animation first, so that the click meets it in its final place.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  QWidget* question = till.navigator->top()->content();
  // The question's parent is the area around it, and a point 5 pixels in from the corner misses
  // the question itself.
  QTest::mouseClick(question->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.navigator->top()->content() == shown; }));
  test_support::waitUntilQuiet();
  EXPECT_TRUE(till.dialogs->openings().empty());
  EXPECT_EQ(till.stored().toJsonText(), before);

  till.tap(menuName("import"));
  till.answerImport(true);
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  EXPECT_EQ(till.barText(), QStringLiteral("Sozlamalar muvaffaqiyatli import qilindi"));
  EXPECT_EQ(till.barColor(), kMenuGreen);
  // Equality of the full text also covers the keys the file leaves at their defaults.
  EXPECT_EQ(till.stored().toJsonText(), file.toJsonText());
}

TEST_F(MenuSettingsPanelTest, AFileThatIsNotASettingsFileChangesNothingAndSaysWhy) {
  QByteArray typed = settingsFileOf(PosSettings());
  typed.replace("\"cartWidth\": 400.0", "\"cartWidth\": \"wide\"");
  // QByteArray::replace does nothing when the pattern is absent. Without this check a change in
  // how the number is written would turn the case into a valid import.
  ASSERT_TRUE(typed.contains("\"wide\""));
  const struct {
    const char* name;
    QByteArray bytes;
    const char* bar;
  } cases[] = {
      {"without the marker", R"({"version": 1, "settings": {}})",
       "Fayl yaroqsiz: Bu Ravelt POS sozlamalari fayli emas"},
      {"settings not an object", R"({"raveltPosConfig": true, "settings": [1]})",
       "Fayl yaroqsiz: Sozlamalar bo'limi yaroqsiz"},
      {"not an object", "[1, 2]", "Fayl yaroqsiz: Yaroqsiz JSON tuzilishi"},
      {"malformed", "{\"settings\": ", "Fayl yaroqsiz: "},
      {"a key of the wrong type", typed, "Import xatosi: "},
  };
  // A width other than the default 400 shows up an import that falls back to defaults: the first
  // case carries an empty settings object, which would turn 410 back into 400.
  till.change([](PosSettings& s) { s.cartWidth = 410; });
  const std::string before = till.stored().toJsonText();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    till.dialogs->chosenPath = till.writeFile("bad.json", c.bytes);
    till.tap(menuName("import"));
    till.answerImport(true);
    ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
    EXPECT_TRUE(till.barText().startsWith(QString::fromUtf8(c.bar)))
        << till.barText().toStdString();
    EXPECT_EQ(till.barColor(), kMenuRed);
    EXPECT_EQ(till.stored().toJsonText(), before);
    // Each round must wait for its own message, not find the one from the round before.
    till.bars().hideCurrent();
    ASSERT_TRUE(test_support::waitUntil([&] { return till.barText().isEmpty(); }));
  }
}

// The panel is open to every role; a file must not let a waiter hand waiters
// the payments.
TEST_F(MenuSettingsPanelTest, AFileChangingWaitersPaymentsWaitsForAnAdministrator) {
  // One harmless key and one guarded key change together, so the test can tell a refused payment
  // right from a refused file.
  PosSettings file;
  file.cartWidth = 333;
  file.waiterCanAcceptPayment = true;
  till.dialogs->chosenPath = till.writeFile("payments.json", settingsFileOf(file));

  till.signIn(core::UserRole::waiter);
  till.tap(menuName("import"));
  till.answerImport(true);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return till.navigator->findChild<QWidget*>(QStringLiteral("manager-approval-modal")) != nullptr;
  }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  // While the approval is open nothing has been applied, not even the harmless width.
  EXPECT_EQ(till.stored().cartWidth, PosSettings().cartWidth);
  till.tap(QStringLiteral("approval-cancel"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  // Cancelling the approval drops only the payment right: the width of 333 goes in and the flag
  // stays false.
  EXPECT_EQ(till.stored().cartWidth, 333);
  EXPECT_FALSE(till.stored().waiterCanAcceptPayment);
  till.bars().hideCurrent();
  ASSERT_TRUE(test_support::waitUntil([&] { return till.barText().isEmpty(); }));

  // An administrator signed in passes at once.
  till.signIn(core::UserRole::admin);
  // The same file is still chosen. With an administrator no approval is answered here, and the
  // whole record, flag included, must match the file.
  till.tap(menuName("import"));
  till.answerImport(true);
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  EXPECT_TRUE(till.stored().waiterCanAcceptPayment);
  EXPECT_EQ(till.stored().toJsonText(), file.toJsonText());
}

}  // namespace
}  // namespace cashier
