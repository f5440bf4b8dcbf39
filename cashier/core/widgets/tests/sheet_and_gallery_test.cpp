/*
 * Opens bottom sheets and message bars on a real, shown navigator, then checks their geometry,
 * pixels and dismiss rules, or saves pictures of them. Each test builds its own Screen, which sets
 * the language first and pushes a home page, so one route is there before a test adds its own. The
 * sheet test reads positions and colours and sends mouse events. The Gallery tests run once for
 * each language and check only that a screenshot came back, so judging the look is left to a
 * person.
 */
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtWidgets/qtestsupport_widgets.h>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/widgets/order_badges.h"
#include "cashier/core/widgets/pos_bottom_sheet.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// A themed window with a navigator, in one language.
struct Screen {
  // The locale is set before the first route and the first paint, so that nothing is built in
  // another language. With no locale given the tests expect English.
  explicit Screen(std::optional<AppLocale> locale = std::nullopt) {
    container.read(localeProvider.notifier()).setState(std::move(locale));
    ui_kit::AppTheme::light().applyTo(&navigator);
    navigator.setAutoFillBackground(true);
    navigator.resize(640, 480);
    (void)navigator.push(pageRoute(new QWidget, QStringLiteral("home")));
    navigator.show();
    // EXPECT rather than ASSERT, because the fatal macros return from the function and can't be
    // used in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  }

  // Reads the provider again on each call, so the texts follow the locale set in the container.
  const AppLocalizations& l10n() { return *container.read(appLocalizationsProvider); }

  // The order of these members matters: the timer factory is built on the clock and the navigator
  // on the factory. Destruction runs the other way, so the navigator goes before what it uses.
  ProviderContainer container;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  Navigator navigator{timers};
};

// Builds a new widget on each call, for the sheet to show. The layout makes the labels and the
// button children of the content, so they are deleted together with it.
QWidget* sheetContent(Screen& screen) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 0, 16, 16);
  column->addWidget(new QLabel(localized(screen.l10n(), core::OrderType::takeaway)));
  column->addWidget(new QLabel(localized(screen.l10n(), core::PaymentType::cash)));
  column->addWidget(new ui_kit::PosButton(
      {.label = localized(screen.l10n(), core::OrderStatus::completed), .onPressed = [] {}}));
  return content;
}

// The first sheet is opened with both flags false and must survive a drag and a click outside; the
// second takes the defaults and must close on the same drag.
TEST(PosBottomSheet, HasItsHandleOnTheSurfaceAndPassesItsDragAndDismissRules) {
  Screen screen;
  auto pinned = showPosBottomSheet(
      screen.navigator.top()->content(), [&] { return sheetContent(screen); }, false, false);
  auto* chrome = screen.navigator.findChild<QWidget*>(QStringLiteral("pos-bottom-sheet-chrome"));
  auto* handle = screen.navigator.findChild<QWidget*>(QStringLiteral("pos-bottom-sheet-handle"));
  ASSERT_NE(chrome, nullptr);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->size(), QSize(44, 4));
  EXPECT_EQ(handle->y(), 10);
  // Centred: in a window 640 wide the handle starts at (640 - 44) / 2 = 298.
  EXPECT_EQ(handle->x(), (chrome->width() - 44) / 2);
  EXPECT_EQ(chrome->width(), 640);
  // QRect::bottomLeft() is the last row inside the rectangle, so a sheet that touches the bottom
  // of a 480 pixel window ends at 479.
  EXPECT_EQ(chrome->mapTo(&screen.navigator, chrome->rect().bottomLeft()).y(), 479);
  const QImage image = chrome->grab().toImage();
  // Row 30 lies below the handle, which takes rows 10 to 13, and row 11 lies inside it.
  EXPECT_EQ(image.pixel(chrome->width() / 2, 30), 0xFFFFFFFFu) << "surface";
  EXPECT_EQ(image.pixel(chrome->width() / 2, 11), 0xFFD1D5DBu) << "handle";
  EXPECT_NE(image.pixel(1, 1), 0xFFFFFFFFu) << "a rounded corner";

  // Pressed at the middle of the 44 by 4 handle and pulled down by 398 pixels.
  QTest::mousePress(handle, Qt::LeftButton, {}, {22, 2});
  QTest::mouseMove(handle, {22, 400});
  QTest::mouseRelease(handle, Qt::LeftButton, {}, {22, 400});
  QTest::mouseClick(chrome->parentWidget()->parentWidget(), Qt::LeftButton, {}, {5, 5});
  // The home page and the sheet, which neither gesture has closed.
  EXPECT_EQ(screen.navigator.routes().size(), 2u);

  screen.navigator.pop();
  auto loose =
      showPosBottomSheet(screen.navigator.top()->content(), [&] { return sheetContent(screen); });
  // Searched for under the top route only, so that a handle of the same name from the popped sheet
  // can't be taken for this one.
  auto* looseHandle = screen.navigator.top()->content()->findChild<QWidget*>(
      QStringLiteral("pos-bottom-sheet-handle"));
  ASSERT_NE(looseHandle, nullptr);
  QTest::mousePress(looseHandle, Qt::LeftButton, {}, {22, 2});
  QTest::mouseMove(looseHandle, {22, 400});
  QTest::mouseRelease(looseHandle, Qt::LeftButton, {}, {22, 400});
  // Only the home page is left: the drag that the first sheet ignored has closed this one.
  EXPECT_EQ(screen.navigator.routes().size(), 1u);
}

