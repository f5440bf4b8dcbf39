/*
 * Shows the paid panel through showPaidModal and closes it as a cashier would, to check what is
 * kept between showings and what is made anew. Each showing runs as a task that ends when the
 * panel closes, and the next one starts only after that, because the same panel may serve again.
 * The language, colours and theme are set on the fixture's container and navigator before a dialog
 * opens. The last test opens the payment dialog beside the paid one and counts how often a widget
 * below them is painted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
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
  // The order matters: one line, none, two, then one again, so the kept panel has to lose a line,
  // gain two and drop one. The heights are compared by these positions at the end.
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
    // Set before the panel is shown, so a title left from the earlier language would be caught.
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
    // The lowest edge seen so far. It starts at the title and moves down with each line, so every
    // next line, and at last the button, must begin strictly below it.
    int below = panel->findChild<QLabel*>(QStringLiteral("paid-title"))->geometry().bottom();
    for (qsizetype i = 0; i < showing.lines.size(); ++i) {
      auto* line = panel->findChild<QLabel*>(QStringLiteral("paid-line-%1").arg(i));
      ASSERT_NE(line, nullptr) << i;
      EXPECT_EQ(line->text(), showing.lines[i]);
      EXPECT_GT(line->geometry().top(), below) << "under the title, in order";
      below = line->geometry().bottom();
    }
    // The first index past the lines must not exist. A search by name finds hidden children too,
    // so a line left over from a longer showing fails here even when it cannot be seen.
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("paid-line-%1").arg(showing.lines.size())),
              nullptr);
    auto* done = panel->findChild<ui_kit::PosButton*>(QStringLiteral("paid-close"));
    EXPECT_GT(done->geometry().top(), below);
    heights.push_back(panel->height());
    QTest::mouseClick(done, Qt::LeftButton, {}, done->rect().center());
    // The showing has to end before the next one asks for the panel.
    ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
  }
  // The last showing has one line like the first. Equal heights prove that the two-line showing in
  // between left no extra space behind.
  EXPECT_EQ(heights[3], heights[0]) << "one line, as tall as the first showing";
  EXPECT_LT(heights[1], heights[0]);
  EXPECT_GT(heights[2], heights[0]);
}

// A kept paid panel is made again once the colours it was made in changed,
// and the one it replaces goes with its backdrop.
TEST_F(PaymentModalTest, ThePaidPanelIsMadeAgainInNewColours) {
  ui_kit::AppColorTokens recoloured = ui_kit::AppColorTokens::light();
  // A single token differs from the light set, which must already be enough for a new panel.
  recoloured.textPrimary = QColor::fromRgba(0xFF123456);
  struct Showing {
    const char* name;
    ui_kit::AppColorTokens tokens;
    bool samePanel;
  };
  // The flag compares with the showing just before: the same colours keep the panel, changed ones
  // replace it, and the new panel is then kept in its turn. For the first showing there is nothing
  // to compare, so its flag is not read.
  const std::vector<Showing> showings = {
      {"first", ui_kit::AppColorTokens::light(), false},
      {"same colours", ui_kit::AppColorTokens::light(), true},
      {"another text colour", recoloured, false},
      {"those colours again", recoloured, true},
  };
  // This pointer becomes null when its widget is destroyed, which tells a kept panel from a new
  // one at the same address.
  QPointer<QWidget> previous;
  bool first = true;
  for (const Showing& showing : showings) {
    SCOPED_TRACE(showing.name);
    ui_kit::AppColorsScope::install(&navigator, showing.tokens);
    auto closed =
        test_support::startTask(showPaidModal(navigator.top()->content(), *container, {}));
    settle();
    const auto panels = navigator.findChildren<QWidget*>(QStringLiteral("paid-modal"));
    // Exactly one, hidden ones included: the replaced panel must really be gone and not just out
    // of sight.
    ASSERT_EQ(panels.size(), 1);
    QWidget* panel = panels[0];
    ASSERT_TRUE(panel->isVisible());
    // A new panel may take the address of the one it replaced.
    if (!first) {
      EXPECT_EQ(!previous.isNull() && panel == previous, showing.samePanel);
    }
    first = false;
    previous = panel;
    // Checked for kept panels as well as new ones, so a panel reused in the wrong colours fails
    // too.
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("paid-title"))
                  ->palette()
                  .color(QPalette::WindowText),
              showing.tokens.textPrimary);
    auto* done = panel->findChild<ui_kit::PosButton*>(QStringLiteral("paid-close"));
    QTest::mouseClick(done, Qt::LeftButton, {}, done->rect().center());
    ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
  }
}

// Counts its paints; a dialog's picture of the screen paints it too.
class Probe : public QWidget {
 public:
  using QWidget::QWidget;
  int paints = 0;

 protected:
  // Draws nothing, since only the count is of interest.
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// The payment dialog paints its card itself and the theme's style sheet the
// paid panel's: a picture of the screen below either leaves out what the
// card covers when the card is opaque, and only then.
TEST_F(PaymentModalTest, ADialogsPictureLeavesOutWhatItsCardCoversOnlyWhenTheCardIsOpaque) {
  openOrder(85000);
  QWidget* page = navigator.top()->content();
  // Deep inside either card, which the navigator centres.
  auto* probe = new Probe(page);
  // A square of 8 by 8 that starts at the centre of the page, so a centred card covers it whole.
  probe->setGeometry(QRect(QPoint(0, 0), QSize(8, 8)).translated(page->rect().center()));
  probe->show();

  struct Dialog {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
  };
  // Declared outside the table because one function fills it and the other waits on it. Both
  // capture it by reference and so see the showing of the current pass.
  std::shared_ptr<test_support::TaskResult<void>> paidClosed;
  const std::vector<Dialog> dialogs = {
      {"payment", [this] { showModal(85000); },
       [this] {
         navigator.pop();
         ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
       }},
      {"paid", [&] { paidClosed = test_support::startTask(showPaidModal(page, *container, {})); },
       [&] {
         auto* done = navigator.findChild<ui_kit::PosButton*>(QStringLiteral("paid-close"));
         QTest::mouseClick(done, Qt::LeftButton, {}, done->rect().center());
         ASSERT_TRUE(test_support::waitUntil([&] { return paidClosed->done; }));
       }},
  };
  struct Card {
    const char* name;
    int alpha;
    bool leftOut;
  };
  for (const Dialog& dialog : dialogs) {
    // The opaque card comes back after the see-through one, so a choice remembered from an earlier
    // opening would show.
    for (const Card card : {Card{"opaque", 255, true}, Card{"see-through", 200, false},
                            Card{"opaque again", 255, true}}) {
      SCOPED_TRACE(std::string(dialog.name) + ", " + card.name);
      ui_kit::AppTheme theme = ui_kit::AppTheme::light();
      theme.tokens.surface.setAlpha(card.alpha);
      // Both are needed for the two dialogs: the style sheet colours the paid panel, the tokens
      // the card that paints itself.
      theme.applyTo(&navigator);
      ui_kit::AppColorsScope::install(&navigator, theme.tokens);
      // The new theme may repaint the page, so those paints are let through before the count is
      // taken as the baseline.
      settle();
      const int before = probe->paints;

      dialog.open();
      QWidget* barrier = nullptr;
      // A visible barrier that paints itself opaque is the sign that the picture has been taken.
      // Comparing the counts sooner could pass simply because nothing had been painted yet.
      ASSERT_TRUE(test_support::waitUntil([&] {
        for (auto* shown : navigator.findChildren<QWidget*>(QStringLiteral("modal-barrier"))) {
          if (shown->isVisible() && shown->testAttribute(Qt::WA_OpaquePaintEvent)) barrier = shown;
        }
        return barrier != nullptr;
      })) << "pictured";
      // An opaque card must add no paint at all, a see-through one at least one.
      EXPECT_EQ(probe->paints == before, card.leftOut);
      dialog.close();
    }
  }
}

}  // namespace
}  // namespace cashier
