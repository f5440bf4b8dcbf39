// The adding of products over the real order engine and the POS-server
// double, with the terminal's dialogs scripted. The fixture is in
// terminal_add_flow_parts.h, the scanner's tests in terminal_scanner_test.cpp.

// First: the records before any Qt header.
#include "core/models/combo.h"
#include "core/models/product.h"

#include <gtest/gtest.h>

#include "cashier/features/pos/presentation/tests/terminal_add_flow_parts.h"
#include "cashier/features/pos/providers/menu_repository_provider.h"
#include "cashier/features/pos/tests/terminal_json.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

// The character stands in a string of its own because a hex escape takes every hex digit after it:
// "\x1d93" would be read as one number.
const std::string kGs = "\x1d";
// The code holds the digits 4601234567890, which marked() sets as its product's barcode, so the
// two belong together.
const std::string kMarking = "0104601234567890" + std::string("21ABC") + kGs + "93xy";

core::Product marked(const std::string& id) {
  core::Product p = plain(id, "Suv");
  p.barcode = "4601234567890";
  p.requiresMarking = true;
  return p;
}

core::ModifierGroup sauceGroup() {
  core::ModifierGroup group;
  group.id = "g1";
  group.name = "Sous";
  return group;
}

core::ProductVariant bigVariant() {
  core::ProductVariant big;
  big.id = "v2";
  big.name = "Katta";
  // This differs from the 30000 that plain() sets, so a price taken from the product instead of
  // the variant shows up.
  big.price = 45000;
  return big;
}

core::SelectedModifier ketchup() {
  core::SelectedModifier m;
  m.groupId = "g1";
  m.groupName = "Sous";
  m.optionId = "o1";
  m.optionName = "Ketchup";
  m.price = 2000;
  return m;
}

core::Order billAt(const std::string& id, const std::string& label) {
  core::Order o = sampleOrder(id);
  o.tableId = "t1";
  o.label = label;
  return o;
}

TEST_F(TerminalAddTest, TwoQuickTapsMakeOneLabelledOrderThatOccupiesTheTable) {
  // Two bills are already on the table, so the new one must be called "Hisob 3". The rebuild makes
  // a container that reads these bills.
  bills = {billAt("o1", "Hisob 1"), billAt("o2", "Hisob 2")};
  rebuild();
  auto first = test_support::startTask(flow->_addToCart(plain("p1")));
  // The second add starts before the first is awaited. It has to join the order that is being
  // made, not post another one, and its line has to come after the first.
  auto second = test_support::startTask(flow->_addToCart(plain("p2", "Lag'mon")));
  ASSERT_TRUE(test_support::waitUntil([&] { return first->done && second->done; }));

  const auto posts = sent("POST", "/orders");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(textIn(posts[0], "label"), "Hisob 3");
  EXPECT_EQ(textIn(posts[0], "tableId"), "t1");
  EXPECT_EQ(numberIn(posts[0], "guestCount"), 3);
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[0].productId, "p1");
  EXPECT_EQ(lines()[1].productId, "p2");
  // The line reads table, status, order and guests; "o9" is the id that the fixture's server gives
  // to a new order.
  EXPECT_EQ(fakeFloorPlan->lines(), std::vector<std::string>{"t1 occupied o9 3"});
  EXPECT_TRUE(host.snacks.empty());
}

TEST_F(TerminalAddTest, APendingNoteFollowsTheNewOrderAndIsTriedAgainAtTheNextAdd) {
  int noteCalls = 0;
  server.route("PATCH", api("/orders/o9/notes")).handle([&noteCalls](const PosRequest&) {
    // Only the first call is refused, as the counter is compared before it goes up; from the
    // second on the note is taken.
    if (noteCalls++ == 0) return PosAnswer::jsonText(400, R"({"detail":"note refused"})");
    core::Order noted = sampleOrder("o9", core::OrderStatus::draft);
    noted.note = "tez";
    noted.items = {};
    return orderAnswer(noted, 2);
  });
  host.note = "tez";

  add(plain("p1"));
  EXPECT_EQ(sent("PATCH", "/orders/o9/notes").size(), 1u);
  // The note stays with the terminal until the server has accepted it, which is what allows the
  // second try.
  EXPECT_EQ(host.note, std::optional<std::string>("tez"));
  EXPECT_EQ(snackTexts(), std::vector<QString>{QStringLiteral("note refused")});
  EXPECT_EQ(lines().size(), 1u) << "the line is added all the same";

  // This add needs no new order, yet it sends the waiting note again. Once that succeeds the note
  // is cleared, so it won't be sent a third time.
  add(plain("p2"));
  const auto notes = sent("PATCH", "/orders/o9/notes");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(textIn(notes[1], "notes"), "tez");
  EXPECT_EQ(host.note, std::nullopt);
}

