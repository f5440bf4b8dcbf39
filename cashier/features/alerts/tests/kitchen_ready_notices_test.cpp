// What the kitchen's item events announce, to whom, and in which words.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cashier/features/alerts/domain/kitchen_ready_notices.h"
#include "cashier/l10n/app_localizations.h"

namespace cashier {
namespace {

using core::UserRole;
using nlohmann::ordered_json;

// Takes the real wire parser's path, so a payload it refuses comes back empty instead of failing
// here.
std::optional<core::KitchenItemStatusEvent> eventOf(const ordered_json& payload) {
  return core::KitchenItemStatusEvent::fromWire(std::make_shared<const ordered_json>(payload));
}

// A count that is not given is left out of the payload altogether, which makes the item's progress
// fall back to its status. The default waiter is the user that `runSteps` signs in.
ordered_json lagman(const char* status, std::optional<int> ready, std::optional<int> fired,
                    const char* waiter = "w-1") {
  ordered_json p{{"orderId", "o-1"},     {"itemId", "i-1"},  {"itemStatus", status},
                 {"itemName", "Lagman"}, {"tableNumber", 5}, {"waiterId", waiter}};
  if (ready) p["readyQuantity"] = *ready;
  if (fired) p["firedQuantity"] = *fired;
  return p;
}

// Carries no waiter and no counts, and the item id is the same throughout, so only the order id
// and the all-ready flag can make a difference.
ordered_json orderEvent(const std::string& orderId, bool allReady) {
  return {{"orderId", orderId},   {"itemId", "i-1"},  {"itemStatus", "READY"},
          {"itemName", "Lagman"}, {"tableNumber", 5}, {"allFiredReady", allReady}};
}

struct Step {
  ordered_json payload;
  std::string shown;  // empty: no notice
};

// One `KitchenReadyNotices` lives through all the steps, so each expectation depends on the steps
// before it; a new call starts with an empty memory. The user id is "w-1" for every role.
void runSteps(UserRole role, const std::vector<Step>& steps) {
  KitchenReadyNotices notices;
  const AppLocalizationsEn en;
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + steps[i].payload.dump());
    const auto event = eventOf(steps[i].payload);
    // A fatal failure leaves only this helper, before the empty event would be dereferenced; the
    // calling test goes on.
    ASSERT_TRUE(event);
    const auto notice = notices.decide(*event, role, "w-1");
    EXPECT_EQ(notice ? kitchenNoticeText(en, *notice).toStdString() : std::string(),
              steps[i].shown);
  }
}

// The counts run 0, 1, 1, 2, 1, 3, 3 of 3, and only the first 1, the 2 and the first 3 speak. The
// second 1 equals the stored progress, and the later 1 lies below the stored 2.
TEST(KitchenReadyNotices, AWaiterHearsOfEachStepForwardOfTheirOwnAndUnassignedItems) {
  runSteps(UserRole::waiter, {
                                 {lagman("COOKING", 0, 3), ""},
                                 {lagman("COOKING", 1, 3), "Lagman · 1/3 ready · Table 5"},
                                 {lagman("COOKING", 1, 3), ""},
                                 {lagman("COOKING", 2, 3), "Lagman · 2/3 ready · Table 5"},
                                 {lagman("COOKING", 1, 3), ""},  // counted down
                                 {lagman("READY", 3, 3), "Lagman is ready · Table 5"},
                                 {lagman("READY", 3, 3), ""},
                             });
  // The memory is fresh here, so the silence comes from the dish belonging to another waiter and
  // not from a repeat.
  runSteps(UserRole::waiter, {
                                 {lagman("COOKING", 1, 3, "w-2"), ""},
                                 {lagman("READY", 3, 3, "w-2"), ""},
                             });
  // Without counts the statuses are compared: COOKING to READY is a change and speaks, READY to
  // READY is not.
  ordered_json unassigned = lagman("READY", std::nullopt, std::nullopt);
  unassigned.erase("waiterId");
  runSteps(UserRole::waiter, {
                                 {lagman("COOKING", std::nullopt, std::nullopt), ""},
                                 {unassigned, "Lagman is ready · Table 5"},
                                 {unassigned, ""},
                             });
}

// The third step says the order is no longer all ready. It shows nothing itself but clears the
// order, which is why the fourth speaks again.
TEST(KitchenReadyNotices, ACashierHearsOnceOfEachTimeAnOrderBecomesReadyAsAWhole) {
  for (const UserRole role : {UserRole::cashier, UserRole::admin}) {
    runSteps(role, {
                       {orderEvent("o-1", true), "Order is ready · Table 5"},
                       {orderEvent("o-1", true), ""},
                       {orderEvent("o-1", false), ""},
                       {orderEvent("o-1", true), "Order is ready · Table 5"},
                   });
  }
  // These roles stay silent for a whole order and for a finished item alike, since `decide`
  // returns before either path.
  for (const UserRole role : {UserRole::kitchen, UserRole::delivery}) {
    runSteps(role, {{orderEvent("o-1", true), ""}, {lagman("READY", 3, 3), ""}});
  }
}

