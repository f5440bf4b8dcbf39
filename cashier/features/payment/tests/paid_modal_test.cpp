#include <gtest/gtest.h>

#include <vector>

#include <QtTest/qtestmouse.h>
#include <QPointer>

#include "cashier/features/payment/presentation/paid_modal.h"
#include "cashier/features/payment/tests/payment_modal_fixture.h"
#include "cashier/l10n/app_locale.h"

namespace cashier {
namespace {

// The screen's paid panel is kept between its showings: each tells its own
// lines, in the language of the moment, at the height a new panel would have.
TEST_F(PaymentModalTest, ThePaidPanelShownAgainTellsOnlyItsOwnLines) {
  struct Showing {
    const char* language;
    QStringList lines;
    QString title;
  };
  const std::vector<Showing> showings = {
      {"en", {QStringLiteral("receipt sent to printer")}, QStringLiteral("Paid")},
      {"en", {}, QStringLiteral("Paid")},
      {"ru", {QStringLiteral("first"), QStringLiteral("second")}, QStringLiteral("Оплачено")},
      {"en", {QStringLiteral("only")}, QStringLiteral("Paid")},
  };
  QWidget* first = nullptr;
  std::vector<int> heights;
  for (const Showing& showing : showings) {
    SCOPED_TRACE(showing.lines.join(QStringLiteral("|")).toStdString());
    container->read(localeProvider.notifier()).setState(AppLocale{showing.language, std::nullopt});
    auto closed = test_support::startTask(
        showPaidModal(navigator.top()->content(), *container, showing.lines));
    settle();
    auto* panel = navigator.findChild<QWidget*>(QStringLiteral("paid-modal"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    if (first == nullptr) first = panel;
    EXPECT_EQ(panel, first) << "kept for the screen";
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("paid-title"))->text(), showing.title);
    int below = panel->findChild<QLabel*>(QStringLiteral("paid-title"))->geometry().bottom();
    for (qsizetype i = 0; i < showing.lines.size(); ++i) {
      auto* line = panel->findChild<QLabel*>(QStringLiteral("paid-line-%1").arg(i));
      ASSERT_NE(line, nullptr) << i;
      EXPECT_EQ(line->text(), showing.lines[i]);
      EXPECT_GT(line->geometry().top(), below) << "under the title, in order";
      below = line->geometry().bottom();
    }
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("paid-line-%1").arg(showing.lines.size())),
              nullptr);
    auto* done = panel->findChild<ui_kit::PosButton*>(QStringLiteral("paid-close"));
    EXPECT_GT(done->geometry().top(), below);
    heights.push_back(panel->height());
    QTest::mouseClick(done, Qt::LeftButton, {}, done->rect().center());
    ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
  }
  EXPECT_EQ(heights[3], heights[0]) << "one line, as tall as the first showing";
  EXPECT_LT(heights[1], heights[0]);
  EXPECT_GT(heights[2], heights[0]);
}

// A kept paid panel is made again once the colours it was made in changed,
// and the one it replaces goes with its backdrop.
TEST_F(PaymentModalTest, ThePaidPanelIsMadeAgainInNewColours) {
  ui_kit::AppColorTokens recoloured = ui_kit::AppColorTokens::light();
  recoloured.textPrimary = QColor::fromRgba(0xFF123456);
  struct Showing {
    const char* name;
    ui_kit::AppColorTokens tokens;
    bool samePanel;
  };
  const std::vector<Showing> showings = {
      {"first", ui_kit::AppColorTokens::light(), false},
      {"same colours", ui_kit::AppColorTokens::light(), true},
      {"another text colour", recoloured, false},
      {"those colours again", recoloured, true},
  };
  QPointer<QWidget> previous;
  bool first = true;
  for (const Showing& showing : showings) {
    SCOPED_TRACE(showing.name);
    ui_kit::AppColorsScope::install(&navigator, showing.tokens);
    auto closed =
        test_support::startTask(showPaidModal(navigator.top()->content(), *container, {}));
    settle();
    const auto panels = navigator.findChildren<QWidget*>(QStringLiteral("paid-modal"));
    ASSERT_EQ(panels.size(), 1);
    QWidget* panel = panels[0];
    ASSERT_TRUE(panel->isVisible());
    // A new panel may take the address of the one it replaced.
    if (!first) {
      EXPECT_EQ(!previous.isNull() && panel == previous, showing.samePanel);
    }
    first = false;
    previous = panel;
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("paid-title"))
                  ->palette()
                  .color(QPalette::WindowText),
              showing.tokens.textPrimary);
    auto* done = panel->findChild<ui_kit::PosButton*>(QStringLiteral("paid-close"));
    QTest::mouseClick(done, Qt::LeftButton, {}, done->rect().center());
    ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
  }
}

}  // namespace
}  // namespace cashier
