// The marking codes of an order's lines: read trimmed, found by code and
// shortened for a label by characters.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cashier/features/pos/domain/order_markings.h"
#include "core/models/order.h"

namespace cashier::menu_test {
namespace {

core::OrderItem line(std::string id, std::optional<std::string> marking) {
  core::OrderItem item;
  item.id = std::move(id);
  item.marking = std::move(marking);
  return item;
}

TEST(OrderMarkings, ReadTheTrimmedCodesOfTheLines) {
  core::Order order;
  order.items = {line("1", " A "), line("2", std::nullopt), line("3", "B"),
                 line("4", "A"),   line("5", "  "),         line("6", "")};
  const std::optional<core::Order> some = order;
  const std::optional<core::Order> none;

  EXPECT_EQ(orderMarkingCodes(some), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(orderMarkingCodes(none).empty());
  EXPECT_TRUE(cartHasMarking(some, "\tB "));
  EXPECT_FALSE(cartHasMarking(some, "C"));
  EXPECT_FALSE(cartHasMarking(some, "  "));
  ASSERT_TRUE(findItemByMarking(some, "A").has_value());
  EXPECT_EQ(findItemByMarking(some, "A")->id, "1");
  EXPECT_FALSE(findItemByMarking(some, " ").has_value());
  EXPECT_FALSE(findItemByMarking(none, "A").has_value());

  const std::string code31 = "0104601234567890215ABCDEFGH9XYZ";
  ASSERT_EQ(code31.size(), 31U);
  // A longer code keeps its last eight characters behind an ellipsis, and one of exactly eight is
  // shown whole. Cutting the Cyrillic code by UTF-8 bytes would leave only КО-123.
  EXPECT_EQ(markingShortLabel(" " + code31 + " "), "…EFGH9XYZ");
  EXPECT_EQ(markingShortLabel(" ABCDEFGH "), "ABCDEFGH");
  EXPECT_EQ(markingShortLabel("ЯБЛОКО-123"), "…ЛОКО-123") << "characters, not bytes";
}

}  // namespace
}  // namespace cashier::menu_test
