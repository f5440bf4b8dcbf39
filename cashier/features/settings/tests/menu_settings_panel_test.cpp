// The menu settings panel's frame and header: its width from the settings and
// the window, the dock side, the reset, and the settings file's export and
// import with their bars and the administrator's say over waiters' payments.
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
#include "cashier/features/settings/tests/menu_settings_till.h"
#include "test_support/fake_settings_file_dialogs.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "ui_kit/elided_label.h"

namespace cashier {
namespace {

const QColor kGreen = QColor::fromRgba(0xFF38A169);
const QColor kRed = QColor::fromRgba(0xFFEF4444);

QString name(const char* piece) {
  return QStringLiteral("menu-settings-") + QString::fromUtf8(piece);
}

QByteArray fileOf(const PosSettings& settings) {
  return PosSettingsIo::encode(settings, core::DateTime::local(2025, 3, 5));
}

TEST(MenuSettingsFrame, ItsWidthFollowsTheDialogWidthAndScaleWithinTheWindowsLimits) {
  struct Case {
    const char* name;
    int windowWidth;
    int windowHeight;
    double dialogWidth;
    double globalScale;
    int width;
  };
  const std::vector<Case> cases{
      {"the default on a wide window", 1920, 1080, 440, 1.0, 440},
      {"wide and scaled up, held at 980", 1920, 1080, 900, 1.2, 980},
      {"a narrow window, never under 420", 600, 900, 900, 1.2, 420},
      {"a narrow window, small settings", 600, 900, 240, 0.4, 420},
      {"0.65 of the window", 1024, 768, 900, 1.0, 666},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuTill till;
    till.show(c.windowWidth, c.windowHeight);
    till.change([&c](PosSettings& s) {
      s.dialogWidth = c.dialogWidth;
      s.globalScale = c.globalScale;
    });
    QWidget* panel = till.openPanel();
    ASSERT_NE(panel, nullptr);
    auto* sheet = till.find(name("sheet"));
    EXPECT_EQ(sheet->width(), c.width);
    EXPECT_EQ(sheet->height(), c.windowHeight);
    EXPECT_EQ(sheet->geometry().right(), c.windowWidth - 1);
  }
}

class MenuSettingsPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    till.show(1366, 768);
    shown = till.openPanel();
    ASSERT_NE(shown, nullptr);
  }

  MenuTill till;
  QWidget* shown = nullptr;
};

TEST_F(MenuSettingsPanelTest, OpensOverADimNamedSettingsAndATapOutsideClosesIt) {
  QWidget* barrier = shown->parentWidget();
  EXPECT_EQ(barrier->accessibleName(), QStringLiteral("Settings"));
  EXPECT_EQ(till.find<ui_kit::ElidedLabel>(name("title"))->text(),
            QStringLiteral("Menyu Sozlamalari"));
  EXPECT_EQ(till.find<QAbstractButton>(name("import"))->toolTip(), QStringLiteral("Import"));
  EXPECT_EQ(till.find<QAbstractButton>(name("export"))->toolTip(), QStringLiteral("Eksport"));
  EXPECT_EQ(till.find<QAbstractButton>(name("reset"))->text(), QStringLiteral("Standart"));
  const char* tabs[] = {"Kategoriya", "Mahsulotlar", "Savat",   "Appbar",
                        "Tugmalar",   "Dialog",      "Stollar", "Ranglar"};
  for (int i = 0; i < 8; ++i) {
    auto* tab = till.find<QAbstractButton>(QStringLiteral("menu-settings-tab-%1").arg(i));
    EXPECT_EQ(tab->text(), QString::fromUtf8(tabs[i]));
  }
  const QColor dim = till.window->grab(QRect(40, 600, 1, 1)).toImage().pixelColor(0, 0);

  QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(40, 400));
  EXPECT_TRUE(test_support::waitUntil([&] { return till.panelClosed(); }));
  // The page under black at 20 %.
  const QColor page = till.window->grab(QRect(40, 600, 1, 1)).toImage().pixelColor(0, 0);
  EXPECT_NEAR(dim.red(), qRound(page.red() * 0.8), 2);
  EXPECT_NEAR(dim.blue(), qRound(page.blue() * 0.8), 2);
  shown = till.openPanel();
  ASSERT_NE(shown, nullptr);
  till.tap(name("close"));
  EXPECT_TRUE(test_support::waitUntil([&] { return till.panelClosed(); }));
}

