/*
 * Checks how combos, their slots and their options are read from JSON, written back and queried
 * for defaults, choice, stock and order limits. The read tests go through the shared contract
 * helpers, which compare the exact written text, key order included, and the path named in a read
 * failure. The query tests skip JSON and build values with two small factories. Product
 * availability reaches the queries as a predicate on the product id, so no catalogue is needed.
 */
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "core/models/combo.h"
#include "record_contract_checks.h"

using core::Combo;
using core::ComboSlot;
using core::ComboSlotOption;
using nlohmann::json;

namespace {

// The product name repeats the id. It is copied from o.productId, because the parameter has
// already been moved from by then.
ComboSlotOption option(std::string id, std::string productId, bool isDefault = false) {
  ComboSlotOption o;
  o.id = std::move(id);
  o.productId = std::move(productId);
  o.productName = o.productId;
  o.isDefault = isDefault;
  return o;
}

// The name is derived from the id, so slot "s2" is reported as "Slot s2" when the availability
// test asks which slot is missing.
ComboSlot slot(std::string id, std::vector<ComboSlotOption> options) {
  ComboSlot s;
  s.id = id;
  s.name = "Slot " + id;
  s.options = std::move(options);
  return s;
}

TEST(ComboRead, MinimalObjectsTakeEveryDefault) {
  const json combo =
      json::parse(R"({"id":"k1","name":"Lunch","categoryId":"c1","comboPrice":45000})");
  const Combo c = Combo::fromJson(combo);
  // The price comes in as 45000 and goes out as 45000.0, since it is held as a floating-point
  // number. Absent optional values are written as null, not left out.
  EXPECT_EQ(
      contract::writtenText(c),
      R"({"id":"k1","name":"Lunch","categoryId":"c1","comboPrice":45000.0,)"
      R"("description":null,"imageUrl":null,"displayOrder":0,"maxPerOrder":null,"slots":[]})");
  contract::expectRequiredKeys<Combo>(combo, {"id", "name", "categoryId", "comboPrice"});
  // A combo without slots has nothing that can be unavailable, even when the predicate refuses
  // every product.
  EXPECT_EQ(core::unavailableSlotName(c, [](std::string_view) { return false; }), std::nullopt);
  EXPECT_FALSE(core::hasSubstitutableSlot(c));

  const json slotJson = json::parse(R"({"id":"s1","name":"Main"})");
  const ComboSlot s = ComboSlot::fromJson(slotJson);
  EXPECT_EQ(contract::writtenText(s),
            R"({"id":"s1","name":"Main","quantity":1,"weight":null,"sharePercent":0.0,)"
            R"("sortOrder":0,"options":[]})");
  contract::expectRequiredKeys<ComboSlot>(slotJson, {"id", "name"});
  EXPECT_EQ(core::defaultOptionOf(s), std::nullopt);
  // The opposite edge: a slot without options can't be filled, so it is unavailable even when
  // every product is on sale.
  EXPECT_FALSE(core::comboSlotAvailable(s, [](std::string_view) { return true; }));

  const json optionJson = json::parse(R"({"id":"o1","productId":"p1","productName":"Osh"})");
  EXPECT_EQ(
      contract::writtenText(ComboSlotOption::fromJson(optionJson)),
      R"({"id":"o1","productId":"p1","productName":"Osh","variantId":null,)"
      R"("variantName":null,"unitPrice":null,"isDefault":false,"priceDelta":0.0,"sortOrder":0})");
  contract::expectRequiredKeys<ComboSlotOption>(optionJson, {"id", "productId", "productName"});
}

TEST(ComboRead, EveryFieldSurvivesTheRoundTrip) {
  contract::expectTextRoundTrip<Combo>(
      R"({"id":"k2","name":"Family","categoryId":"combos","comboPrice":99.99,)"
      R"("description":"For four","imageUrl":"img/f.png","displayOrder":-1,"maxPerOrder":2,)"
      R"("slots":[{"id":"s1","name":"Salad","quantity":3,"weight":0.35,"sharePercent":33.5,)"
      R"("sortOrder":2,"options":[{"id":"o1","productId":"p1","productName":"Cola",)"
      R"("variantId":"v1","variantName":"0.5 l","unitPrice":8500.0,"isDefault":true,)"
      R"("priceDelta":-0.5,"sortOrder":7}]}]})");
}

// Null stands for an empty list at both levels, but an element that can't be read fails the whole
// combo instead of being dropped. The failure names the full path with zero-based indexes.
TEST(ComboRead, NullListsReadAsEmptyAndBadElementsFailTheCombo) {
  json j = json::parse(R"({"id":"k1","name":"L","categoryId":"c","comboPrice":1,"slots":null})");
  EXPECT_TRUE(Combo::fromJson(j).slots.empty());
  j["slots"] = json::array({json::parse(R"({"id":"s1","name":"S","options":null})")});
  EXPECT_TRUE(Combo::fromJson(j).slots[0].options.empty());
  j["slots"][0]["options"] = json::array({json::parse(R"({"id":"o1","productId":"p1"})")});
  EXPECT_EQ(contract::readFailure<Combo>(j),
            "slots[0].options[0].productName: a value is required but none was given");
  // Empties the options first, so that the quantity is the only fault left. The text "2" is not
  // converted to a number.
  j["slots"][0]["options"] = json::array();
  j["slots"][0]["quantity"] = "2";
  EXPECT_EQ(contract::readFailure<Combo>(j), "slots[0].quantity: expected a number, got string");
}

TEST(ComboSelection, DefaultOptionIsTheFirstMarkedElseTheFirst) {
  // B and C are both marked, so this shows that list order decides between several defaults.
  const ComboSlot marked =
      slot("s", {option("A", "pa"), option("B", "pb", true), option("C", "pc", true)});
  EXPECT_EQ(core::defaultOptionOf(marked)->id, "B");
  const ComboSlot unmarked = slot("s", {option("A", "pa"), option("B", "pb")});
  EXPECT_EQ(core::defaultOptionOf(unmarked)->id, "A");
}

TEST(ComboSelection, ChoiceOnlyWhenSomeSlotOffersMoreThanOne) {
  Combo c;
  // One option and no options both leave the customer nothing to choose, so two slots of this kind
  // still give false.
  c.slots = {slot("s1", {option("A", "pa")}), slot("s2", {})};
  EXPECT_FALSE(core::hasSubstitutableSlot(c));
  // The extended list is assigned back to c.slots; a third slot with two options is enough to turn
  // the answer to true.
  c.slots = c.slots.added(slot("s3", {option("B", "pb"), option("C", "pc")}));
  EXPECT_TRUE(core::hasSubstitutableSlot(c));
}

TEST(ComboOptionLabel, AddsTheTrimmedVariantName) {
  struct Case {
    std::optional<std::string> variantName;
    const char* label;
  };
  // A variant name that is blank after trimming counts as none, so no dash is added. Trimming
  // covers the no-break space and the ideographic space as well as ASCII blanks.
  const Case cases[] = {
      {"  0.5 l ", "Cola \u2014 0.5 l"},
      {"   ", "Cola"},
      {std::nullopt, "Cola"},
      {"", "Cola"},
      {"\u00a0Zero\u3000", "Cola \u2014 Zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variantName.value_or("(none)"));
    ComboSlotOption o = option("o", "p");
    o.productName = "Cola";
    o.variantName = c.variantName;
    EXPECT_EQ(o.displayName(), c.label);
  }
  // Only the variant name is trimmed; the product name keeps its own blanks.
  ComboSlotOption spaced = option("o", "p");
  spaced.productName = " Cola ";
  EXPECT_EQ(spaced.displayName(), " Cola ");
}

TEST(ComboAvailability, WalksSlotsAndOptionsInOrder) {
  // The transparent comparator lets count() take the string_view directly, without building a
  // std::string for each lookup.
  const std::set<std::string, std::less<>> onSale{"p1", "p3"};
  const core::ProductAvailability available = [&](std::string_view id) {
    return onSale.count(id) != 0;
  };
  Combo c;
  // Slot s1 passes through p1 although its first option p2 is off sale. Slots s2 and s3 both fail,
  // and the earlier one is the one named.
  c.slots = {slot("s1", {option("a", "p2"), option("b", "p1")}), slot("s2", {option("c", "p4")}),
             slot("s3", {option("d", "p5")})};
  EXPECT_TRUE(core::comboSlotAvailable(c.slots[0], available));
  EXPECT_FALSE(core::comboSlotAvailable(c.slots[1], available));
  EXPECT_EQ(core::unavailableSlotName(c, available), "Slot s2");

  // Filtering keeps list order and goes by product, so a and d both stay for p3 while b is dropped
  // for p2.
  const ComboSlot mixed =
      slot("s", {option("a", "p3"), option("b", "p2"), option("c", "p1"), option("d", "p3")});
  std::vector<std::string> ids;
  for (const auto& o : core::availableOptionsOf(mixed, available)) ids.push_back(o.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "c", "d"}));

