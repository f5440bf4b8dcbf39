#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums/order_enums.h"
#include "core/models/order_item.h"
#include "core/ws/ws_message.h"

namespace cashier {

/// What the terminal's footer offers for the order.
enum class TerminalFooterPhase { saveAndBill, saveAndPay, unfreezeAndPay };

/// `unfreezeAndPay` for an order frozen for payment, else `saveAndPay` when
/// the order is read-only for the user, `saveAndBill` for a dine-in order in
/// a restaurant, `saveAndPay` otherwise.
[[nodiscard]] TerminalFooterPhase terminalFooterPhase(bool readOnly, core::ServiceMode mode,
                                                      core::OrderType type,
                                                      core::OrderStatus status);

/// What happens to unsaved lines before payment.
enum class TerminalGate { proceed, autoSave, confirmThenSave };

/// For an order that is not takeaway: an unsaved cart is saved at once while
/// the terminal holds no saved signature, and after the cashier confirms
/// when it holds one. An unchanged cart, and any takeaway order, go on.
[[nodiscard]] TerminalGate terminalGate(core::OrderType type,
                                        const core::List<core::OrderItem>& lines,
                                        const std::optional<std::string>& savedSignature);

/// The quick cash amounts of the payment modal: none where money has cents.
[[nodiscard]] std::vector<double> quickCashPresets();

/// The quick price amounts of the weighed-item modal: none where money has cents.
[[nodiscard]] std::vector<double> weightedPricePresets();

struct RefundSplit {
  double card = 0;
  double cash = 0;

  bool operator==(const RefundSplit&) const = default;
};

/// Divides a refund between cash and card in the share the order was paid
/// in cash; all in cash when nothing was paid.
[[nodiscard]] RefundSplit splitRefundByPayments(double cashPaid, double refund, double totalPaid);

/// The most cash one order may take in sum while fiscal integration is on.
inline constexpr double kCashPaymentLimit = 25'000'000;

/// Whether a new cash tender must be refused: fiscal integration on, the
/// branch in sum, and the order's cash above the limit with it.
[[nodiscard]] bool shouldBlockCashPayment(bool taxIntegrationEnabled, double cashTendered,
                                          double newCash);

/// The status an event reports for the order open at this till when another
/// device completed or cancelled it; none for anything else.
[[nodiscard]] std::optional<core::OrderStatus> remoteTerminalClosure(
    const std::optional<std::string>& deviceId, const std::string& openOrderId,
    const core::WsPayload& payload, std::string_view type);

enum class RemoteClosureMessage { closedElsewhere, cancelledElsewhere, cancelledByAggregator };

/// Which notice tells the cashier of the closure.
[[nodiscard]] RemoteClosureMessage remoteClosureMessage(core::OrderStatus status,
                                                        core::OrderSource source);

}  // namespace cashier