TEST(MenuSettingsFade, TheDimAndThePanelFadeInOver300Ms) {
  MenuTill till;
  till.show(1366, 768);
  showMenuSettings(till.page, *till.container);
  ASSERT_TRUE(test_support::waitUntil([&] { return till.panel() != nullptr; }));
  auto* fade =
      till.panel()->parentWidget()->findChild<QVariantAnimation*>(QStringLiteral("dialog-fade-in"));
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->duration(), 300);
}

// Whether the sheet's top corner on the left or right is cut by its
// rounding, so that the dim shows there.
bool roundedAt(QWidget* sheet, bool left) {
  const QPoint corner = sheet->mapTo(sheet->window(), QPoint(left ? 1 : sheet->width() - 2, 1));
  const QColor shown = sheet->window()->grab(QRect(corner, QSize(1, 1))).toImage().pixelColor(0, 0);
  return shown != QColor(Qt::white);
}

TEST_F(MenuSettingsPanelTest, TheDockButtonMovesItAcrossAndAReopeningStartsRightOnTheFirstTab) {
  auto* sheet = till.find(name("sheet"));
  auto* dock = till.find<QAbstractButton>(name("dock"));
  EXPECT_EQ(dock->toolTip(), QStringLiteral("Chapga ko'chirish"));
  EXPECT_TRUE(roundedAt(sheet, true));
  EXPECT_FALSE(roundedAt(sheet, false));
  till.tap(name("tab-6"));
  till.tap(name("dock"));
  ASSERT_TRUE(test_support::waitUntil([&] { return sheet->x() == 0; }));
  EXPECT_EQ(dock->toolTip(), QStringLiteral("O'ngga ko'chirish"));
  EXPECT_FALSE(roundedAt(sheet, true));
  EXPECT_TRUE(roundedAt(sheet, false));
  auto* animation = shown->findChild<QVariantAnimation*>();
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->duration(), 300);
  EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::OutCubic);

  till.tap(name("close"));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.panelClosed(); }));
  shown = till.openPanel();
  ASSERT_NE(shown, nullptr);
  sheet = till.find(name("sheet"));
  EXPECT_EQ(sheet->geometry().right(), till.window->width() - 1);
  EXPECT_EQ(till.find<QAbstractButton>(name("dock"))->toolTip(),
            QStringLiteral("Chapga ko'chirish"));
  EXPECT_TRUE(till.find(QStringLiteral("menu-settings-page-0"))->isVisible());
}

TEST_F(MenuSettingsPanelTest, StandartResetsEveryKeyIncludingThoseNoRowShows) {
  PosSettings changed;
  changed.cartWidth = 512;
  changed.queueTicketSize = 50;
  changed.receiptLanguage = ReceiptLanguage::ru;
  changed.userScale = 1.2;
  changed.waiterCanAcceptPayment = true;
  changed.aggregatorArrivalAlert = !changed.aggregatorArrivalAlert;
  changed.tableColumns = 5;
  updateSettings(till.page, [changed](const PosSettings&) { return changed; });
  ASSERT_TRUE(test_support::waitUntil([&] { return till.stored().cartWidth == 512; }));
  till.tap(name("reset"));
  EXPECT_EQ(till.stored().toJsonText(), PosSettings().toJsonText());
}

