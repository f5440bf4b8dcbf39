/*
 * Applies the branch's cancel policy to a line already sent to the kitchen and words the refusal
 * for the cashier. The decision and the message resolve the window through the same helper, so the
 * minutes shown are the minutes applied.
 */
#include "cashier/features/pos/domain/kitchen_cancel.h"

#include <chrono>

#include "core/enums/order_enums.h"
#include "core/utils/text.h"

namespace cashier {

namespace {

// Only a negative value falls back to the default; 0 stays a window of zero minutes.
int64_t windowOrDefault(int64_t minutes) {
  return minutes < 0 ? kDefaultKitchenCancelWindowMinutes : minutes;
}

}  // namespace

KitchenCancelDecision evaluateKitchenCancel(bool allowKitchenCancel,
                                            std::optional<core::DateTime> createdAt,
                                            std::optional<std::string> itemStatus,
                                            core::DateTime now, int64_t windowMinutes) {
  using Reason = KitchenCancelDenyReason;
  if (!allowKitchenCancel) return KitchenCancelDecision::deny(Reason::disabled);
  // Checked before the time, so a line being cooked is refused as such even inside the window. A
  // missing status does not block.
  if (itemStatus && core::toUpperForMatch(*itemStatus) != core::kKitchenPending) {
    return KitchenCancelDecision::deny(Reason::cooking);
  }
  if (!createdAt) return KitchenCancelDecision::allow();
  const std::chrono::microseconds window = std::chrono::minutes(windowOrDefault(windowMinutes));
  // The limit is inclusive: with a window of 5, exactly five minutes still passes.
  if (now.difference(*createdAt) <= window) return KitchenCancelDecision::allow();
  return KitchenCancelDecision::deny(Reason::windowExpired);
}

std::string kitchenCancelDenyMessage(KitchenCancelDenyReason reason, int64_t windowMinutes) {
  switch (reason) {
    case KitchenCancelDenyReason::disabled:
      return "Oshxonaga yuborilgan taomni bekor qilish o'chirilgan";
    case KitchenCancelDenyReason::cooking:
      return "Taom allaqachon tayyorlanmoqda — bekor qilib bo'lmaydi";
    case KitchenCancelDenyReason::windowExpired:
      break;
  }
  return "Bekor qilish vaqti o'tib ketgan (" + std::to_string(windowOrDefault(windowMinutes)) +
         " daqiqa)";
}

std::optional<std::string> lineKitchenStatus(const core::OrderItem& line) {
  // A line not yet fired has no kitchen status, whatever its `itemStatus` holds.
  if (!line.isFiredToKitchen()) return std::nullopt;
  return core::normalizeKitchenStatus(line.itemStatus);
}

}  // namespace cashier
