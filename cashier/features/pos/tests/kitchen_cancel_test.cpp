/*
 * Checks whether a dish already sent to the kitchen may still be cancelled, and the texts shown
 * when it may not. The decision takes the current time as an argument, so the limits can be tested
 * exactly. The last test covers the kitchen status of a line, the kind of value that decision
 * works on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/kitchen_cancel.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using Reason = KitchenCancelDenyReason;

TEST(KitchenCancel, ThePolicyInItsOrderWithTheWindowToTheMicrosecond) {
  const core::DateTime now = core::DateTime::utc(2025, 3, 5, 12, 0, 0);
  // Gives a creation time that lies the given span before the fixed now, wrapped as an optional to
  // fit the table.
  const auto ago = [&](std::chrono::microseconds d) { return std::optional(now.subtract(d)); };
  struct Case {
    const char* name;
    bool allow;
    std::optional<core::DateTime> createdAt;
    std::optional<std::string> status;
    int64_t window;
    KitchenCancelDecision decision;
  };
  const auto allowed = KitchenCancelDecision::allow();
  const auto denied = [](Reason r) { return KitchenCancelDecision::deny(r); };
  // The checks have a fixed order: the switch, then the kitchen status, then the window, so a dish
  // that is cooking and an hour old is refused as cooking. The window is in minutes and includes
  // its end: exactly 5 minutes passes, one microsecond more does not. Zero is a real window, while
  // a negative one falls back to 5. Without a creation time the window cannot refuse.
  const std::vector<Case> cases = {
      {"switched off", false, ago(0s), std::nullopt, 5, denied(Reason::disabled)},
      {"switched off beats cooking", false, ago(0s), "COOKING", 5, denied(Reason::disabled)},
      {"cooking", true, ago(0s), "COOKING", 5, denied(Reason::cooking)},
      {"ready", true, ago(0s), "READY", 5, denied(Reason::cooking)},
      {"cooking beats the window", true, ago(1h), "cooking", 5, denied(Reason::cooking)},
      {"pending in any case", true, ago(1min), "pending", 5, allowed},
      {"no status counts as pending", true, ago(1min), std::nullopt, 5, allowed},
      {"no creation time", true, std::nullopt, "PENDING", 5, allowed},
      {"exactly at the window", true, ago(5min), "PENDING", 5, allowed},
      {"a microsecond past it", true, ago(5min + 1us), "PENDING", 5, denied(Reason::windowExpired)},
      {"six minutes", true, ago(6min), "PENDING", 5, denied(Reason::windowExpired)},
      {"a zero window", true, ago(1us), "PENDING", 0, denied(Reason::windowExpired)},
      {"a negative window reads as five minutes", true, ago(5min), "PENDING", -3, allowed},
      {"beyond the default window", true, ago(6min), "PENDING", -3, denied(Reason::windowExpired)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(evaluateKitchenCancel(c.allow, c.createdAt, c.status, now, c.window), c.decision)
        << c.name;
  }
}

TEST(KitchenCancel, DenyMessagesAndTheLinesKitchenStatus) {
  EXPECT_EQ(kitchenCancelDenyMessage(Reason::disabled, 5),
            "Oshxonaga yuborilgan taomni bekor qilish o'chirilgan");
  EXPECT_EQ(kitchenCancelDenyMessage(Reason::cooking, 5),
            "Taom allaqachon tayyorlanmoqda — bekor qilib bo'lmaydi");
  EXPECT_EQ(kitchenCancelDenyMessage(Reason::windowExpired, 5),
            "Bekor qilish vaqti o'tib ketgan (5 daqiqa)");
  EXPECT_EQ(kitchenCancelDenyMessage(Reason::windowExpired, 12),
            "Bekor qilish vaqti o'tib ketgan (12 daqiqa)");
  // The text uses the same fallback as the decision, so -1 is shown as 5 minutes.
  EXPECT_EQ(kitchenCancelDenyMessage(Reason::windowExpired, -1),
            "Bekor qilish vaqti o'tib ketgan (5 daqiqa)");

  const auto line = [](int64_t fired, std::optional<std::string> status) {
    core::OrderItem item;
    item.id = "l1";
    item.quantity = 2;
    item.firedQuantity = fired;
    item.itemStatus = std::move(status);
    return item;
  };
  // An unfired line has no kitchen status, whatever its own status text says.
  EXPECT_EQ(lineKitchenStatus(line(0, "COOKING")), std::nullopt) << "not fired";
  EXPECT_EQ(lineKitchenStatus(line(1, "COOKING")), "COOKING");
  EXPECT_EQ(lineKitchenStatus(line(2, std::nullopt)), "PENDING");
  // A status text outside the known ones reads as PENDING, as a missing one does.
  EXPECT_EQ(lineKitchenStatus(line(1, "SERVED")), "PENDING");
  core::OrderItem weighed = line(0, "READY");
  weighed.isWeighted = true;
  weighed.weight = 0.5;
  // The fired quantity is 0 here, so the fired weight alone makes the line count as fired.
  weighed.firedWeight = 0.5;
  EXPECT_EQ(lineKitchenStatus(weighed), "READY") << "a weighed line by its fired weight";
}

}  // namespace
}  // namespace cashier
