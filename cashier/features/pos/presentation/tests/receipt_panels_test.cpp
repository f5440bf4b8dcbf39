// The desktop receipt column on its own over the settings holder, built from
// real guest groups and combo blocks and tapped as a cashier would: its group
// headers, selected lines, combo copies and kitchen notes.
#include "cashier/features/pos/presentation/tests/receipt_panels_fixture.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/panels/kitchen_badges.h"
#include "cashier/features/pos/presentation/panels/receipt_footer_plan.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "core/models/order.h"
#include "core/utils/money.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"

namespace cashier::receipt_panels {
namespace {

// Group headers are rows of the list like any other, found by key, and a tap on one hands the
// whole group to the action. The first order has one guest and a takeaway split, the second three
// guests without a split.
TEST_F(ReceiptPanelsTest, HeadersEveryTitledGroupAndTapsHandTheGroupBack) {
  std::vector<GuestGroup> tapped;
  // One guest with takeaway lines split off: no guest header, an empty
  // takeaway header whose tap is how takeaway mode starts.
  const auto single = guestGroups(1, listOf({line("a", 1000, std::nullopt)}), true);
  show({.groups = single, .onGroupTap = [&](const GuestGroup& g) { tapped.push_back(g); }});
  EXPECT_EQ(rows(), (std::vector<std::string>{"Dish a", "Takeaway"}));
  const int header = rowOfKey(QStringLiteral("guest-group-sum"));
  // The row is asserted before it is used, because rowOfKey() gives -1 for a missing key and the
  // lines after it index and click by this number.
  ASSERT_EQ(header, 1);
  EXPECT_EQ(column->lines()->model()->index(header, 0).data(receiptAmountRole).toString(),
            money(0));
  clickRow(header);
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0].kind, GuestGroupKind::takeaway);

  // Three guests, lines for the first only, one line of an unknown guest.
  const auto three =
      guestGroups(3, listOf({line("a", 1000, 1), line("b", 2000, 1), line("c", 500, 9)}), false);
  // The order has no guest 9, so "Dish c" gets no header and comes last. Guests 2 and 3 keep their
  // headers although they have no lines.
  show({.groups = three, .activeGuest = 2});
  EXPECT_EQ(rows(), (std::vector<std::string>{"GUEST 1", "Dish a", "Dish b", "GUEST 2", "GUEST 3",
                                              "Dish c"}))
      << "the line of guest 9 stands where the groups put it";
  const QAbstractItemModel* model = column->lines()->model();
  // The header of guest 1 sums its lines, 1000 + 2000 = 3000. Row 3 is GUEST 2, whose empty group
  // shows a zero amount and not a blank.
  EXPECT_EQ(model->index(0, 0).data(receiptAmountRole).toString(), money(3000));
  EXPECT_EQ(model->index(3, 0).data(receiptAmountRole).toString(), money(0));
  // Two points are read near the header's top: x = 20 lies on its ground, x = 1 on the narrow bar
  // at the left edge. Row 4, GUEST 3, is the comparison without a bar.
  EXPECT_EQ(pixel(column->lines()->viewport(), rectOf(3).topLeft() + QPoint(20, 4)),
            QColor::fromRgb(0xDCFCE7))
      << "the active guest is green";
  EXPECT_EQ(pixel(column->lines()->viewport(), rectOf(3).topLeft() + QPoint(1, 4)),
            QColor::fromRgb(0x38A169));
  EXPECT_EQ(pixel(column->lines()->viewport(), rectOf(4).topLeft() + QPoint(1, 4)),
            QColor::fromRgb(0xF8FAFC))
      << "another guest has no bar";
  test_support::saveScreenshot(*column, "receipt_three_guests");
}