TEST(KitchenReadyNotices, TheTwoHundredAndFirstOrderRememberedDropsTheOldest) {
  KitchenReadyNotices notices;
  const auto announce = [&](int n) {
    return notices.decide(*eventOf(orderEvent("o-" + std::to_string(n), true)), UserRole::cashier,
                          "c-1");
  };
  // 0 to 200 makes 201 orders, one more than `kMaxKeys`, so remembering "o-200" pushes out "o-0".
  for (int n = 0; n <= 200; ++n) ASSERT_TRUE(announce(n)) << n;
  // The order of these checks matters. The first two find their orders and change nothing, while
  // announcing "o-0" remembers it anew and pushes out "o-1", so that check has to come last.
  EXPECT_FALSE(announce(200));
  EXPECT_FALSE(announce(1));
  EXPECT_TRUE(announce(0)) << "the oldest was forgotten";
}

TEST(KitchenReadyNotices, PayloadsTheKitchenGetsWrong) {
  // An event without its item id is refused as a whole, even though the order path would not need
  // the id.
  ordered_json noItem = orderEvent("o-1", true);
  noItem.erase("itemId");
  EXPECT_FALSE(eventOf(noItem));

  struct Case {
    const char* name;
    ordered_json payload;
    UserRole role;
    std::string shown;
  };
  // The table number is written as a floating-point 4.0. The expected text names the order number
  // instead, so such a value counts as no table, while the rest of the event still holds.
  ordered_json realTable = orderEvent("o-1", true);
  realTable["tableNumber"] = 4.0;
  realTable["orderNumber"] = "A-17";
  // -1 is present as a count but below the one portion that a partial notice needs.
  ordered_json negative = lagman("COOKING", -1, 3);
  for (const Case& c :
       {Case{"a table number 4.0", realTable, UserRole::cashier, "Order is ready · A-17"},
        Case{"a ready quantity of -1", negative, UserRole::waiter, ""}}) {
    SCOPED_TRACE(c.name);
    runSteps(c.role, {{c.payload, c.shown}});
  }
}

TEST(KitchenReadyNotices, TheTextsInFourLanguages) {
  const KitchenNotice partial{KitchenNoticeKind::itemReady, "Lagman", 5, std::nullopt, 1, 3};
  // Equal counts, 3 of 3, must read like a dish without counts, and the missing table lets the
  // order number through.
  const KitchenNotice whole{KitchenNoticeKind::itemReady, "Lagman", std::nullopt, "A-17", 3, 3};
  const KitchenNotice bare{KitchenNoticeKind::itemReady,
                           "Lagman",
                           std::nullopt,
                           std::nullopt,
                           std::nullopt,
                           std::nullopt};
  // Has both a table and an order number; the expected texts name only the table.
  const KitchenNotice order{
      KitchenNoticeKind::orderReady, "Lagman", 5, "A-17", std::nullopt, std::nullopt};
  // An order number that is present but empty must leave no dangling separator behind.
  const KitchenNotice orderNowhere{
      KitchenNoticeKind::orderReady, "", std::nullopt, "", std::nullopt, std::nullopt};
  struct Case {
    // A reference, so the four localizations below have to outlive `cases`.
    const AppLocalizations& l10n;
    std::vector<std::string> texts;  // partial, whole, bare, order, order without a place
  };
  const AppLocalizationsEn en;
  const AppLocalizationsRu ru;
  const AppLocalizationsUz uz;
  const AppLocalizationsUzCyrl uzCyrl;
  const std::vector<Case> cases{
      {en,
       {"Lagman · 1/3 ready · Table 5", "Lagman is ready · A-17", "Lagman is ready",
        "Order is ready · Table 5", "Order is ready"}},
      {ru,
       {"Lagman · готово 1/3 · Стол 5", "Lagman готово · A-17", "Lagman готово",
        "Заказ готов · Стол 5", "Заказ готов"}},
      {uz,
       {"Lagman · 1/3 tayyor · Stol 5", "Lagman tayyor · A-17", "Lagman tayyor",
        "Buyurtma tayyor · Stol 5", "Buyurtma tayyor"}},
      {uzCyrl,
       {"Lagman · 1/3 тайёр · Стол 5", "Lagman тайёр · A-17", "Lagman тайёр",
        "Буюртма тайёр · Стол 5", "Буюртма тайёр"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts.front());
    std::vector<std::string> texts;
    // The notices are listed in the order of `Case::texts`; the two vectors are compared position
    // by position.
    for (const KitchenNotice& n : {partial, whole, bare, order, orderNowhere}) {
      texts.push_back(kitchenNoticeText(c.l10n, n).toStdString());
    }
    EXPECT_EQ(texts, c.texts);
  }
  EXPECT_TRUE(readyAlertTargets("w-1", "w-1"));
  EXPECT_FALSE(readyAlertTargets("w-1", "w-2"));
  // An event that names no waiter is nobody's own alert, even where the item itself is announced.
  EXPECT_FALSE(readyAlertTargets("w-1", std::nullopt));
}

}  // namespace
}  // namespace cashier
