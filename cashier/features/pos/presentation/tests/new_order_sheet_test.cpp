/*
 * Opens the new-order sheet over a page in a phone-sized window and checks what each user is
 * offered and when the sheet goes away. The first part picks an option and expects the sheet to
 * have left the navigator before the callback runs; the second pops the sheet and expects no
 * callback. In both the task returned by showNewOrderSheet must become ready, whether or not a
 * choice was made.
 */
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <string>
#include <vector>

#include "cashier/features/pos/presentation/panels/new_order_sheet.h"
#include "cashier/features/pos/presentation/tests/home_world.h"
#include "core/enums/wire_enum.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::OrderType;
using core::UserRole;

TEST(NewOrderSheet, OffersTheAllowedTypesAndClosesBeforeTheActionRuns) {
  struct Case {
    const char* name;
    core::User user;
    std::vector<std::string> options;
    const char* screenshot;
  } cases[] = {
      {"a cashier",
       staff("c1", UserRole::cashier),
       {"dineIn", "takeaway", "delivery"},
       "new_order_sheet_cashier"},
      {"a waiter without rights",
       staff("w1", UserRole::waiter),
       {"dineIn"},
       "new_order_sheet_waiter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HomeWorld world;
    world.show(new QWidget, {390, 844});
    QWidget* page = world.window.top()->content();
    std::vector<std::string> chosen;
    // Starts as true, so a callback that never runs fails the check below.
    bool sheetOpenWhenChosen = true;
    auto task = showNewOrderSheet(page, world.l10n(), c.user, [&](OrderType type) {
      // The top route is a page again only once the sheet has been taken off.
      sheetOpenWhenChosen = !world.window.top()->isPage();
      chosen.emplace_back(core::enumName(type));
    });
    auto* sheet = world.window.findChild<QWidget*>(QStringLiteral("new-order-sheet"));
    ASSERT_NE(sheet, nullptr);
    std::vector<std::string> offered;
    for (QWidget* option : sheet->findChildren<QWidget*>()) {
      if (option->objectName().startsWith(QStringLiteral("new-order-type-"))) {
        // The prefix is 15 characters long, leaving the type's name, such as "takeaway".
        offered.push_back(option->objectName().mid(15).toStdString());
      }
    }
    EXPECT_EQ(offered, c.options);
    test_support::waitUntilQuiet();
    test_support::saveScreenshot(world.window, c.screenshot);
    // The last option exists for both users: "delivery" for the cashier and "dineIn" for the
    // waiter, who has only that one.
    QWidget* last = sheet->findChild<QWidget*>(QStringLiteral("new-order-type-") +
                                               QString::fromStdString(c.options.back()));
    QTest::mouseClick(last, Qt::LeftButton, {}, last->rect().center());
    EXPECT_EQ(chosen, std::vector<std::string>{c.options.back()});
    EXPECT_FALSE(sheetOpenWhenChosen);
    EXPECT_TRUE(test_support::waitUntil([&] { return task.isReady(); }));
  }

  HomeWorld world;
  world.show(new QWidget, {390, 844});
  bool called = false;
  auto task = showNewOrderSheet(world.window.top()->content(), world.l10n(),
                                staff("c1", UserRole::cashier), [&](OrderType) { called = true; });
  ASSERT_FALSE(world.window.top()->isPage());
  // Popping the route closes the sheet without a tap on an option.
  world.window.pop();
  EXPECT_TRUE(test_support::waitUntil([&] { return task.isReady(); }));
  EXPECT_FALSE(called) << "dismissed without a choice";
}

}  // namespace
}  // namespace cashier