// Selection is an input of the column: a tap only reports the index, and the line becomes selected
// when the next inputs say so. That is why the test sets selectedLine itself between the two
// rounds.
TEST_F(ReceiptPanelsTest, SelectsLinesAndPutsTheirActionsUnderThem) {
  std::vector<std::optional<size_t>> taps;
  std::vector<size_t> built;
  const auto groups = guestGroups(2, listOf({line("a", 1000, 1), line("b", 2000, 2)}), false);
  TerminalReceiptColumn::Inputs inputs{
      .groups = groups,
      .onLineTap = [&](std::optional<size_t> i) { taps.push_back(i); },
      .lineActions =
          [&](size_t index) {
            // Noting every build lets the test tell "no bar" from "a bar built and not shown", and
            // catch a second build of the same one.
            built.push_back(index);
            auto* bar = new QLabel(QStringLiteral("actions of %1").arg(index));
            bar->setObjectName(QStringLiteral("stand-in-actions"));
            bar->setFixedHeight(44);
            return bar;
          },
  };
  show(inputs);
  clickRow(rowOfKey(QStringLiteral("terminal-cart-line-1")));
  EXPECT_EQ(taps, (std::vector<std::optional<size_t>>{1}));
  EXPECT_TRUE(built.empty()) << "nothing is selected yet";

  inputs.selectedLine = 1;
  show(inputs);
  const int selected = rowOfKey(QStringLiteral("terminal-cart-line-1"));
  // The bar's row has neither title nor key, so rows() prints it as "[]".
  EXPECT_EQ(rows()[static_cast<size_t>(selected) + 1], "[]") << "the bar's row follows the line";
  auto* bar = child<QLabel>(QStringLiteral("stand-in-actions"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(built, std::vector<size_t>{1});
  // The bar is a real widget inside the list, so its corner is mapped to the viewport to be
  // comparable with the row's rectangle.
  const QPoint barTop = bar->mapTo(column->lines()->viewport(), QPoint(0, 0));
  // QRect::bottom() is the last pixel row inside the rectangle, so a bar right under the line
  // starts one below it.
  EXPECT_GE(barTop.y(), rectOf(selected).bottom());
  const QRect lineBox = rectOf(selected);
  EXPECT_EQ(pixel(column->lines()->viewport(), lineBox.topLeft() + QPoint(1, 5)),
            QColor::fromRgb(0x38A169))
      << "the selected line's bar";
  EXPECT_EQ(pixel(column->lines()->viewport(), lineBox.topLeft() + QPoint(8, 5)),
            QColor::fromRgb(0xF0FDF4))
      << "and its ground";
  test_support::saveScreenshot(*column, "receipt_selected_line");

  clickRow(selected);
  EXPECT_EQ(taps.back(), std::nullopt) << "a tap on the selected line clears it";

  // An index that is no line selects nothing and builds no bar.
  built.clear();
  inputs.selectedLine = 7;
  show(inputs);
  EXPECT_TRUE(built.empty());
  EXPECT_EQ(rows(), (std::vector<std::string>{"GUEST 1", "Dish a", "GUEST 2", "Dish b"}));
}

TEST_F(ReceiptPanelsTest, FoldsComboCopiesAndHandsTheFirstInstanceToItsButtons) {
  std::vector<std::string> removed;
  std::vector<std::string> added;
  // i1 and i2 hold the same slots at the same prices, so they are two copies of one combo. The tea
  // belongs to no combo and stays a line of its own.
  const auto groups = guestGroups(
      1,
      listOf({comboLine("a1", "i1", "main", 30000), comboLine("a2", "i1", "drink", 5000),
              comboLine("b1", "i2", "main", 30000), comboLine("b2", "i2", "drink", 5000),
              line("tea", 4000)}),
      false);
  TerminalReceiptColumn::Inputs inputs{
      .groups = groups,
      .onAddComboCopy = [&](const std::string& id) { added.push_back(id); },
      .onRemoveComboInstance = [&](const std::string& id) { removed.push_back(id); },
  };
  show(inputs);
  // The two copies fold into one block: its title, a row without a title for the buttons, and each
  // part listed once.
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"Lunch", "[]", "Part main", "Part drink", "Dish tea"}));
  const int block = rowOfKey(QStringLiteral("cart-combo-0"));
  ASSERT_EQ(block, 0);
  // One copy is 30000 + 5000 = 35000, and two make 70000.
  EXPECT_EQ(column->lines()->model()->index(block, 0).data(receiptAmountRole).toString(),
            money(70000))
      << "twice one copy";
  EXPECT_EQ(labelText(QStringLiteral("combo-count-0")), QStringLiteral("2"));
  auto* minus = child<ui_kit::PosButton>(QStringLiteral("combo-remove-0"));
  auto* edit = child<ui_kit::PosButton>(QStringLiteral("combo-edit-0"));
  ASSERT_NE(minus, nullptr);
  ASSERT_NE(edit, nullptr);
  QTest::mouseClick(minus, Qt::LeftButton);
  // The folded block stands for i1 and i2, and its buttons pass on the first, i1. The click only
  // reports it, so the block stays as it is and the button pointers remain usable.
  EXPECT_EQ(removed, std::vector<std::string>{"i1"});
  EXPECT_FALSE(edit->isEnabled()) << "no edit action: greyed";
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::mouseClick(child<ui_kit::PosButton>(QStringLiteral("combo-add-0")), Qt::LeftButton);
  EXPECT_EQ(added, std::vector<std::string>{"i1"});
  // The pointer over a combo button marks it hovered until it leaves.
  auto* plus = child<ui_kit::PosButton>(QStringLiteral("combo-add-0"));
  // The events are sent straight to the button, so the test doesn't depend on where the real
  // pointer is. sendEvent() delivers them before it returns, which is why they can live on the
  // stack.
  QEnterEvent enter(QPointF(4, 4), plus->mapToGlobal(QPointF(4, 4)),
                    plus->mapToGlobal(QPointF(4, 4)));
  QCoreApplication::sendEvent(plus, &enter);
  EXPECT_TRUE(plus->property("hovered").toBool());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(plus, &leave);
  EXPECT_FALSE(plus->property("hovered").toBool());
  test_support::saveScreenshot(*column, "receipt_combo_two_copies");

  // Without any combo action the block has no buttons at all.
  show({.groups = groups});
  EXPECT_EQ(child<QWidget>(QStringLiteral("combo-remove-0")), nullptr);
  // The buttons' row is gone as well, which leaves the title, the two parts and the tea.
  EXPECT_EQ(rows().size(), 4u);
}

