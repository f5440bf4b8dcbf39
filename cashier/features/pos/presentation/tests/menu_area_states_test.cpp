// The terminal's menu side driven as a cashier would, over the real order
// engine: a frozen bill's cover, the pictures in every language and the
// marking dialog. The pictures land in build/screenshots/menu_*.png.

// First: the fixture, whose records come before any Qt header.
#include "cashier/features/pos/presentation/tests/menu_area_fixture.h"

#include <gtest/gtest.h>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QLabel>
#include <QLineEdit>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/pos/presentation/marking_prompt_dialog.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "test_support/screenshot.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/shimmer.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

// Indexed by the same number that setLocale looks up in supportedLocales(), so both have to keep
// one order, or a picture is filed under another language's name.
const char* const kLanguages[] = {"en", "ru", "uz", "uzCyrl"};

TEST_F(MenuAreaTest, ThePlaceholdersSweepOnlyWhenProductsKeepLoading) {
  // The menu is not fed yet, so the area stays in its loading state until loadMenu below.
  show({1000, 700}, false);
  auto* skeleton = find(QStringLiteral("product-grid-skeleton"));
  ASSERT_NE(skeleton, nullptr);
  EXPECT_TRUE(skeleton->isVisible());
  // The sweep starts after 120 ms of the test's own timers: one short of that there is none, and
  // the next millisecond brings it.
  timers->advance(119ms);
  settle();
  EXPECT_EQ(navigator->findChild<ui_kit::Shimmer*>(), nullptr) << "plain within the wait";

  timers->advance(1ms);
  settle();
  auto* shimmer = navigator->findChild<ui_kit::Shimmer*>();
  ASSERT_NE(shimmer, nullptr);
  EXPECT_TRUE(shimmer->isRunning());
  // The sweep wraps the same placeholder widget found at the start, so the placeholders are not
  // built anew when it begins.
  EXPECT_TRUE(shimmer->isAncestorOf(skeleton));
  EXPECT_TRUE(skeleton->isVisible()) << "the placeholders stay in sight under the sweep";
  EXPECT_EQ(skeleton->size(), shimmer->size());

  loadMenu();
  // The pointer from before the load is still used here: the sweep has to be stopped, not just out
  // of sight.
  EXPECT_FALSE(shimmer->isRunning());
  EXPECT_FALSE(gridIds().empty());
}

TEST_F(MenuAreaTest, ProductsThatComeWithinTheWaitNeverStartTheSweep) {
  show({1000, 700}, false);
  // Half of the 120 ms wait. The further second goes well past it, so a timer still running after
  // the products came would have started the sweep by then.
  timers->advance(60ms);
  loadMenu();
  timers->advance(1s);
  settle();
  EXPECT_EQ(navigator->findChild<ui_kit::Shimmer*>(), nullptr);
  EXPECT_FALSE(gridIds().empty());
}

TEST_F(MenuAreaTest, AFrozenBillCoversTheMenuAndSwallowsTaps) {
  show({1280, 800});
  loadMenu();
  // The same order is used twice: waiting for payment it freezes the menu, and confirmed again
  // further down it frees it.
  core::Order billed = sampleOrder("o1", core::OrderStatus::paymentWaiting);
  billed.waiterId = "w1";
  open(billed, 3);
  settle();
  QWidget* scrim = find(QStringLiteral("terminal-frozen-scrim"));
  ASSERT_NE(scrim, nullptr);
  ProductGrid* grid = area->productGrid();
  const QPoint card = grid->viewport()->mapTo(navigator.get(), grid->cardRect(0).center());
  // Two clicks on the first card. This one goes to whatever widget lies on top at that point, as a
  // real click would; the next is sent straight to the grid's viewport, past the cover, and must
  // not pick a product either.
  QTest::mouseClick(navigator->childAt(card), Qt::LeftButton);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cardRect(0).center());
  EXPECT_TRUE(tapped.empty());
  test_support::saveScreenshot(*navigator, "menu_frozen");

  core::Order reopened = billed;
  reopened.status = core::OrderStatus::confirmed;
  setOrder(reopened);
  settle();
  // The lookup returns visible widgets only, so a cover that is merely hidden passes as well.
  EXPECT_EQ(find(QStringLiteral("terminal-frozen-scrim")), nullptr);
}