// Pictures for people to look at, in English and in Uzbek Cyrillic.
class Gallery : public ::testing::TestWithParam<std::optional<AppLocale>> {
 protected:
  // Goes into the file names, so that the two language runs don't write over each other's
  // pictures.
  std::string suffix() const { return GetParam() ? "uz_cyrl" : "en"; }
};

// Lists just the sources and states that have a badge; for an order of the till's own or an
// unknown fiscal state the factory gives a null pointer.
TEST_P(Gallery, BadgesInEveryState) {
  Screen screen(GetParam());
  auto* page = screen.navigator.top()->content();
  auto* column = new QVBoxLayout(page);
  auto* sources = new QHBoxLayout;
  for (auto s : {core::OrderSource::uzumTezkor, core::OrderSource::telegram,
                 core::OrderSource::yandexEats}) {
    sources->addWidget(AggregatorBadge::forOrder(screen.container, s));
  }
  sources->addStretch();
  column->addLayout(sources);
  auto* fiscal = new QHBoxLayout;
  for (auto s : {FiscalBadgeState::fiscalized, FiscalBadgeState::pending, FiscalBadgeState::missing,
                 FiscalBadgeState::refunded, FiscalBadgeState::partiallyRefunded}) {
    fiscal->addWidget(FiscalBadge::forState(screen.container, s));
  }
  fiscal->addStretch();
  column->addLayout(fiscal);
  auto* narrow = FiscalBadge::forState(screen.container, FiscalBadgeState::partiallyRefunded);
  // Squeezes the longest state into 80 pixels, to show what a badge does with too little room.
  narrow->setFixedWidth(80);
  column->addWidget(narrow);
  column->addStretch();
  screen.navigator.resize(720, 130);
  EXPECT_FALSE(test_support::saveScreenshot(screen.navigator, "badges_" + suffix()).empty());
}

TEST_P(Gallery, ABottomSheetAndAMessageBar) {
  Screen screen(GetParam());
  auto* page = screen.navigator.top()->content();
  (void)showPosBottomSheet(page, [&] { return sheetContent(screen); });
  EXPECT_FALSE(test_support::saveScreenshot(screen.navigator, "bottom_sheet_" + suffix()).empty());
  // The sheet has to go first, or it would still be in the picture of the message bar.
  screen.navigator.pop();
  screen.navigator.messageBars().show(
      {.text =
           localized(screen.l10n(), core::OrderStatus::paymentWaiting) + QStringLiteral(" — ") +
           orderKindLabel(screen.l10n(), core::OrderType::delivery, core::OrderSource::telegram),
       .margin = QMargins(16, 0, 16, 41),
       .actionLabel = localized(screen.l10n(), core::OrderStatus::cancelled)});
  EXPECT_FALSE(test_support::saveScreenshot(screen.navigator, "message_bar_" + suffix()).empty());
}

// An empty parameter stands for the default language and gets the name En.
INSTANTIATE_TEST_SUITE_P(Languages, Gallery,
                         ::testing::Values(std::nullopt, std::optional(AppLocale{"uz", "Cyrl"})),
                         [](const auto& info) { return info.param ? "UzCyrl" : "En"; });

}  // namespace
}  // namespace cashier
