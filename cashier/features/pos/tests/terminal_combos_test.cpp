// First: the menu records, before any Qt header eats the "slots" of a combo.
#include "cashier/features/pos/tests/terminal_combos_fixture.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/controllers/terminal_combo_controller.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/presentation/terminal_add_flow.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "core/utils/logger.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

#undef slots

namespace cashier {
namespace {

// --- Adding ------------------------------------------------------------------

TEST_F(ComboTest, AChosenComboBecomesItsLinesAtTheirSharesOfItsPrice) {
  openOrder();
  CashierTerminal& t = showTerminal();
  // Captures from before the add, so that the message counts below cover the whole flow.
  core::ScopedLogCapture log;
  run(t.parts().combos._addComboToCart(comboProduct(lunch())));
  ASSERT_NE(comboModal(), nullptr) << "the main has two options";
  EXPECT_FALSE(test_support::saveScreenshot(*navigator, "combo_modal").empty());
  // One tap is enough: it moves the main off its default, plov, while the drink keeps its single
  // default, tea.
  choose({"combo-option-o-manti"});

  ASSERT_EQ(instances().size(), 1u);
  const std::string id = *instances().begin();
  // The combo's 50000 is split by slot share: 70% is 35000 for manti and 30% is 15000 for tea.
  // Both lines carry one instance id, which is why instances() holds a single entry.
  EXPECT_EQ(describe(id), (std::vector<std::string>{"manti 35000×1", "tea 15000×1"}));
  for (const auto& line : lines()) {
    EXPECT_EQ(line.comboId, "k1");
    EXPECT_EQ(line.comboName, "Lunch");
    EXPECT_FALSE(line.takeaway);
  }
  // The list price stays beside the 35000 actually charged; the share of the combo must not
  // overwrite it.
  EXPECT_EQ(lines()[0].listPrice, 40000);
  EXPECT_EQ(lines()[0].comboSlotId, "s1");
  EXPECT_EQ(log.count(core::LogLevel::info, "cashier.combo", "combo k1: savatga qo'shildi"), 1u);
  // The message counts slots, not options: lunch() has three options in two slots.
  EXPECT_EQ(log.count(core::LogLevel::info, "cashier.combo", "combo k1: 2 slot tanlandi"), 1u);

  // On the takeaway tab the lines have no guest and go out.
  t.receiptColumn()->inputs().onGroupTap(
      GuestGroup{.kind = GuestGroupKind::takeaway, .guestNo = std::nullopt, .lines = {}});
  run(t.parts().combos._addComboToCart(comboProduct(grill())));
  EXPECT_EQ(comboModal(), nullptr) << "one option per slot opens no dialog";
  waitForEngine();
  ASSERT_EQ(instances().size(), 2u);
  for (const auto& line : lines()) {
    // The Lunch lines added before the tab change are still in the order and are not takeaway, so
    // they are skipped.
    if (line.comboId != "k2") continue;
    EXPECT_TRUE(line.takeaway);
    EXPECT_EQ(line.guestNo, std::nullopt);
  }
}

// Every case seeds the cached combos and the order, taps a combo, then compares the number of
// instances and the text of the bar. A refusal must leave the count as it was.
TEST_F(ComboTest, RefusalsNameTheirCauseAndAddNothing) {
  struct Case {
    const char* name;
    std::vector<core::Combo> cached;
    std::optional<PosAnswer> refresh;  // of GET /menu/combos, none: not asked
    // Whole copies of "k1" already in the order, each an instance of its own.
    int copiesInOrder;
    core::Product tapped;
    std::string snack;
    bool added;
  };
  // The tapped product comes from a lunch() without a limit, and comboProduct() copies none, so
  // the limit can reach the controller only through the cached combo.
  core::Combo limited = lunch(2);
  core::Combo unlimited = lunch(0);
  core::Combo soldOut = lunch();
  // Both slots are unsellable, yet the notice names "Main", the first of them. "gone" is on the
  // menu but unavailable, and "gone-too" is not put on the menu by this test.
  soldOut.slots =
      core::List<core::ComboSlot>({slotOf("s1", "Main", 70, {optionOf("o-x", "gone")}),
                                   slotOf("s2", "Drink", 30, {optionOf("o-y", "gone-too")})});
  const std::vector<Case> cases = {
      {"a third copy under a limit of 2",
       {limited},
       std::nullopt,
       2,
       comboProduct(lunch()),
       "At most 2 of \"Lunch\" per order",
       false},
      {"0 means no limit", {unlimited}, std::nullopt, 2, comboProduct(lunch()), "", true},
      {"found after one refresh", {}, combosAnswer({lunch()}), 0, comboProduct(lunch()), "", true},
      {"the refresh fails",
       {},
       detailAnswer(500, "down"),
       0,
       comboProduct(lunch()),
       "Combo contents unavailable — tell the manager",
       false},
      {"every option of a slot sold out",
       {soldOut},
       std::nullopt,
       0,
       comboProduct(lunch()),
       "Nothing left for \"Main\" — this combo cannot be sold",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    combos = c.cached;
    products.push_back(productOf("gone", 1, false));
    // Puts the changed `combos` and `products` into effect, so it has to follow both assignments.
    rebuildMenu();
    // Drops the refresh answer of the previous case; a case without `refresh` gets no route for
    // the combos here.
    server.clearRoutes();
    if (c.refresh) server.route("GET", api("/menu/combos")).answer(*c.refresh);
    std::vector<core::OrderItem> copies;
    for (int i = 0; i < c.copiesInOrder; ++i) {
      core::OrderItem line = lineOf("c" + std::to_string(i), 25000);
      line.comboId = "k1";
      // A different instance id per line makes "i0" and "i1" two copies of the combo rather than
      // one copy with two lines.
      line.comboInstanceId = "i" + std::to_string(i);
      line.comboName = "Lunch";
      copies.push_back(line);
    }
    openOrder(copies);
    CashierTerminal& t = showTerminal();
    run(t.parts().combos._addComboToCart(c.tapped));
    // The dialog is there only if the combo was not refused. Choosing nothing in it keeps the
    // defaults, plov and tea.
    if (comboModal()) choose({});
    waitForEngine();
    // With two copies in the order, the unlimited case ends at 2 + 1 = 3 and the limited one stays
    // at 2 + 0 = 2.
    EXPECT_EQ(instances().size(), static_cast<size_t>(c.copiesInOrder) + (c.added ? 1 : 0));
    EXPECT_EQ(barText().toStdString(), c.snack);
    if (c.refresh) {
      EXPECT_EQ(sent("GET", "/menu/combos").size(), 1u) << "one refresh";
    }
    // Holds for the limit case alone, which is why the literal 2 below matches its copies.
    if (c.copiesInOrder > 0 && !c.added) {
      run(t.parts().combos._addComboCopy("i0"));
      EXPECT_EQ(nextBarText().toStdString(), c.snack) << "a copy meets the same limit";
      EXPECT_EQ(instances().size(), 2u);
    }
    // A bar left standing would be read as the notice of the next case.
    dropBars();
    close();
  }
}

// No order is opened beforehand, so an order created too early would show up either as a POST or
// as a current order.
TEST_F(ComboTest, ClosingTheDialogOrAFailedRefreshCreatesNoOrder) {
  server.route("POST", api("/orders")).answer(detailAnswer(500, "no"));
  server.route("GET", api("/menu/combos")).answer(detailAnswer(500, "down"));
  CashierTerminal& t = showTerminal();
  run(t.parts().combos._addComboToCart(comboProduct(lunch())));
  ASSERT_NE(comboModal(), nullptr);
  tap(comboModal(), QStringLiteral("combo-modal-cancel"));
  // No combo with this id is cached, so the tap goes on to the refresh, which answers 500.
  core::Product unknown = productOf("k404", 1);
  unknown.productType = core::ProductType::combo;
  run(t.parts().combos._addComboToCart(unknown));
  // Gives a late request time to show before its absence is checked.
  settle();
  EXPECT_TRUE(sent("POST", "/orders").empty());
  EXPECT_FALSE(current().order.has_value());
}

// --- All or nothing -------------------------------------------------------------

TEST_F(ComboTest, TheEngineTakesAnInstanceWholeOrNotAtAll) {
  // Needs a marking code, and the parts built below carry none, so the engine refuses any instance
  // that includes it.
  core::Product marked = productOf("cigars", 60000);
  marked.requiresMarking = true;
  const auto part = [](const core::Product& product, std::string instance) {
    return ComboPart{.guestNo = 1,
                     .product = product,
                     .options = {.unitPriceOverride = 1000,
                                 .comboId = "k1",
                                 .comboInstanceId = std::move(instance),
                                 .comboName = "Lunch",
                                 .comboSlotId = "s1"}};
  };
  core::OrderItem old = lineOf("old", 25000, 1, 1);
  old.comboId = "k1";
  old.comboInstanceId = "i-old";
  old.comboName = "Lunch";
  openOrder({old, lineOf("plain", 500)});
  // Lines of this till, not yet sent.
  setEngineState(engine(), current().copyWith({.dispatchedItemIds = std::set<std::string>{}}));

  struct Case {
    const char* name;
    std::vector<ComboPart> parts;
    // Empty adds a new instance; otherwise it names the instance whose lines the parts take the
    // place of.
    std::optional<std::string> replacing;
    bool added;
    std::vector<std::string> ids;  // the products of the order afterwards
  };
  // The cases share one order and run in sequence. The first three must leave it untouched, since
  // the last one starts from the same "p-old" and "p-plain".
  const std::vector<Case> cases = {
      {"a refused second line adds none",
       {part(products[0], "i1"), part(marked, "i1")},
       std::nullopt,
       false,
       {"p-old", "p-plain"}},
      {"a refused edit keeps the old lines",
       {part(products[1], "i-old"), part(marked, "i-old")},
       "i-old",
       false,
       {"p-old", "p-plain"}},
      {"an instance gone meanwhile changes nothing",
       {part(products[1], "i-gone")},
       "i-gone",
       false,
       {"p-old", "p-plain"}},
      {"an edit replaces the instance in one step",
       {part(products[1], "i-old"), part(products[2], "i-old")},
       "i-old",
       true,
       {"p-plain", "manti", "tea"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(finish(engine().addComboInstance(c.parts, c.replacing)), c.added);
    std::vector<std::string> ids;
    for (const auto& line : lines()) ids.push_back(line.productId);
    // The sequence counts too: after the edit the untouched plain line comes first and the new
    // lines follow it.
    EXPECT_EQ(ids, c.ids);
  }
}

TEST_F(ComboTest, AMarkedComponentAsksItsCodeBeforeAnythingIsAdded) {
  core::Product cigars = productOf("cigars", 60000);
  cigars.requiresMarking = true;
  cigars.barcode = "4601234567890";
  products.push_back(cigars);
  // Borrows the price and category of grill() under its own id. A single slot with one option
  // needs no choice, so the marking prompt is the first thing to open.
  core::Combo box = grill();
  box.id = "k3";
  box.slots = core::List<core::ComboSlot>(
      {slotOf("m1", "Box", 100, {optionOf("o-cigars", "cigars", true)})});
  combos.push_back(box);
  rebuildMenu();
  openOrder();
  CashierTerminal& t = showTerminal();

  // Looked up afresh on each call, because the second attempt opens a new prompt after the first
  // was cancelled.
  const auto prompt = [&] {
    return navigator->findChild<QWidget*>(QStringLiteral("marking-prompt"));
  };
  // Started as a task so that the flow can stay suspended at the prompt while the test answers it.
  auto first = test_support::startTask(t.parts().combos._addComboToCart(comboProduct(box)));
  ASSERT_TRUE(test_support::waitUntil([&] { return prompt() != nullptr; }));
  tap(prompt(), QStringLiteral("marking-prompt-cancel"));
  ASSERT_TRUE(test_support::waitUntil([&] { return first->done; }));
  EXPECT_TRUE(lines().empty());

  auto second = test_support::startTask(t.parts().combos._addComboToCart(comboProduct(box)));
  ASSERT_TRUE(test_support::waitUntil([&] { return prompt() != nullptr; }));
  // Contains the barcode 4601234567890 given to the product above, followed by 21ABC.
  const std::string code = "0104601234567890" + std::string("21ABC");
  prompt()
      ->findChild<QLineEdit*>(QStringLiteral("marking-prompt-field"))
      ->setText(QString::fromStdString(code));
  tap(prompt(), QStringLiteral("marking-prompt-add"));
  ASSERT_TRUE(test_support::waitUntil([&] { return second->done; }));
  waitForEngine();
  ASSERT_EQ(lines().size(), 1u) << barText().toStdString();
  EXPECT_TRUE(lines()[0].marking.has_value());
}

}  // namespace
}  // namespace cashier