TEST_F(MenuAreaTest, PicturesInEveryLanguage) {
  struct Layout {
    const char* name;
    QSize size;
    bool mobile;
    CategoryPosition position;
  } layouts[] = {
      {"top", {1280, 800}, false, CategoryPosition::top},
      {"side", {1280, 800}, false, CategoryPosition::side},
      {"grid", {1280, 800}, false, CategoryPosition::grid},
      {"phone", {390, 844}, true, CategoryPosition::top},
  };
  // Four languages by four layouts give sixteen pictures, named like menu_top_en.
  for (int language = 0; language < 4; ++language) {
    setLocale(language);
    for (const Layout& layout : layouts) {
      SCOPED_TRACE(layout.name);
      while (navigator->routes().size() > 0) navigator->removeRoute(navigator->routes().back());
      // The earlier page is removed and settled first, so that lookups by name in the next layout
      // do not meet its widgets.
      settle();
      show(layout.size, layout.mobile,
           [&](PosSettings& s) { s.categoryPosition = layout.position; });
      // Fed again for each page, since loadMenu also waits until the new area has its eight rows
      // and the last category.
      loadMenu();
      if (layout.mobile) {
        EXPECT_NE(find(QStringLiteral("terminal-category-chips")), nullptr);
        EXPECT_EQ(area->productGrid()->gridLayout().columns, 2) << "a phone without images";
        EXPECT_EQ(area->productGrid()->gridLayout().face, ProductGridFace::compact);
      }
      // An empty result fails the test, so each picture has to be written.
      EXPECT_FALSE(test_support::saveScreenshot(
                       *navigator, std::string("menu_") + layout.name + "_" + kLanguages[language])
                       .empty());
    }
  }
}

TEST_F(MenuAreaTest, TheMarkingDialogSaysWhyACodeWasRefusedAndEmptiesTheField) {
  show({1280, 800});
  core::Product water = dish("p10", "Suv 0.5", "c1", 4000);
  // A GS1 code holds this number after its 01 as fourteen digits, with a leading zero:
  // 04601234567890. The first refused code below has 04780000000017 there and so belongs to
  // another product.
  water.barcode = "4601234567890";
  water.requiresMarking = true;
  auto* dialog = new MarkingPromptDialog(water, {});
  auto answer = test_support::startTask(showDialog(area, dialog));
  settle();
  auto* field = find<QLineEdit>(QStringLiteral("marking-prompt-field"));
  ASSERT_NE(field, nullptr);
  struct Case {
    const char* name;
    QString typed;
    QString error;
  } cases[] = {
      {"another product's code", QStringLiteral("0104780000000017") + QStringLiteral("21X"),
       QStringLiteral("Bu markirovka boshqa tovarga tegishli")},
      {"a plain EAN-13", QStringLiteral("4601234567890"),
       QStringLiteral("Markirovka (GS1) kodi kerak — qayta skanerlang")},
      {"a blank text", QStringLiteral("   "),
       QStringLiteral("Markirovka (GS1) kodi kerak — qayta skanerlang")},
  };
  // All three go into one open dialog. The field has to be empty after each refusal, or the next
  // text would be added to the old one and a different code be checked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTest::keyClicks(field, c.typed);
    QTest::keyClick(field, Qt::Key_Return);
    // The error is read only after the screen has settled from Return.
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("marking-prompt-error"))->text(), c.error);
    EXPECT_TRUE(field->text().isEmpty());
  }
  test_support::saveScreenshot(*navigator, "menu_marking_dialog_error");
  // After three refusals the same dialog still takes a fitting code, this time through the add
  // button instead of Return.
  QTest::keyClicks(field, QStringLiteral("0104601234567890") + QStringLiteral("21OK"));
  tap(QStringLiteral("marking-prompt-add"));
  ASSERT_TRUE(test_support::waitUntil([&] { return answer->done; }));
  // Both levels are checked before the code is read: the task has to have ended with a value, and
  // that value has to hold a code.
  ASSERT_TRUE(answer->value && *answer->value);
  EXPECT_EQ((*answer->value)->toString(),
            QStringLiteral("0104601234567890") + QStringLiteral("21OK"));
}

}  // namespace
}  // namespace cashier
