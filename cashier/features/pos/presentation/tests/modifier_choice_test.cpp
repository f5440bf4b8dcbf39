/*
 * Checks the choice of modifiers as plain values, without a window. A choice is seeded from the
 * groups with their defaults, then passed through the reducer once for each tap or fresh list. The
 * tables compare the chosen ids, whether the choice is valid and whether a fresh list was taken,
 * and the prices are summed in a test of their own.
 */
#include "cashier/features/pos/presentation/modals/modifier_choice.h"

#include "cashier/features/pos/presentation/tests/order_modal_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace cashier {
namespace {

using Ids = std::vector<std::string>;

constexpr auto group = [](const std::string& id, const std::string& type,
                          std::vector<core::ModifierOption> options, bool required = false,
                          std::optional<int64_t> maxSelection = std::nullopt) {
  return modifierGroup(id, type, std::move(options), required, maxSelection);
};

// Taps are applied in order on top of the defaults, not on an empty choice, so a tap on a default
// option of a "multiple" group removes it.
ModifierChoice afterTaps(const core::List<core::ModifierGroup>& groups,
                         const std::vector<ModifierTap>& taps) {
  ModifierChoice choice = ModifierChoice::seeded(groups);
  for (const ModifierTap& tap : taps) choice = reduceModifierChoice(std::move(choice), tap);
  return choice;
}

TEST(ModifierChoice, TapsFollowEachKindOfGroup) {
  // After the id, modifierOption takes the price, whether the option is a default and whether it
  // is available.
  const auto single = group("g", "single", {modifierOption("a", 0, true), modifierOption("b")});
  // The two defaults already fill the limit of 2. A tap on "c" is therefore refused until "a" or
  // "b" is untapped.
  const auto limited = group(
      "g", "multiple",
      {modifierOption("a", 0, true), modifierOption("b", 0, true), modifierOption("c")}, false, 2);
  const auto open =
      group("g", "multiple", {modifierOption("a"), modifierOption("b"), modifierOption("c")});
  // With a limit of 1, the taps a, a, b end in "b" only because the second tap took "a" out and
  // freed the place.
  const auto other = group(
      "g", "extras", {modifierOption("a"), modifierOption("b"), modifierOption("c")}, false, 1);
  const auto required = group("g", "multiple", {modifierOption("a"), modifierOption("b")}, true);
  const auto requiredSingle =
      group("g", "single", {modifierOption("a"), modifierOption("b")}, true);
  // The default is sold out, yet seeding still chooses it. The tap on it then changes nothing, so
  // the choice stays {"a"} and does not become empty.
  const auto soldOutDefault =
      group("g", "multiple", {modifierOption("a", 1500, true, false), modifierOption("b")});
  struct Case {
    const char* name;
    core::ModifierGroup group;
    std::vector<std::string> taps;
    Ids chosen;
    bool valid;
  };
  const Case cases[] = {
      {"single: the default to start", single, {}, {"a"}, true},
      {"single: a tap moves the choice", single, {"b"}, {"b"}, true},
      {"single: the chosen one stays chosen", single, {"b", "b"}, {"b"}, true},
      {"limit 2: a third tap does nothing", limited, {"c"}, {"a", "b"}, true},
      {"limit 2: untapping frees a place", limited, {"a", "c"}, {"b", "c"}, true},
      {"no limit", open, {"a", "b", "c"}, {"a", "b", "c"}, true},
      {"no limit: a second tap removes", open, {"a", "b", "a"}, {"b"}, true},
      // The limit belongs to "multiple" only in the header; any other type
      // toggles like one, limit included.
      {"another type toggles", other, {"a", "a", "b"}, {"b"}, true},
      {"required: none at first", required, {}, {}, false},
      {"required: one chosen", required, {"b"}, {"b"}, true},
      {"required: the last one removed", required, {"b", "b"}, {}, false},
      {"required single: chosen", requiredSingle, {"a"}, {"a"}, true},
      {"an unknown option", open, {"zz"}, {}, true},
      {"a sold-out default stays and cannot be untapped", soldOutDefault, {"a"}, {"a"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ModifierTap> taps;
    // Each group above has the id "g", so the cases list option ids alone.
    for (const std::string& id : c.taps) taps.push_back({"g", id});
    const ModifierChoice choice = afterTaps(core::List<core::ModifierGroup>{c.group}, taps);
    Ids chosen;
    // The ids come in menu order, so the expected lists are written that way and not in the order
    // of the taps.
    for (const auto& modifier : choice._selectedModifiers()) chosen.push_back(modifier.optionId);
    EXPECT_EQ(chosen, c.chosen);
    // An empty choice is invalid only where the group is required; an optional group with nothing
    // chosen passes.
    EXPECT_EQ(choice._isValid(), c.valid);
  }
}

TEST(ModifierChoice, TheResultAndTheTotalFollowTheMenuNotTheTaps) {
  const core::List<core::ModifierGroup> groups{
      group("sauce", "multiple",
            {modifierOption("ketchup", 3000), modifierOption("mayo", 0),
             modifierOption("chili", 2000)}),
      group("size", "single", {modifierOption("small", 0, true), modifierOption("big", 0)}),
  };
  // The taps go chili, big, ketchup, but the result reads ketchup, chili, big, following the
  // groups and options of the menu.
  const ModifierChoice choice =
      afterTaps(groups, {{"sauce", "chili"}, {"size", "big"}, {"sauce", "ketchup"}});
  const auto modifiers = choice._selectedModifiers();
  ASSERT_EQ(modifiers.size(), 3u);
  EXPECT_EQ(modifiers[0].optionId, "ketchup");
  EXPECT_EQ(modifiers[0].groupName, "sauce");
  EXPECT_EQ(modifiers[0].optionName, "ketchup");
  EXPECT_EQ(modifiers[0].price, 3000);
  EXPECT_EQ(modifiers[1].optionId, "chili");
  EXPECT_EQ(modifiers[2].groupId, "size");
  // Ketchup 3000 and chili 2000 make 5000, and "big" adds 0; on a base price of 25000 that gives
  // 30000.
  EXPECT_EQ(choice._modifiersTotal(), 5000);
  EXPECT_EQ(choice._totalPrice(25000), 30000);
}

// What counts as a change is which groups and options exist, their prices and their availability.
// Names, types, rules and defaults do not count, and an empty list is ignored, so the cashier's
// taps survive such refreshes.
TEST(ModifierChoice, AFreshListIsTakenOnlyWhenWhatItOffersChanged) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto sauces = [](double ketchupPrice, bool mayoAvailable = true) {
    return group("sauce", "multiple",
                 {modifierOption("ketchup", ketchupPrice, true),
                  modifierOption("mayo", 0, false, mayoAvailable), modifierOption("chili", 500)});
  };
  // Ketchup and small are defaults, so a case without taps starts from exactly these two.
  const core::List<core::ModifierGroup> shown{
      sauces(3000),
      group("size", "single", {modifierOption("small", 0, true), modifierOption("big")})};
  // Keeps the group id and its options while changing the rest. Type "single" and a limit of 1
  // would not allow ketchup and chili together, yet both stay chosen because this list is not
  // taken.
  auto renamed = sauces(3000);
  renamed.name = "Sauces";
  renamed.type = "single";
  renamed.required = true;
  renamed.maxSelection = 1;
  auto withoutChili =
      group("sauce", "multiple", {modifierOption("ketchup", 3000, true), modifierOption("mayo")});
  struct Case {
    const char* name;
    std::vector<ModifierTap> taps;
    core::List<core::ModifierGroup> fresh;
    bool applied;
    // A group that is gone has no entry here at all, which is not the same as an entry with an
    // empty list.
    std::map<std::string, Ids> selection;
  };
  // Where chili is removed, the taps first untap the default ketchup and then choose chili. The
  // fresh list lacks chili, so the group is left empty and falls back to ketchup. A group emptied
  // by hand gets its default back in the same way once a list is taken.
  const Case cases[] = {
      {"only names, types, rules and defaults changed",
       {{"sauce", "chili"}},
       {renamed, shown[1]},
       false,
       {{"sauce", {"ketchup", "chili"}}, {"size", {"small"}}}},
      {"an empty list", {{"size", "big"}}, {}, false, {{"sauce", {"ketchup"}}, {"size", {"big"}}}},
      {"a new price keeps the taps on what still exists",
       {{"sauce", "chili"}, {"size", "big"}},
       {sauces(3500), shown[1]},
       true,
       {{"sauce", {"ketchup", "chili"}}, {"size", {"big"}}}},
      {"a price that is not a number is always a change",
       {},
       {sauces(nan), shown[1]},
       true,
       {{"sauce", {"ketchup"}}, {"size", {"small"}}}},
      {"availability changed",
       {},
       {sauces(3000, false), shown[1]},
       true,
       {{"sauce", {"ketchup"}}, {"size", {"small"}}}},
      {"a chosen option removed, and a group left empty takes its defaults",
       {{"sauce", "ketchup"}, {"sauce", "chili"}},
       {withoutChili, shown[1]},
       true,
       {{"sauce", {"ketchup"}}, {"size", {"small"}}}},
      {"a group the cashier emptied gets its defaults back",
       {{"sauce", "ketchup"}},
       {sauces(3500), shown[1]},
       true,
       {{"sauce", {"ketchup"}}, {"size", {"small"}}}},
      {"a group gone takes its choice with it",
       {{"size", "big"}},
       {sauces(3000)},
       true,
       {{"sauce", {"ketchup"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ModifierChoice before = afterTaps(shown, c.taps);
    const ModifierChoice after = reduceModifierChoice(before, FreshModifierGroups{c.fresh});
    if (c.applied) {
      EXPECT_EQ(after.groups.size(), c.fresh.size());
      // Shared storage shows that the fresh list was taken whole, not merged into the old one or
      // copied item by item.
      EXPECT_TRUE(after.groups.sharesStorageWith(c.fresh)) << "the fresh list is shown";
    } else {
      // A list that is not taken leaves the groups as they were, with the old names and rules.
      EXPECT_EQ(after.groups, shown);
    }
    EXPECT_EQ(after.selection, c.selection);
  }
  // Whatever the other fields, a price that is not a number differs from itself.
  EXPECT_FALSE(ModifierChoice::_groupsEqual({sauces(nan)}, {sauces(nan)}));
  // Ketchup is a default, so its price enters the sum at once and NaN carries through to the
  // total.
  EXPECT_TRUE(std::isnan(ModifierChoice::seeded({sauces(nan)})._modifiersTotal()));
}

}  // namespace
}  // namespace cashier