TEST_F(TerminalAddTest, ARefusedTableStatusIsShownAndTheOrderStays) {
  // The table's status is set after the order is made, so a refusal there must cost neither the
  // order nor its line.
  fakeFloorPlan->refuseWith(std::make_shared<NetworkFailure>("stol band"));
  add(plain("p1"));
  EXPECT_EQ(snackTexts(), std::vector<QString>{QStringLiteral("Table status: stol band")});
  ASSERT_TRUE(current().order);
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(TerminalAddTest, VariantsThatCannotBeHadCreateNoOrder) {
  core::Product cola = plain("p7", "Cola");
  // The product is of the variant kind but carries no variants, so the flow has to ask the server
  // for them.
  cola.productType = core::ProductType::variant;
  struct Case {
    const char* name;
    std::vector<Override> overrides;
    std::optional<PosAnswer> answer;
    QString text;
  };
  std::vector<Case> cases;
  // Having no repository, a failed fetch and an empty list each have a message of their own, since
  // the cashier has to do something different: wait, tap again or call a manager.
  cases.push_back({"no menu repository",
                   {},
                   std::nullopt,
                   QStringLiteral("Variants for \"Cola\" come from the server and there is no "
                                  "connection right now. Try again once it is back")});
  cases.back().overrides.push_back(menuRepositoryProvider.overrideWith(
      [](Ref&) -> std::shared_ptr<MenuRepository> { return nullptr; }));
  cases.push_back({"a failed fetch",
                   {},
                   PosAnswer::jsonText(500, R"({"detail":"down"})"),
                   QStringLiteral("The server did not return variants for \"Cola\". Tap again; "
                                  "if it keeps failing, call a manager")});
  cases.push_back({"none set up",
                   {},
                   emptyListAnswer(),
                   QStringLiteral("\"Cola\" is a variant product but no variant has been set "
                                  "up. A manager must add them in back-office; retrying will not "
                                  "help")});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The host and the server live on from case to case, so their records are emptied before the
    // counts below.
    host.snacks.clear();
    server.clearRequests();
    // The first case has no answer to set, because without a repository no request can be made.
    if (c.answer) server.route("GET", api("/menu/products/p7/variants")).answer(*c.answer);
    rebuild(std::move(c.overrides));
    add(cola);
    ASSERT_EQ(host.snacks.size(), 1u);
    EXPECT_EQ(host.snacks[0].text, c.text);
    EXPECT_EQ(host.snacks[0].duration, std::optional<std::chrono::milliseconds>(6s));
    // The variants are looked for before the order is created, so a product that can't be had
    // leaves no empty order on the table.
    EXPECT_TRUE(sent("POST", "/orders").empty());
    EXPECT_TRUE(host.opened.empty());
  }
}

TEST_F(TerminalAddTest, EachKindOfProductTakesItsOwnDialogBeforeTheLine) {
  const core::ProductVariant big = bigVariant();

  core::Product embedded = plain("p3", "Somsa");
  // With its variants on board the product needs no fetch, which the request check below confirms.
  embedded.variants = core::List<core::ProductVariant>{big};
  // An answer put in the host's list is used by the next dialog of that kind; a dialog that finds
  // none counts as dismissed.
  host.variants.push_back(big);
  add(embedded);
  EXPECT_TRUE(server.requests("GET", api("/menu/products/p3/variants")).empty());

  core::Product fetched = plain("p4", "Cola");
  fetched.productType = core::ProductType::variant;
  fetched.modifiers = core::List<core::ModifierGroup>{sauceGroup()};
  server.route("GET", api("/menu/products/p4/variants")).answer(variantsAnswer({big}));
  host.variants.push_back(big);
  host.modifiers.push_back(core::List<core::SelectedModifier>{ketchup()});
  add(fetched);

  core::Product dismissed = plain("p5", "Shashlik");
  dismissed.modifiers = core::List<core::ModifierGroup>{sauceGroup()};
  // No modifiers are left in the script, so this dialog is dismissed and adds no line.
  add(dismissed);

  core::Product combo = plain("p6", "Kombo");
  combo.productType = core::ProductType::combo;
  // The combo's dialog is dismissed as well. Five dialogs open in all, but only "p3" and "p4" end
  // as lines.
  add(combo);

  EXPECT_EQ(host.opened, (std::vector<std::string>{"variant p3", "variant p4", "modifiers p4",
                                                   "modifiers p5", "combo p6"}));
  // "p4" starts from the variant's 45000, while "p5" has no variant and starts from its own 30000.
  EXPECT_EQ(host.modifierPrices, (std::vector<double>{45000, 30000}))
      << "after a variant, the modifiers' total starts from its price";
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[0].variantId, std::optional<std::string>("v2"));
  EXPECT_EQ(lines()[1].variantId, std::optional<std::string>("v2"));
  ASSERT_EQ(lines()[1].modifiers.size(), 1u);
  EXPECT_EQ(lines()[1].modifiers[0].optionId, "o1");
  // The first add made the order, and the later ones went into it.
  EXPECT_EQ(sent("POST", "/orders").size(), 1u);
}

