/*
 * Checks how order lines are shared out among guests and how a total is split between them. The
 * first test lowers the guest count and looks at which lines move to guest 1 and merge there,
 * together with the function that predicts whether rows will disappear. The second groups lines
 * for display without changing them. The third covers the two ways of splitting an amount, which
 * must mirror each other.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/guest_groups.h"

namespace cashier {
namespace {

// Lines built with the defaults differ in id and guest alone, so they can merge unless a row
// changes something. The product name is the same for each product id, which leaves the id to keep
// "tea" apart from "osh".
core::OrderItem line(std::string id, std::optional<int64_t> guest, std::string product = "osh") {
  core::OrderItem item;
  item.id = std::move(id);
  item.productId = std::move(product);
  item.productName = "Osh";
  item.unitPrice = 30000;
  item.quantity = 1;
  item.totalPrice = 30000;
  item.guestNo = guest;
  return item;
}

// Each line as "id:guest×quantity=total".
std::vector<std::string> describe(const core::List<core::OrderItem>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) {
    out.push_back(l.id + ":" + (l.guestNo ? std::to_string(*l.guestNo) : "-") + "x" +
                  std::to_string(l.quantity) + "=" +
                  std::to_string(static_cast<int64_t>(l.totalPrice)));
  }
  return out;
}

TEST(GuestCount, FewerGuestsMoveToGuestOneAndOnlyEqualUnsentPlainLinesMerge) {
  // Takes the line by value and returns the changed copy, so a row can state just the one field
  // that is meant to prevent the merge.
  const auto with = [](core::OrderItem item, auto change) {
    change(item);
    return item;
  };
  struct Case {
    const char* name;
    int64_t count;
    std::vector<core::OrderItem> lines;
    std::vector<std::string> result;
  };
  // In the first row the count drops to 2, so c and d move to guest 1. There c joins a, giving 2
  // pieces for 60000, while d stays a row of its own as another product. The merged row keeps the
  // id and guest of the earlier line, even when that guest is unset, as "a:-x2" shows.
  const std::vector<Case> cases = {
      {"guests 3 and 4 move; an equal line merges into guest 1's",
       2,
       {line("a", 1), line("b", 2), line("c", 3), line("d", 4, "tea")},
       {"a:1x2=60000", "b:2x1=30000", "d:1x1=30000"}},
      {"a line without a guest is guest 1's",
       1,
       {line("a", std::nullopt), line("b", 2)},
       {"a:-x2=60000"}},
      {"a sent line never merges",
       1,
       {line("sent", 1), line("b", 2)},
       {"sent:1x1=30000", "b:1x1=30000"}},
      {"a takeaway line neither moves nor merges",
       1,
       {line("a", 1), with(line("t", 3), [](auto& l) { l.takeaway = true; })},
       {"a:1x1=30000", "t:3x1=30000"}},
      {"a combo component never merges",
       1,
       {line("a", 1), with(line("k", 2), [](auto& l) { l.comboInstanceId = "i1"; })},
       {"a:1x1=30000", "k:1x1=30000"}},
      {"another unit price never merges",
       1,
       {line("a", 1), with(line("v", 2),
                           [](auto& l) {
                             l.unitPrice = 35000;
                             l.totalPrice = 35000;
                           })},
       {"a:1x1=30000", "v:1x1=35000"}},
      {"weighed, marked and noted lines stay apart",
       1,
       {line("a", 1), with(line("w", 2), [](auto& l) { l.weight = 0.5; }),
        with(line("m", 2), [](auto& l) { l.marking = "010"; }),
        with(line("n", 2), [](auto& l) { l.note = "hot"; })},
       {"a:1x1=30000", "w:1x1=30000", "m:1x1=30000", "n:1x1=30000"}},
      {"a marking of spaces counts as none",
       1,
       {line("a", 1), with(line("m", 2), [](auto& l) { l.marking = "  "; })},
       {"a:1x2=60000"}},
      {"raising the count moves nothing",
       5,
       {line("a", 1), line("b", 4)},
       {"a:1x1=30000", "b:4x1=30000"}},
      {"a count of 0 moves nothing",
       0,
       {line("a", 1), line("b", 4)},
       {"a:1x1=30000", "b:4x1=30000"}},
  };
  // Sent lines are recognised by their id, so only the row whose line is called "sent" is
  // affected.
  const std::set<std::string> sent{"sent"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(reassignItemsForGuestCount(sent, c.count, c.lines)), c.result);
    // The prediction must agree with the real result: true exactly when merging leaves fewer rows.
    // Moving a line without merging it removes nothing.
    EXPECT_EQ(guestCountReduceRemovesRows(sent, c.count, c.lines),
              c.result.size() < c.lines.size());
  }
  // Guest 4 still fits a count of 4, so this is the highest guest number that does not move.
  const core::List<core::OrderItem> unmoved{line("a", 1), line("b", 4)};
  EXPECT_TRUE(reassignItemsForGuestCount(sent, 4, unmoved).sharesStorageWith(unmoved))
      << "nothing moved: the same list comes back";
}

TEST(GuestGroups, LinesGoToTheirGuestClampedAndTakeawayApartWhenAsked) {
  core::OrderItem takeaway = line("t", 2);
  takeaway.takeaway = true;
  const core::List<core::OrderItem> lines{line("a", 1), line("b", 5), takeaway,
                                          line("c", std::nullopt), line("d", 2)};
  // Each group as "kind guest: indexes".
  const auto describeGroups = [](const std::vector<GuestGroup>& groups) {
    std::vector<std::string> out;
    for (const auto& g : groups) {
      std::string text = g.kind == GuestGroupKind::takeaway ? "takeaway" : "guest";
      text += g.guestNo ? " " + std::to_string(*g.guestNo) : "";
      // The positions refer to the list passed in, not to the group, and are written without
      // separators: "03" means the lines at 0 and 3.
      text += ":";
      for (const auto& l : g.lines) text += std::to_string(l.index);
      out.push_back(text);
    }
    return out;
  };
  // With three guests, b of guest 5 is clamped to guest 3 and c without a guest goes to guest 1.
  EXPECT_EQ(describeGroups(guestGroups(3, lines, true)),
            (std::vector<std::string>{"guest 1:03", "guest 2:4", "guest 3:1", "takeaway:2"}));
  EXPECT_EQ(describeGroups(guestGroups(3, lines, false)),
            (std::vector<std::string>{"guest 1:03", "guest 2:24", "guest 3:1"}));
  // A single guest gives one group without a number that takes all lines except the takeaway one.
  EXPECT_EQ(describeGroups(guestGroups(1, lines, true)),
            (std::vector<std::string>{"guest:0134", "takeaway:2"}));
  // No count and no lines still give one empty group, so the result is not an empty list.
  EXPECT_EQ(describeGroups(guestGroups(std::nullopt, {}, false)),
            (std::vector<std::string>{"guest:"}));
  EXPECT_EQ(guestGroups(3, lines, true)[2].lines.front().item, lines[1]);
}

TEST(GuestSplit, EqualSharesWithTheRemainderLastOrFirst) {
  struct Case {
    int64_t persons;
    double total;
    double unit;
    std::vector<double> equal;
  };
  // The third number is the smallest unit of money. 100000 for 3 in units of 1 gives 33333 each,
  // and the 1 left over goes to the last share. No persons, a negative number or a total that is
  // not finite gives no shares.
  const std::vector<Case> cases = {
      {3, 100000, 1, {33333, 33333, 33334}},
      {3, 10.00, 0.01, {3.33, 3.33, 3.34}},
      {2, 99999, 1, {49999, 50000}},
      {1, 1234.5, 0.01, {1234.5}},
      {0, 100000, 1, {}},
      {-2, 100000, 1, {}},
      {3, std::numeric_limits<double>::infinity(), 1, {}},
      {3, std::numeric_limits<double>::quiet_NaN(), 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.persons) + " for " + std::to_string(c.total));
    // The doubles are compared without tolerance, so a share such as 3.34 must be exactly the
    // value of the literal.
    EXPECT_EQ(equalSplitAmounts(c.persons, c.total, c.unit), c.equal);
    std::vector<double> reversed(c.equal.rbegin(), c.equal.rend());
    EXPECT_EQ(firstLoadedSplitAmounts(c.persons, c.total, c.unit), reversed);
  }
}

}  // namespace
}  // namespace cashier
