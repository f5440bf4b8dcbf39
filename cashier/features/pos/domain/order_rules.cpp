/*
 * Holds the terminal's decisions on footer, saving before payment, cash presets, refunds, the cash
 * limit and closures by other devices. The functions keep no state of their own, but the presets
 * and the cash limit read the current currency settings, so their answers can change with them.
 * For a closure, remoteTerminalClosure extracts the status from an event and remoteClosureMessage
 * picks the notice for such a status.
 */
#include "cashier/features/pos/domain/order_rules.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "cashier/features/pos/domain/cart_signature.h"
#include "core/constants/app_constants.h"
#include "core/enums/wire_enum.h"
#include "core/records/lenient_json.h"
#include "core/utils/money.h"

namespace cashier {

namespace {

bool moneyInWholeUnits() {
  return core::moneyRoundingUnit() >= 1;
}

// A missing key and a value that is not a string both give none, so a malformed event is ignored
// instead of throwing.
std::optional<std::string> textAt(const nlohmann::ordered_json& payload, std::string_view key) {
  const auto* value = core::lenient::present(payload, key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace

TerminalFooterPhase terminalFooterPhase(bool readOnly, core::ServiceMode mode, core::OrderType type,
                                        core::OrderStatus status) {
  // Tested before `readOnly`, so a frozen order offers unfreezing even to a user who may only read
  // it.
  if (status == core::OrderStatus::paymentWaiting) return TerminalFooterPhase::unfreezeAndPay;
  if (readOnly) return TerminalFooterPhase::saveAndPay;
  if (type == core::OrderType::dineIn && mode == core::ServiceMode::restaurant) {
    return TerminalFooterPhase::saveAndBill;
  }
  return TerminalFooterPhase::saveAndPay;
}

TerminalGate terminalGate(core::OrderType type, const core::List<core::OrderItem>& lines,
                          const std::optional<std::string>& savedSignature) {
  if (type == core::OrderType::takeaway || !isBillDirty(lines, savedSignature)) {
    return TerminalGate::proceed;
  }
  return savedSignature ? TerminalGate::confirmThenSave : TerminalGate::autoSave;
}

std::vector<double> quickCashPresets() {
  if (!moneyInWholeUnits()) return {};
  return {50000, 100000, 200000};
}

std::vector<double> weightedPricePresets() {
  if (!moneyInWholeUnits()) return {};
  return {10000, 25000, 50000, 100000};
}

RefundSplit splitRefundByPayments(double cashPaid, double refund, double totalPaid) {
  // Written as a negation so that NaN is turned away along with zero and negative amounts.
  if (!(refund > 0)) return {};
  if (!(totalPaid > 0)) return {0, refund};
  // A refund of 50000 on an order paid 100000, of which 30000 in cash, gives 15000 in cash and
  // 35000 to the card. The cap stops rounding, or cash above the total paid, from making the card
  // part negative.
  const double cash = std::min(core::roundMoney(cashPaid * refund / totalPaid), refund);
  // The card takes the rest instead of being rounded itself, so the two parts add up to the
  // refund.
  return {refund - cash, cash};
}

bool shouldBlockCashPayment(bool taxIntegrationEnabled, double cashTendered, double newCash) {
  if (!taxIntegrationEnabled) return false;
  if (core::AppConstants::normalizeCurrencyCode(core::AppConstants::currencyCode()) != "UZS") {
    return false;
  }
  // Strictly above: 20000000 already taken plus 5000000 passes, one sum more is blocked.
  return cashTendered + newCash > kCashPaymentLimit;
}

std::optional<core::OrderStatus> remoteTerminalClosure(const std::optional<std::string>& deviceId,
                                                       const std::string& openOrderId,
                                                       const core::WsPayload& payload,
                                                       std::string_view type) {
  if (type != "order.statusChanged" || openOrderId.empty() || !payload) return std::nullopt;
  // An event without an order id compares unequal and is dropped here too.
  if (textAt(*payload, "orderId") != openOrderId) return std::nullopt;
  const auto sender = textAt(*payload, "deviceId");
  // Skips the echo of this till's own change. If either device id is unknown, the event counts as
  // coming from elsewhere.
  if (sender && deviceId && *sender == *deviceId) return std::nullopt;
  const auto toStatus = textAt(*payload, "toStatus");
  if (!toStatus) return std::nullopt;
  const auto status = core::enumFromWire<core::OrderStatus>(*toStatus);
  // Other statuses leave the order open, so they are not closures.
  if (status == core::OrderStatus::completed || status == core::OrderStatus::cancelled) {
    return status;
  }
  return std::nullopt;
}

RemoteClosureMessage remoteClosureMessage(core::OrderStatus status, core::OrderSource source) {
  // Any status but cancelled gets the general notice, whatever the source.
  if (status != core::OrderStatus::cancelled) return RemoteClosureMessage::closedElsewhere;
  const bool aggregator =
      source == core::OrderSource::uzumTezkor || source == core::OrderSource::yandexEats;
  return aggregator ? RemoteClosureMessage::cancelledByAggregator
                    : RemoteClosureMessage::cancelledElsewhere;
}

}  // namespace cashier