TEST_F(TerminalAddTest, AChosenVariantMakesTheOrderBeforeItsModifiersAreAsked) {
  const core::ProductVariant big = bigVariant();
  core::Product embedded = plain("p3", "Somsa");
  embedded.variants = core::List<core::ProductVariant>{big};
  embedded.modifiers = core::List<core::ModifierGroup>{sauceGroup()};
  core::Product fetched = plain("p4", "Cola");
  fetched.productType = core::ProductType::variant;
  fetched.modifiers = embedded.modifiers;
  server.route("GET", api("/menu/products/p4/variants")).answer(variantsAnswer({big}));

  // Variants that come with the product and variants that are fetched have to keep the same order
  // of steps.
  for (const core::Product& product : {embedded, fetched}) {
    SCOPED_TRACE(product.id);
    // The engine is cleared on each turn, so each product has to create an order of its own and
    // the count of one POST means something.
    finish(engine().clear());
    server.clearRequests();
    host.opened.clear();
    host.variants.push_back(big);
    add(product);  // the modifiers are dismissed
    EXPECT_EQ(host.opened,
              (std::vector<std::string>{"variant " + product.id, "modifiers " + product.id}));
    // The order is made between the two dialogs, so dismissing the modifiers leaves an order
    // without lines.
    EXPECT_EQ(sent("POST", "/orders").size(), 1u);
    ASSERT_TRUE(current().order) << "the order made for the variant stays";
    EXPECT_TRUE(lines().empty());
  }
  // A dismissed variant makes none.
  finish(engine().clear());
  server.clearRequests();
  // Both scripted variants are used up by now, so this dialog is dismissed, and that happens
  // before any order is made.
  add(embedded);
  EXPECT_TRUE(sent("POST", "/orders").empty());
  EXPECT_FALSE(current().order);
}

TEST_F(TerminalAddTest, WeighedGoodsTakeTheModalTheLabelOrPiecesAndNeverNoWeight) {
  core::Product rice = plain("p8", "Guruch");
  rice.pricePerKg = 18000;  // a simple product with a price per kilogram is weighed
  rice.plu = 123;
  // The copy keeps the price per kilogram, so the product is still a weighed one; only weighLater
  // makes the modal offer pieces.
  core::Product later = rice;
  later.id = "p9";
  later.weighLater = true;

  // A weight of no whole gram adds nothing and creates no order.
  host.weights.push_back(WeighedChoice{.weightKg = 0.0004});
  add(rice);
  EXPECT_EQ(snackTexts(), std::vector<QString>{QStringLiteral("Failed to add product")});
  EXPECT_TRUE(sent("POST", "/orders").empty());
  EXPECT_FALSE(current().order);

  host.weights.push_back(WeighedChoice{.weightKg = 0.75});
  add(rice);
  // A weight that is already known skips the modal, so "weigh p8" is noted twice for three adds:
  // the refused one and the 0.75 kg one.
  add(rice, std::nullopt, 0.5);  // a scale label's weight
  host.weights.push_back(WeighedChoice{.pieces = 3});
  add(later);

  EXPECT_EQ(host.opened, (std::vector<std::string>{"weigh p8", "weigh p8", "weigh p9 pieces"}));
  ASSERT_EQ(lines().size(), 3u);
  EXPECT_EQ(lines()[0].weight, std::optional<double>(0.75));
  EXPECT_EQ(lines()[1].weight, std::optional<double>(0.5));
  EXPECT_EQ(lines()[2].quantity, 3);
  // Three pieces are taken without a weight, and the line is marked as still to be weighed.
  EXPECT_TRUE(lines()[2].pendingWeigh);
}

