/*
 * Checks how order lines are grouped into combo blocks for display and how a line's quantity,
 * price and total are worded. Small builders make plain lines and combo components whose ids,
 * slots and prices follow a fixed pattern, so a case changes just what it is about. For the
 * grouping, lines are wrapped in rows that remember their position, and the resulting blocks are
 * flattened into short strings to compare. The label test sets the currency code first, because
 * the texts contain it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/combo_blocks.h"
#include "core/constants/app_constants.h"

namespace cashier {
namespace {

// The total doubles as the unit price because the quantity is 1; a test that changes one of them
// has to set the others as well.
core::OrderItem plain(std::string id, double total = 10000) {
  core::OrderItem line;
  line.id = std::move(id);
  line.productId = "p-" + line.id;
  line.productName = "Osh";
  line.unitPrice = total;
  line.quantity = 1;
  line.totalPrice = total;
  return line;
}

// One component of a combo copy: the slot and product tell components apart.
core::OrderItem component(std::string id, std::string instance, std::string slot,
                          std::optional<std::string> name = "Lunch") {
  // The main dish costs 30000 and any other slot 5000, so one copy with both is worth 35000.
  core::OrderItem line = plain(std::move(id), slot == "main" ? 30000 : 5000);
  // Replaces the product derived from the line id, so the same slot in two copies has the same
  // product. Copies then differ in line id and instance only, which folding must overlook.
  line.productId = "p-" + slot;
  line.comboId = "c-lunch";
  line.comboInstanceId = std::move(instance);
  line.comboName = std::move(name);
  line.comboSlotId = slot;
  return line;
}

// Rows are the caller's own type: here a line with a position beside it.
struct Row {
  int position;
  core::OrderItem line;
};

std::vector<Row> rowsOf(const std::vector<core::OrderItem>& lines) {
  std::vector<Row> rows;
  // The size before the push is the index of the new row, so positions count from 0 in input
  // order.
  for (const auto& line : lines) rows.push_back({static_cast<int>(rows.size()), line});
  return rows;
}

// Tells comboBlocks how to reach the line inside a row. It returns a reference, so the line is not
// copied.
const core::OrderItem& lineOf(const Row& row) {
  return row.line;
}

// Each block as "name:positions:instances", "-" for a plain line.
std::vector<std::string> describe(const std::vector<ComboBlock<Row>>& blocks) {
  std::vector<std::string> out;
  for (const auto& block : blocks) {
    std::string text = block.comboName.value_or("-") + ":";
    // Positions are joined without a separator, so "01" means rows 0 and 1; with more than ten
    // rows the text would become ambiguous.
    for (const auto& row : block.rows) text += std::to_string(row.position);
    text += ":";
    for (const auto& id : block.instanceIds) text += id + ",";
    out.push_back(text);
  }
  return out;
}

TEST(ComboBlocks, GroupInstancesAndFoldIdenticalCopies) {
  // Replaces line b2 of the second copy, the note being its only difference from the first copy's
  // drink.
  core::OrderItem noted = component("b2", "i2", "drink");
  noted.note = "no ice";
  core::OrderItem otherGuest = component("b2", "i2", "drink");
  otherGuest.guestNo = 2;
  struct Case {
    const char* name;
    std::vector<core::OrderItem> lines;
    std::vector<std::string> blocks;
  };
  // A folded copy adds its instance id but not its rows: in the first case rows 2 and 3 vanish and
  // the block reads "Lunch:01:i1,i2,". An empty combo name counts as a missing one. Rows of one
  // instance are gathered at the place of its first, so "Lunch:02" comes before plain row 1.
  const std::vector<Case> cases = {
      {"two identical copies fold into the first",
       {component("a1", "i1", "main"), component("a2", "i1", "drink"),
        component("b1", "i2", "main"), component("b2", "i2", "drink")},
       {"Lunch:01:i1,i2,"}},
      {"copies listed in another order of components still fold",
       {component("a1", "i1", "main"), component("a2", "i1", "drink"),
        component("b2", "i2", "drink"), component("b1", "i2", "main")},
       {"Lunch:01:i1,i2,"}},
      {"a note on one line of the second copy keeps it apart",
       {component("a1", "i1", "main"), component("a2", "i1", "drink"),
        component("b1", "i2", "main"), noted},
       {"Lunch:01:i1,", "Lunch:23:i2,"}},
      {"another guest keeps it apart",
       {component("a1", "i1", "main"), component("a2", "i1", "drink"),
        component("b1", "i2", "main"), otherGuest},
       {"Lunch:01:i1,", "Lunch:23:i2,"}},
      {"an instance without a name shows as single lines",
       {component("a1", "i1", "main", std::nullopt), component("a2", "i1", "drink", "")},
       {"-:0:", "-:1:"}},
      {"scattered rows join the block of the first",
       {component("a1", "i1", "main"), plain("x"), component("a2", "i1", "drink"), plain("y")},
       {"Lunch:02:i1,", "-:1:", "-:3:"}},
      {"plain lines never fold", {plain("x"), plain("x")}, {"-:0:", "-:1:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(comboBlocks(rowsOf(c.lines), lineOf)), c.blocks);
  }
}

TEST(ComboBlocks, AFoldedBlockCountsItsCopiesInItsSum) {
  const auto blocks = comboBlocks(
      std::vector<core::OrderItem>{component("a1", "i1", "main"), component("a2", "i1", "drink"),
                                   component("b1", "i2", "main"), component("b2", "i2", "drink"),
                                   plain("x", 7000)},
      [](const core::OrderItem& line) -> const core::OrderItem& { return line; });
  // Stops here if the folding went wrong, since the blocks are indexed below.
  ASSERT_EQ(blocks.size(), 2U);
  const auto same = [](const core::OrderItem& line) -> const core::OrderItem& { return line; };
  EXPECT_EQ(blocks[0].copies(), 2U);
  EXPECT_EQ(blocks[0].instanceId(), "i1");
  // The block holds the rows of one copy, 30000 + 5000, and the sum multiplies them by the two
  // copies.
  EXPECT_DOUBLE_EQ(comboBlockSum(blocks[0], same), 70000);
  EXPECT_EQ(blocks[1].copies(), 1U);
  // A plain line still counts as one copy, though it has no instance.
  EXPECT_EQ(blocks[1].instanceId(), std::nullopt);
  EXPECT_DOUBLE_EQ(comboBlockSum(blocks[1], same), 7000);
  EXPECT_TRUE(isComboLine(component("a1", "i1", "main")));
  // This line has a combo id and a name, yet an empty instance id is enough to make it no combo
  // line.
  EXPECT_FALSE(isComboLine(component("a1", "", "main")));
}

TEST(LineLabels, QuantityPriceAndTotalOfEachKindOfLine) {
  // Process-wide and printed in the expected texts, so it is set here rather than left to
  // whichever test ran before.
  core::AppConstants::setCurrencyCode("UZS");
  const auto weighed = [](double kg, double total) {
    core::OrderItem line = plain("w", total);
    // Appears in no expected label: if it shows up, the unit price was used where the price per
    // kilogram should win.
    line.unitPrice = 12345;
    line.isWeighted = true;
    line.weight = kg;
    line.pricePerKg = 40000;
    return line;
  };
  core::OrderItem pieces = weighed(1.2, 48000);
  // The ordered pieces are shown after the weight but do not enter the price: 1.2 kg at 40000 is
  // 48000.
  pieces.orderedQuantity = 3;
  core::OrderItem waiting = plain("p", 0);
  waiting.quantity = 2;
  // Until it is weighed the line has no price to show, so the price is left out of the label and
  // the total is a dash instead of 0.
  waiting.pendingWeigh = true;
  core::OrderItem counted = plain("c", 60000);
  counted.quantity = 3;
  counted.unitPrice = 20000;
  core::OrderItem weighedWithoutKiloPrice = weighed(0.5, 6000);
  // Without a price per kilogram the label falls back to the unit price, here 12000, and 0.5 kg
  // gives 6000.
  weighedWithoutKiloPrice.pricePerKg.reset();
  weighedWithoutKiloPrice.unitPrice = 12000;
  struct Case {
    const char* name;
    core::OrderItem line;
    const char* quantity;
    const char* quantityPrice;
    const char* total;
  };
  // Weights keep their significant decimals and lose trailing zeros: 0.125 stays whole and 2 is
  // not written as 2.0.
  const std::vector<Case> cases = {
      {"1.5 kg", weighed(1.5, 60000), "1.5 kg", "1.5 kg × 40\u00a0000 UZS", "60\u00a0000 UZS"},
      {"0.125 kg", weighed(0.125, 5000), "0.125 kg", "0.125 kg × 40\u00a0000 UZS",
       "5\u00a0000 UZS"},
      {"2 kg", weighed(2, 80000), "2 kg", "2 kg × 40\u00a0000 UZS", "80\u00a0000 UZS"},
      {"weighed and ordered in pieces", pieces, "1.2 kg · 3 ta", "1.2 kg · 3 ta × 40\u00a0000 UZS",
       "48\u00a0000 UZS"},
      {"waiting to be weighed", waiting, "2 ta · tortiladi", "2 ta · tortiladi", "—"},
      {"counted", counted, "3", "3 × 20\u00a0000 UZS", "60\u00a0000 UZS"},
      {"weighed without a kilo price", weighedWithoutKiloPrice, "0.5 kg",
       "0.5 kg × 12\u00a0000 UZS", "6\u00a0000 UZS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lineQuantityLabel(c.line), c.quantity);
    EXPECT_EQ(lineQuantityPriceLabel(c.line), c.quantityPrice);
    EXPECT_EQ(lineTotalLabel(c.line), c.total);
  }
}

}  // namespace
}  // namespace cashier
