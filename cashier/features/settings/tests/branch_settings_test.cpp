/*
 * Feeds small JSON bodies to BranchSettings and checks what its getters and the service charge
 * functions make of them. The getters are probed with absent, mistyped, out-of-range and boundary
 * values, each of which must give either a usable number or a fixed default. The last test puts
 * settings together with a room and a table, whose own fees are added to the branch's percentage.
 * Most cases sit in tables, with a trace naming the failing row; no server or stored state is
 * involved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cashier/features/settings/domain/branch_settings.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"
#include "test_support/json_instances.h"

namespace cashier {
namespace {

using nlohmann::json;

TEST(BranchSettings, GettersGiveTheirDefaultForWhatTheyCannotUse) {
  using Getter = std::function<double(const BranchSettings&)>;
  // Each getter is widened to double so that integer percents, minutes and money amounts can share
  // one table and one comparison.
  const Getter vat = [](const BranchSettings& b) { return double(b.vatPercent()); };
  const Getter timeout = [](const BranchSettings& b) { return double(b.sessionTimeoutMinutes()); };
  const Getter cancelWindow = [](const BranchSettings& b) {
    return double(b.kitchenCancelWindowMinutes());
  };
  const Getter rate = [](const BranchSettings& b) { return b.serviceChargeRatePercent(); };
  const Getter takeawayRate = [](const BranchSettings& b) {
    return b.takeawayServiceChargeRatePercent();
  };
  const Getter fixedPrice = [](const BranchSettings& b) { return b.takeawayFixedPrice(); };
  const Getter cashWarning = [](const BranchSettings& b) { return b.cashWarningThreshold(); };
  // Unlike serviceChargeRatePercent(), which returns the stored rate whether or not charging is
  // on, this one depends on serviceChargeEnabled: a lone rate of 10 gives 0 here.
  const Getter branchPercent = [](const BranchSettings& b) { return branchServicePercent(b); };
  struct Case {
    const char* key;
    json value;  // null: absent
    // Points at one of the named locals above, so those must stay declared before the table and
    // outlive it.
    const Getter* getter;
    double expected;
  };
  // Fractions are cut, not rounded: a VAT of 15.99 gives 15, which can't be mistaken for the
  // default 12 as the result for 12.9 could. Values beyond a limit fall back to the default
  // instead of being clamped, so 1441 minutes gives 5, not 1440. Zero is a real value for VAT and
  // the cancel window, but not for the session timeout. The 1e300 rows need the range settled
  // before any narrowing to an integer, since converting a double that does not fit is undefined
  // in C++.
  const Case cases[] = {
      {"vatRate", nullptr, &vat, 12},
      {"vatRate", 15, &vat, 15},
      {"vatRate", 0, &vat, 0},
      {"vatRate", 12.9, &vat, 12},
      {"vatRate", 20, &vat, 12},
      {"vatRate", "15", &vat, 12},
      {"vatRate", 1e300, &vat, 12},
      {"vatRate", 15.99, &vat, 15},
      {"sessionTimeoutMinutes", nullptr, &timeout, 5},
      {"sessionTimeoutMinutes", 0, &timeout, 5},
      {"sessionTimeoutMinutes", 1440, &timeout, 1440},
      {"sessionTimeoutMinutes", 1441, &timeout, 5},
      {"sessionTimeoutMinutes", -1e300, &timeout, 5},
      {"kitchenCancelWindowMinutes", 0, &cancelWindow, 0},
      {"kitchenCancelWindowMinutes", -1, &cancelWindow, 5},
      {"kitchenCancelWindowMinutes", 7.9, &cancelWindow, 7},
      {"kitchenCancelWindowMinutes", true, &cancelWindow, 5},
      {"serviceChargeRate", 100, &rate, 100},
      {"serviceChargeRate", 100.5, &rate, 0},
      {"serviceChargeRate", 12.5, &rate, 12.5},
      {"serviceChargeRate", -1, &rate, 0},
      {"serviceChargeRate", "10", &rate, 0},
      {"serviceChargeRate", 10, &branchPercent, 0},  // not enabled
      {"takeawayServiceChargeRate", 100, &takeawayRate, 100},
      {"takeawayServiceChargeRate", 101, &takeawayRate, 0},
      {"takeawayFixedPrice", 2000, &fixedPrice, 2000},
      {"takeawayFixedPrice", 0, &fixedPrice, 0},
      {"takeawayFixedPrice", -5, &fixedPrice, 0},
      {"takeawayFixedPrice", "2000", &fixedPrice, 0},
      {"cashWarningThreshold", 500000, &cashWarning, 500000},
      {"cashWarningThreshold", 0, &cashWarning, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    json object = json::object();
    // A null row leaves the key out altogether, so the getter meets an empty object rather than an
    // explicit null.
    if (!c.value.is_null()) object[c.key] = c.value;
    EXPECT_EQ((*c.getter)(BranchSettings(object)), c.expected);
  }
}

// Numbers and texts that look like booleans must not count. Both kinds of default are covered: for
// multiTill, 0 and "false" must leave it true, and for serviceChargeEnabled, 1 and "true" must
// leave it false.
TEST(BranchSettings, FlagsTakeOnlyBooleans) {
  using Getter = std::function<bool(const BranchSettings&)>;
  struct Case {
    const char* key;
    Getter getter;
    bool byDefault;
  };
  const Case cases[] = {
      {"multiTill", &BranchSettings::multiTill, true},
      {"showCurrency", &BranchSettings::showCurrency, true},
      {"serviceChargeEnabled", &BranchSettings::serviceChargeEnabled, false},
      {"allowKitchenItemCancel", &BranchSettings::allowKitchenItemCancel, false},
      {"carryOverDrawerCash", &BranchSettings::carryOverDrawerCash, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.getter(BranchSettings()), c.byDefault);
    for (const json& unusable : {json(nullptr), json(0), json(1), json("false"), json("true")}) {
      EXPECT_EQ(c.getter(BranchSettings(json{{c.key, unusable}})), c.byDefault) << unusable;
    }
    // The opposite of the default is the one value that proves the key is read at all; a getter
    // that ignored its key would pass the checks above.
    EXPECT_EQ(c.getter(BranchSettings(json{{c.key, !c.byDefault}})), !c.byDefault);
  }
}

TEST(BranchSettings, CurrencyServiceModeAndTheRest) {
  // Known codes are accepted whatever their case and surrounding spaces, so " usd " gives USD. An
  // unlisted code such as GBP gives UZS, as a number or null does.
  for (const auto& [value, code] : {std::pair{json(" usd "), "USD"}, std::pair{json("eur"), "EUR"},
                                    std::pair{json("GBP"), "UZS"}, std::pair{json(5), "UZS"},
                                    std::pair{json(nullptr), "UZS"}}) {
    EXPECT_EQ(BranchSettings(json{{"currency", value}}).currencyCode(), code) << value;
  }
  EXPECT_EQ(BranchSettings().currencyCode(), "UZS");

  // The mode is matched with the same tolerance for spaces and case, and a value that is no text
  // falls back to restaurant.
  EXPECT_TRUE(BranchSettings(json{{"serviceMode", " fastfood"}}).isFastfood());
  EXPECT_TRUE(BranchSettings(json{{"serviceMode", "BISTRO"}}).isBistro());
  EXPECT_EQ(BranchSettings(json{{"serviceMode", 3}}).serviceMode(), core::ServiceMode::restaurant);

  // Only the delivery terms read number texts.
  const BranchSettings delivery(json{{"deliveryFee", "5000"}, {"minOrderItems", 2}});
  EXPECT_EQ(delivery.deliveryTerms().deliveryFee, 5000);
  EXPECT_EQ(delivery.deliveryTerms().minOrderItems, 2);

  // raw() still carries keys for which this class may have no getter of its own, so callers can
  // look them up there.
  const BranchSettings fiscal(json{{"fiscalModuleNumber", "FM-1"}});
  EXPECT_EQ(fiscal.raw().at("fiscalModuleNumber"), "FM-1");

  // A body that is no object reads as empty.
  const BranchSettings list(json::array({json{{"vatRate", 15}}}));
  // The 15 inside the array's only element must not be picked up, hence the default 12.
  EXPECT_EQ(list.vatPercent(), 12);
  EXPECT_TRUE(list.raw().is_object());
}

// The table's own percent and fixed price take precedence over the room's, and the chosen percent
// is added to the branch's rate.
TEST(BranchSettings, ServiceCharges) {
  const json tenPercent = {{"serviceChargeEnabled", true}, {"serviceChargeRate", 10}};
  core::RestaurantTable table;
  table.serviceFeePercent = 5;
  table.fixedPrice = 5000;
  core::RestaurantTable plainTable;  // no fee or price of its own
  core::Room room;
  room.serviceFeePercent = 3;
  room.fixedPrice = 1000;
  // Both takeaway settings are present, to show that the fixed price wins over the percentage.
  json fixedTakeaway = tenPercent;
  fixedTakeaway["takeawayFixedPrice"] = 2000;
  fixedTakeaway["takeawayServiceChargeRate"] = 50;
  json takeawayPercent = tenPercent;
  takeawayPercent["takeawayServiceChargeRate"] = 10;

  struct Case {
    const char* name;
    json settings;
    const core::Room* room;
    const core::RestaurantTable* table;
    double takeawayUnits;
    double dineInBase;
    double takeawayBase;
    double charge;
  };
  // First row: 10 + 5 percent of 100000 is 15000, plus the table's 5000 gives 20000; the room's 3
  // percent and 1000 are left out. Second row: 3 units at 2000 make 6000, and the 50 percent of
  // 99999 is not added. In the fourth row the plain table lets the room's values through: 1000
  // from the branch, 300 from the room's percent and its fixed 1000.
  const Case cases[] = {
      {"branch, table percent and table fee", tenPercent, &room, &table, 0, 100000, 0, 20000},
      {"a fixed price per takeaway unit", fixedTakeaway, nullptr, nullptr, 3, 0, 99999, 6000},
      {"no fixed fee without a dine-in base", tenPercent, nullptr, &table, 0, 0, 0, 0},
      {"the room's when the table has none", tenPercent, &room, &plainTable, 0, 10000, 0,
       1000 + 300 + 1000},
      {"a takeaway percent", takeawayPercent, nullptr, nullptr, 2, 0, 50000, 5000},
      {"nothing enabled", json::object(), nullptr, nullptr, 0, 10000, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(computeServiceCharge(c.room, c.takeawayUnits, BranchSettings(c.settings), c.table,
                                   c.dineInBase, c.takeawayBase),
              c.charge);
  }
  // The percentages alone, without fixed prices: 10 + 5 with the table, 10 + 3 once only the room
  // is left, and 0 when nothing is set. Null stands for no room or no table.
  EXPECT_EQ(serviceChargeTotalPercent(&room, BranchSettings(tenPercent), &table), 15);
  EXPECT_EQ(serviceChargeTotalPercent(&room, BranchSettings(tenPercent), nullptr), 13);
  EXPECT_EQ(serviceChargeTotalPercent(nullptr, BranchSettings(), nullptr), 0);
}

}  // namespace
}  // namespace cashier
