// The rows the phone cart lists, worked out from the order's lines.
#include "cashier/features/pos/presentation/panels/cart_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace cashier {
namespace {

// The id also gives the product id and name, so two lines made with the same id are the same
// product; that is how the lunches below become copies of each other. The quantity is 1, so the
// unit price equals the total. A combo line needs both `instance` and `combo`.
core::OrderItem line(std::string id, bool takeaway = false, double total = 10000,
                     std::optional<std::string> instance = std::nullopt,
                     std::optional<std::string> combo = std::nullopt) {
  core::OrderItem item;
  item.id = std::move(id);
  item.productId = "p-" + item.id;
  item.productName = item.id;
  item.quantity = 1;
  item.unitPrice = total;
  item.totalPrice = total;
  item.takeaway = takeaway;
  item.comboInstanceId = std::move(instance);
  item.comboName = std::move(combo);
  return item;
}

// One letter per row: W the whole-order banner, S(n) a section of n, H(name
// copies sum) a combo header, and the line's id with its index, "t" in the
// takeaway section and "c" as a combo member.
std::string describe(const std::vector<CartRow>& rows) {
  // For lines A, B and C with B to take away, the text is "A0 C2 S(1) B1t": the numbers are places
  // in the order's list, not in the rows.
  std::string out;
  for (const CartRow& row : rows) {
    if (!out.empty()) out += ' ';
    if (const auto* item = std::get_if<CartItemRow>(&row)) {
      out += item->item.id + std::to_string(item->index) + (item->inTakeawaySection ? "t" : "") +
             (item->comboMember ? "c" : "");
    } else if (const auto* header = std::get_if<ComboHeaderRow>(&row)) {
      // The cast drops any fraction of the sum, so cases should use whole amounts.
      out += "H(" + header->name + " " + std::to_string(header->copies) + " " +
             std::to_string(static_cast<long>(header->sum)) + " " + header->instanceId + ")";
    } else if (const auto* section = std::get_if<TakeawaySectionRow>(&row)) {
      out += "S(" + std::to_string(section->count) + ")";
    } else {
      // The remaining kind of row, so a kind added to CartRow later would also print as W unless
      // it gets a branch above.
      out += "W";
    }
  }
  return out;
}

// Wraps each item row in the CartRow variant, so that describe() can print the lists of the tabs
// too.
std::vector<CartRow> asRows(const std::vector<CartItemRow>& rows) {
  return {rows.begin(), rows.end()};
}

// Runs the two builders in turn, buildCartRows for order and sections and withComboBlocks for the
// combo headers, and compares the whole list as one string, so a missing, extra or misplaced row
// shows in the failure.
TEST(CartRows, BuildersListTheLinesAsTheCartShowsThem) {
  using core::OrderType;
  // Two copies of one lunch, identical but for their ids.
  const core::List<core::OrderItem> lunches{
      line("a", false, 20000, "i1", "Lunch"), line("b", false, 5000, "i1", "Lunch"),
      line("a", false, 20000, "i2", "Lunch"), line("b", false, 5000, "i2", "Lunch")};
  struct Case {
    const char* name;
    core::List<core::OrderItem> items;
    OrderType type;
    std::string rows;
  };
  // The two lunches cost 25000 each, so the folded header reads 2 copies and 50000 and keeps the
  // first copy's id and indexes. Sets at 1000 and 1500 differ in price and stay apart. One
  // instance split by the takeaway section gets a header on each side, each with the sum of its
  // own side. In a takeaway order the flags of single lines change nothing: they keep their order
  // under the banner.
  const Case cases[] = {
      {"nothing for a dine-in order", {}, OrderType::dineIn, ""},
      {"nothing for a takeaway order", {}, OrderType::takeaway, ""},
      {"nothing for a delivery", {}, OrderType::delivery, ""},
      {"a takeaway order has one banner and never a section",
       {line("A", true), line("B"), line("C", true)},
       OrderType::takeaway,
       "W A0 B1 C2"},
      {"takeaway lines go last under their section",
       {line("A"), line("B", true), line("C")},
       OrderType::delivery,
       "A0 C2 S(1) B1t"},
      {"identical copies fold into the first copy's block", lunches, OrderType::dineIn,
       "H(Lunch 2 50000 i1) a0c b1c"},
      {"a combo id without a name is a plain line",
       {line("A", false, 1000, "i9")},
       OrderType::dineIn,
       "A0"},
      {"one instance on both sides of the section heads two blocks",
       {line("a", false, 1000, "i1", "Set"), line("b", true, 2000, "i1", "Set")},
       OrderType::dineIn,
       "H(Set 1 1000 i1) a0c S(1) H(Set 1 2000 i1) b1tc"},
      {"copies that differ keep their own headers",
       {line("a", false, 1000, "i1", "Set"), line("a", false, 1500, "i2", "Set")},
       OrderType::dineIn,
       "H(Set 1 1000 i1) a0c H(Set 1 1500 i2) a1c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(withComboBlocks(buildCartRows(c.items, c.type))), c.rows);
  }

  // The tabs keep the full list's indexes, with gaps.
  const core::List<core::OrderItem> mixed{line("A"), line("B", true), line("C"), line("D", true)};
  // B and D are left out, yet C keeps index 2: the index must lead back to the order's full list,
  // not to a place in the tab.
  EXPECT_EQ(describe(asRows(dineInRows(mixed))), "A0 C2");
  EXPECT_EQ(describe(asRows(takeawayRows(mixed))), "B1t D3t");
  EXPECT_TRUE(takeawayRows({line("A")}).empty());
  EXPECT_TRUE(dineInRows({line("A", true)}).empty());
  EXPECT_EQ(toString(CartTab::dineIn), "CartTab.dineIn");
  EXPECT_EQ(toString(CartTab::takeaway), "CartTab.takeaway");
}

// Checks on 200 random carts that an item row's index leads back to the line it shows, for the
// cart of each order type and for both tabs, after combo folding.
TEST(CartRows, EveryRowPointsAtItsOwnLineInGeneratedCarts) {
  // The seed is fixed and the standard defines the generator's sequence, so the carts repeat on
  // each run and the cart number in a failure is enough to find it again.
  std::mt19937 random(78);
  for (int cart = 0; cart < 200; ++cart) {
    std::vector<core::OrderItem> built;
    // From 0 to 13 lines, so empty carts come up as well.
    const int count = static_cast<int>(random() % 14);
    for (int i = 0; i < count; ++i) {
      const bool takeaway = random() % 3 == 0;
      // Kinds 0 and 1 make a plain line, 2 and 3 a combo member. With just three instance ids,
      // many lines share one, also across the takeaway divide.
      const int kind = static_cast<int>(random() % 4);
      std::optional<std::string> instance;
      std::optional<std::string> combo;
      if (kind > 1) {
        instance = "i" + std::to_string(random() % 3);
        combo = "Set";
      }
      // Three possible prices, 1000 to 3000, let lines of different instances match in price or
      // differ. The id is unique within the cart, which the check below rests on.
      auto made =
          line("L" + std::to_string(i), takeaway, 1000.0 * (1 + random() % 3), instance, combo);
      made.guestNo = static_cast<int64_t>(random() % 3);
      built.push_back(std::move(made));
    }
    const core::List<core::OrderItem> items(std::move(built));
    for (const auto type :
         {core::OrderType::dineIn, core::OrderType::takeaway, core::OrderType::delivery}) {
      const std::vector<CartRow> lists[] = {withComboBlocks(buildCartRows(items, type)),
                                            withComboBlocks(dineInRows(items)),
                                            withComboBlocks(takeawayRows(items))};
      for (const auto& rows : lists) {
        for (const CartRow& row : rows) {
          const auto* item = std::get_if<CartItemRow>(&row);
          // Banners, sections and combo headers carry no index into the order, so they are passed
          // over.
          if (!item) continue;
          // An assert and not an expect: it ends the test before the next line could read past the
          // end of the list.
          ASSERT_LT(item->index, items.size());
          EXPECT_EQ(items[item->index].id, item->item.id) << "cart " << cart;
        }
      }
    }
  }
}

}  // namespace
}  // namespace cashier