TEST_F(TerminalAddTest, MarkedGoodsAreAskedForTheirCodeOnceTheOrderExists) {
  const core::Product water = marked("p10");

  // Unlike the variant dialog, the marking prompt comes after the order is created, so dismissing
  // it leaves an empty order.
  add(water);  // the prompt is dismissed
  EXPECT_EQ(host.opened, std::vector<std::string>{"marking p10"});
  ASSERT_TRUE(current().order) << "the order created for it stays";
  EXPECT_TRUE(lines().empty());

  // A scanned code goes without a prompt; the same code again is refused.
  add(water, kMarking);
  // The second add finds the code in the cart and is refused, so there is one line and one
  // message.
  add(water, kMarking);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0].marking, std::optional<std::string>(kMarking));
  EXPECT_EQ(snackTexts(),
            std::vector<QString>{QStringLiteral("Bu markirovka kodi savatda allaqachon bor")});

  // The server's register is asked; a code already sold is refused.
  const std::string sold = "0104601234567890" + std::string("21SOLD");
  // The code is part of the path, so the route is matched by how the path begins.
  server.routePrefix("GET", api("/markings/code/"))
      .answer(PosAnswer::jsonText(200, R"({"status":"inSold"})"));
  host.markings.push_back(sold);
  add(water);
  EXPECT_EQ(snackTexts().back(), QStringLiteral("Bu markirovka kodi allaqachon sotilgan"));

  // Through a modal, the prompt comes after it and before the line.
  core::Product sauced = marked("p11");
  sauced.modifiers = core::List<core::ModifierGroup>{sauceGroup()};
  // The "inSold" answer has to go, or the new code below would be refused as well.
  server.clearRoutes();
  host.opened.clear();
  host.modifiers.push_back(core::List<core::SelectedModifier>{ketchup()});
  host.markings.push_back("0104601234567890" + std::string("21NEW"));
  add(sauced);
  EXPECT_EQ(host.opened, (std::vector<std::string>{"modifiers p11", "marking p11"}));
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[1].marking,
            std::optional<std::string>("0104601234567890" + std::string("21NEW")));
}

TEST_F(TerminalAddTest, AnotherWaitersOrderRefusesEveryAddWithTheOwnersName) {
  core::User bobur = staff("w2");
  // The inputs' user is "w1", so an order of "w2" is someone else's.
  bobur.name = "Bobur";
  struct Case {
    const char* name;
    std::vector<core::User> employees;
    QString text;
  } cases[] = {
      {"known owner", {bobur}, QStringLiteral("Bobur's order — view only")},
      {"unknown owner", {}, QStringLiteral("'s order — view only")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The employees reach the provider through rebuild(), so they have to be set before it.
    employees = c.employees;
    rebuild();
    core::Order theirs = sampleOrder("o3", core::OrderStatus::draft);
    theirs.waiterId = "w2";
    theirs.items = {};
    open(theirs, 1);
    host.snacks.clear();
    add(plain("p1"));
    core::Product rice = plain("p8");
    // A price per kilogram makes this a weighed product. The check of the owner must come before
    // its modal, which is why no dialog may have opened.
    rice.pricePerKg = 1;
    add(rice);
    // Both adds, by piece and by weight, must give the same message, one each.
    EXPECT_EQ(snackTexts(), std::vector<QString>(2, c.text));
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(host.opened.empty());
  }
}

TEST_F(TerminalAddTest, TheLineGoesToTheActiveGuestOrToTakeaway) {
  host.guest = 2;
  add(plain("p1"));
  // The guest is still 2 here, so takeaway has to win: the line gets the flag and no guest number.
  host.takeaway = true;
  add(plain("p2"));
  core::Product rice = plain("p8");
  rice.pricePerKg = 1;
  // The weight is passed in, so no modal opens and the weighed way of adding is checked for
  // takeaway too.
  add(rice, std::nullopt, 1.25);
  ASSERT_EQ(lines().size(), 3u);
  EXPECT_EQ(lines()[0].guestNo, std::optional<int64_t>(2));
  EXPECT_FALSE(lines()[0].takeaway);
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines()[static_cast<size_t>(i)].guestNo, std::nullopt);
    EXPECT_TRUE(lines()[static_cast<size_t>(i)].takeaway);
  }
}

}  // namespace
}  // namespace cashier