TEST_F(MenuSettingsPanelTest, AnExportSaysWhereItWroteAndACancelledOneSaysNothing) {
  till.dialogs->chosenPath = std::nullopt;
  till.tap(name("export"));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.dialogs->openings().size() == 1; }));
  test_support::waitUntilQuiet();
  EXPECT_TRUE(till.barText().isEmpty());

  const QString chosen = QString::fromStdString((till.dir.path() / "mine").string());
  till.dialogs->chosenPath = chosen;
  till.tap(name("export"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  EXPECT_EQ(till.barText(), QStringLiteral("Saqlandi: ") + chosen + QStringLiteral(".json"));
  EXPECT_EQ(till.barColor(), kGreen);
  EXPECT_TRUE(QFile::exists(chosen + QStringLiteral(".json")));
  till.bars().hideCurrent();
  ASSERT_TRUE(test_support::waitUntil([&] { return till.barText().isEmpty(); }));

  till.dialogs->chosenPath =
      QString::fromStdString((till.dir.path() / "no-such-folder" / "out.json").string());
  till.tap(name("export"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  EXPECT_TRUE(till.barText().startsWith(QStringLiteral("Eksport xatosi: ")));
  EXPECT_EQ(till.barColor(), kRed);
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
  ASSERT_NE(till.published().toJsonText(), till.stored().toJsonText());
  const std::string before = till.stored().toJsonText();
  ASSERT_NE(till.openPanel(), nullptr);
  const QString path = QString::fromStdString((till.dir.path() / "round.json").string());
  till.dialogs->chosenPath = path;
  till.tap(name("export"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(PosSettingsIo::decode(written.readAll()).toJsonText(), before);
  till.bars().hideCurrent();
  ASSERT_TRUE(test_support::waitUntil([&] { return till.barText().isEmpty(); }));

  till.change([](PosSettings& s) { s.cartItemTitleSize = 7; });
  till.tap(name("import"));
  till.answerImport(true);
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  EXPECT_EQ(till.barText(), QStringLiteral("Sozlamalar muvaffaqiyatli import qilindi"));
  EXPECT_EQ(till.stored().toJsonText(), before);
}

TEST_F(MenuSettingsPanelTest, AValidImportReplacesTheWholeRecordOnlyOnYes) {
  PosSettings file;
  file.cartWidth = 333;
  file.queueTicketSize = 44;
  file.receiptLanguage = ReceiptLanguage::en;
  file.tableColumns = 6;
  file.appBarPinnedActions = std::vector<std::string>{"print"};
  till.dialogs->chosenPath = till.writeFile("valid.json", fileOf(file));
  const std::string before = till.stored().toJsonText();

  // "Bekor qilish", then a tap outside the question: no file dialog either way.
  till.tap(name("import"));
  till.answerImport(false);
  ASSERT_TRUE(test_support::waitUntil([&] { return till.navigator->top()->content() == shown; }));
  till.tap(name("import"));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.navigator->top()->content() != shown; }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  QWidget* question = till.navigator->top()->content();
  QTest::mouseClick(question->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.navigator->top()->content() == shown; }));
  test_support::waitUntilQuiet();
  EXPECT_TRUE(till.dialogs->openings().empty());
  EXPECT_EQ(till.stored().toJsonText(), before);

  till.tap(name("import"));
  till.answerImport(true);
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  EXPECT_EQ(till.barText(), QStringLiteral("Sozlamalar muvaffaqiyatli import qilindi"));
  EXPECT_EQ(till.barColor(), kGreen);
  EXPECT_EQ(till.stored().toJsonText(), file.toJsonText());
}

TEST_F(MenuSettingsPanelTest, AFileThatIsNotASettingsFileChangesNothingAndSaysWhy) {
  QByteArray typed = fileOf(PosSettings());
  typed.replace("\"cartWidth\": 400.0", "\"cartWidth\": \"wide\"");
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
  till.change([](PosSettings& s) { s.cartWidth = 410; });
  const std::string before = till.stored().toJsonText();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    till.dialogs->chosenPath = till.writeFile("bad.json", c.bytes);
    till.tap(name("import"));
    till.answerImport(true);
    ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
    EXPECT_TRUE(till.barText().startsWith(QString::fromUtf8(c.bar)))
        << till.barText().toStdString();
    EXPECT_EQ(till.barColor(), kRed);
    EXPECT_EQ(till.stored().toJsonText(), before);
    till.bars().hideCurrent();
    ASSERT_TRUE(test_support::waitUntil([&] { return till.barText().isEmpty(); }));
  }
}

// The panel is open to every role; a file must not let a waiter hand waiters
// the payments.
TEST_F(MenuSettingsPanelTest, AFileChangingWaitersPaymentsWaitsForAnAdministrator) {
  PosSettings file;
  file.cartWidth = 333;
  file.waiterCanAcceptPayment = true;
  till.dialogs->chosenPath = till.writeFile("payments.json", fileOf(file));

  till.signIn(core::UserRole::waiter);
  till.tap(name("import"));
  till.answerImport(true);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return till.navigator->findChild<QWidget*>(QStringLiteral("manager-approval-modal")) != nullptr;
  }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_EQ(till.stored().cartWidth, PosSettings().cartWidth);
  till.tap(QStringLiteral("approval-cancel"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  EXPECT_EQ(till.stored().cartWidth, 333);
  EXPECT_FALSE(till.stored().waiterCanAcceptPayment);
  till.bars().hideCurrent();
  ASSERT_TRUE(test_support::waitUntil([&] { return till.barText().isEmpty(); }));

  // An administrator signed in passes at once.
  till.signIn(core::UserRole::admin);
  till.tap(name("import"));
  till.answerImport(true);
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  EXPECT_TRUE(till.stored().waiterCanAcceptPayment);
  EXPECT_EQ(till.stored().toJsonText(), file.toJsonText());
}

}  // namespace
}  // namespace cashier