  c.slots = {slot("s1", {option("a", "p1")}), slot("s2", {option("b", "p3")})};
  EXPECT_EQ(core::unavailableSlotName(c, available), std::nullopt);
}

TEST(ComboLimit, OnlyAPositiveMaximumCapsAnOrder) {
  struct Case {
    std::optional<int64_t> maxPerOrder;
    int64_t copiesInOrder;
    bool allowed;
  };
  // None, zero and negative maxima mean no limit. A positive one allows another copy while the
  // count is below it: with a maximum of 2, one copy in the order allows a second, and two refuse
  // a third.
  const Case cases[] = {
      {std::nullopt, 100, true},
      {0, 5, true},
      {-3, 5, true},
      {2, 0, true},
      {2, 1, true},
      {2, 2, false},
      {1, 1, false},
  };
  for (const auto& c : cases) {
    // The -999 only labels a missing maximum in the trace; the combo itself gets the optional
    // unchanged.
    SCOPED_TRACE(testing::Message() << c.maxPerOrder.value_or(-999) << " / " << c.copiesInOrder);
    Combo combo;
    combo.maxPerOrder = c.maxPerOrder;
    EXPECT_EQ(combo.allowsAnotherCopy(c.copiesInOrder), c.allowed);
  }
}

}  // namespace