// The scroll bar that a long order brings narrows the rows, the combo's
// buttons among them, as the column is shown and on every later order.
TEST_F(ReceiptPanelsTest, ACombosButtonsStayInsideTheListOnceItScrolls) {
  std::vector<core::OrderItem> lines{comboLine("a1", "i1", "main", 30000),
                                     comboLine("a2", "i1", "drink", 5000)};
  // Twelve more lines are too many for the height of 500 used below, so the scroll bar has to
  // appear. Each gets its own id, "tea0" to "tea11".
  for (int i = 0; i < 12; ++i) lines.push_back(line("tea" + std::to_string(i), 4000));
  // The actions do nothing but have to be given, since a block without any combo action has no
  // buttons to measure.
  const auto noop = [](const std::string&) {};
  TerminalReceiptColumn::Inputs inputs{
      .groups = guestGroups(1, listOf(lines), false),
      .onAddComboCopy = noop,
      .onRemoveComboInstance = noop,
  };
  for (int shown = 0; shown < 2; ++shown) {
    SCOPED_TRACE(shown);
    show(inputs, 500);
    // The scroll bar narrows the viewport during layout, so the widths are compared only after
    // that has settled.
    test_support::waitUntilQuiet();
    const QWidget* viewport = column->lines()->viewport();
    ASSERT_TRUE(column->lines()->verticalScrollBar()->isVisible());
    auto* plus = child<ui_kit::PosButton>(QStringLiteral("combo-add-0"));
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->parentWidget()->width(), viewport->width());
    // Maps the right edge of the last button into the viewport. It must lie inside, or the scroll
    // bar would cut the button off.
    EXPECT_LT(plus->mapTo(viewport, QPoint(plus->width(), 0)).x(), viewport->width());
  }
}

TEST_F(ReceiptPanelsTest, ShowsTheKitchenModifiersAndNoteUnderALine) {
  // The status is left untidy on purpose, with spaces and in lower case, so the badge has to show
  // through the same normalising as real kitchen words.
  core::OrderItem soup = fired(line("soup", 12000), " cooking ");
  soup.modifiers = core::List<core::SelectedModifier>(
      std::vector<core::SelectedModifier>{modifier("Spicy"), modifier("No onion")});
  soup.note = "  for the child  ";
  const core::OrderItem plain = line("bread", 2000);
  const core::OrderItem odd = fired(line("tea", 3000), "SERVED");
  show({.groups = guestGroups(1, listOf({soup, plain, odd}), false)});
  // The keys count the lines in the order they were given: soup is 0, bread 1 and tea 2. Bread has
  // no badge, modifiers or note, so its height is the measure of a bare line.
  const int soupRow = rowOfKey(QStringLiteral("terminal-cart-line-0"));
  const int breadRow = rowOfKey(QStringLiteral("terminal-cart-line-1"));
  EXPECT_GT(rectOf(soupRow).height(), rectOf(breadRow).height())
      << "badge, modifiers and note take room under the line";
  // The badge stands first under the line, in the kitchen's purple.
  const QImage image = column->lines()->viewport()->grab().toImage();
  // Looks for the badge's fill colour anywhere in the left part of the soup row, so the test
  // doesn't depend on the exact place, which shifts with the font.
  bool purple = false;
  for (int y = rectOf(soupRow).top(); y < rectOf(soupRow).bottom(); ++y) {
    for (int x = 10; x < 120; ++x) {
      purple = purple || image.pixelColor(x, y) == QColor::fromRgb(0xFAF5FF);
    }
  }
  EXPECT_TRUE(purple);
  // SERVED has no look of its own, so the tea's status reads as Pending.
  EXPECT_EQ(kitchenStatusLabel(kEn, odd.itemStatus), QStringLiteral("Pending"));
  test_support::saveScreenshot(*column, "receipt_line_details");
}

}  // namespace
}  // namespace cashier::receipt_panels
