/*
 * Builds the ordered JSON map of a sale receipt and of a pre-check. Both public functions end in
 * salePayload, the pre-check after being rewritten as a ReceiptRequest, so the two printouts share
 * one set of keys. salePayload writes the order's fields in a fixed sequence, turns lines and
 * payments into arrays through itemMap and paymentMap, and appends the fiscal parts last. Missing
 * values mostly leave their key out, while a few keys are always there and hold null. Nothing is
 * kept between calls and the inputs are not changed.
 */
#include "cashier/features/print/domain/receipt_payloads.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/features/fiscal/domain/fiscal_codes.h"
#include "core/constants/app_constants.h"
#include "core/enums/wire_enum.h"
#include "core/utils/charges.h"
#include "core/utils/queue_board.h"
#include "core/utils/text.h"
#include "printing/shop_header.h"

namespace cashier {

namespace {

using Json = nlohmann::ordered_json;

// Without a rate of its own a line prints the country's standard one.
constexpr int64_t kDefaultVatPercent = 12;

// Empty text counts as missing here, but text made of blanks alone passes; trimmedNotBlank is the
// stricter test.
bool hasText(const std::optional<std::string>& text) {
  return text && !text->empty();
}

// Text that core::trimText leaves empty becomes none, so value_or and putIf treat it like a
// missing one. The view points into the argument, hence the copy into a new string before
// returning.
std::optional<std::string> trimmedNotBlank(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string_view trimmed = core::trimText(*text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

// Leaves the key out for none.
template <typename T>
void putIf(Json& out, const char* key, const std::optional<T>& value) {
  if (value) out[key] = *value;
}

// Stricter than putIf, which would write "" for a value that is present but empty.
void putIfText(Json& out, const char* key, const std::optional<std::string>& value) {
  if (hasText(value)) out[key] = *value;
}

// For keys that stay in the payload without a value: none becomes null, while an empty string
// stays an empty string.
Json textOrNull(const std::optional<std::string>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json itemMap(const core::OrderItem& line, const ProductFiscalLookup& lookup) {
  // A line that does not say whether it is weighed is treated as sold by the piece.
  const bool weighed = line.isWeighted.value_or(false);
  const auto found = lookup.find(fiscalLookupKey(line.productId, line.variantId));
  // Points into the request's lookup, or is null when the product and variant have no entry. It is
  // valid for this call because the lookup is not changed meanwhile.
  const ProductFiscalEntry* entry = found == lookup.end() ? nullptr : &found->second;

  Json item = Json::object();
  item["id"] = line.id;
  item["name"] = line.productName;
  item["takeaway"] = line.takeaway;
  putIf(item, "variant", line.variantName);
  item["quantity"] = line.quantity;
  if (weighed) putIf(item, "weight", line.weight);
  putIf(item, "orderedQuantity", line.orderedQuantity);
  if (line.weighedAt) item["weighedAt"] = line.weighedAt->toIso8601();
  item["unitPrice"] = line.unitPrice;
  item["totalPrice"] = line.totalPrice;
  putIf(item, "comboName", line.comboName);
  putIf(item, "comboInstanceId", line.comboInstanceId);
  if (!line.modifiers.empty()) {
    Json modifiers = Json::array();
    for (const auto& modifier : line.modifiers) {
      modifiers.push_back(modifier.groupName + ": " + modifier.optionName);
    }
    item["modifiers"] = std::move(modifiers);
  }
  putIfText(item, "note", line.note);
  // A weighed line is measured in "kg" whatever its fiscal entry says. Other lines take the
  // entry's measure, and "dona" when there is no entry or its measure is empty.
  if (weighed) {
    item["measure"] = "kg";
  } else {
    item["measure"] = entry && !entry->measure.empty() ? entry->measure : "dona";
  }
  // The default rate applies to a product that has an entry without a rate. A product with no
  // entry gets no vatPercent key at all, and a stored rate of 0 stays 0.
  if (entry) {
    item["vatPercent"] = entry->vatPercent.value_or(kDefaultVatPercent);
    putIf(item, "mxik", entry->mxik);
    putIf(item, "barcode", entry->barcode);
    putIf(item, "packageCode", entry->packageCode);
    putIf(item, "markCode", entry->markCode);
  }
  return item;
}

Json paymentMap(const core::Payment& payment, const ReceiptStrings& strings,
                const std::map<std::string, std::string>& debtorNames) {
  Json out = Json::object();
  out["method"] = core::enumName(payment.method);
  // The payment option's own name wins; a missing or blank one falls back to the label of the
  // method in the receipt's language.
  out["methodLabel"] = trimmedNotBlank(payment.paymentMethodOptionName)
                           .value_or(strings.paymentMethodLabel(payment.method));
  out["amount"] = payment.amount;
  putIf(out, "received", payment.receivedAmount);
  putIf(out, "change", payment.changeAmount);
  putIf(out, "personName", trimmedNotBlank(payment.personName));
  // Debtor fields belong to debt payments alone. An id that has no name in debtorNames leaves the
  // name out instead of printing the id.
  if (payment.method == core::PaymentType::debt) {
    if (payment.debtorId) {
      if (const auto name = debtorNames.find(*payment.debtorId); name != debtorNames.end()) {
        out["debtorName"] = name->second;
      }
    }
    putIf(out, "debtDueDate", trimmedNotBlank(payment.debtDueDate));
  }
  return out;
}

// The share of the room's percent over the lines served in the room, which
// the order's service charge already includes: never more than that charge.
std::optional<double> roomServiceShare(const core::Order& order, std::optional<double> percent) {
  if (!percent || *percent <= 0 || order.orderType != core::OrderType::dineIn) return std::nullopt;
  double base = 0;
  for (const auto& line : order.items) {
    // With 100000 served in the room, 20000 taken away and 10 percent, the charge is worked out on
    // 100000, not 120000.
    if (!line.takeaway) base += line.totalPrice;
  }
  const double share = core::roundedPercentCharge(base, *percent);
  if (share <= 0) return std::nullopt;
  // A share of 10000 beside a service charge of 8000 is printed as 8000, so the part never exceeds
  // the whole.
  return std::min(share, order.serviceCharge);
}

Json fiscalMap(const ReceiptRequest& request) {
  Json out = Json::object();
  putIf(out, "qrUrl", request.fiscalQrUrl);
  putIf(out, "sign", request.fiscalSign);
  putIf(out, "receiptSeq", request.fiscalReceiptSeq);
  putIf(out, "terminalId", request.fiscalTerminalId);
  putIf(out, "vkSerial", request.fiscalVkSerial);
  putIf(out, "dateTime", request.fiscalDateTime);
  return out;
}

Json salePayload(const ReceiptRequest& request, const ReceiptPayloadContext& context) {
  const core::Order& order = request.order;
  const ReceiptStrings& strings = request.strings;
  Json out = Json::object();
  out["currency"] = core::AppConstants::currencyCode();
  out["showCurrency"] = core::AppConstants::showCurrency();
  Json labels = Json::object();
  // receiptLabels() returns a temporary that lives until the loop ends, so its texts can be moved
  // out. The ordered JSON type keeps the labels in the order they arrive.
  for (auto& [key, text] : strings.receiptLabels()) labels[key] = std::move(text);
  out["labels"] = std::move(labels);
  out["orderId"] = order.id;
  putIfText(out, "orderNo", order.orderNumber);
  if (context.fastFood) out["queueTicket"] = core::queueTicketOf(order);
  out["orderType"] = core::enumName(order.orderType);
  out["orderTypeLabel"] = strings.orderTypeLabel(order.orderType);
  // The table, the guest count and the customer's name are written as null when missing, unlike
  // the optional texts around them, whose keys are dropped.
  out["tableId"] = textOrNull(order.tableId);
  putIfText(out, "placeName", request.placeName);
  putIfText(out, "waiterName", request.waiterName);
  out["guestCount"] = order.guestCount ? Json(*order.guestCount) : Json(nullptr);
  out["customerName"] = textOrNull(order.customerName);
  putIfText(out, "customerPhone", order.customerPhone);
  putIfText(out, "customerAddress", order.customerAddress);
  putIfText(out, "cashierName", request.cashierName);
  putIf(out, "orderNote", trimmedNotBlank(order.note));

  Json items = Json::array();
  for (const auto& line : order.items) items.push_back(itemMap(line, request.productFiscalLookup));
  out["items"] = std::move(items);

  out["subtotal"] = order.subtotal;
  out["tax"] = order.tax;
  out["discount"] = order.discount;
  out["serviceCharge"] = order.serviceCharge;
  putIf(out, "serviceChargePercent", request.serviceChargePercent);
  // Both room keys are written or neither. A share exists only when the percent is set, which is
  // what makes reading *request.roomServicePercent valid.
  if (const auto share = roomServiceShare(order, request.roomServicePercent)) {
    out["roomServicePercent"] = *request.roomServicePercent;
    out["roomServiceCharge"] = *share;
  }
  out["takeawayServiceCharge"] = request.takeawayServiceCharge;
  out["roomCharge"] = order.roomCharge;
  if (order.roomTimeMinutes > 0) out["roomTimeMinutes"] = order.roomTimeMinutes;
  // The fee key is limited to delivery orders. A fee of 0 gives deliveryFee 0, plus deliveryFree
  // when the branch normally charges; a branch without a fee prints no such mark.
  if (order.orderType == core::OrderType::delivery) {
    out["deliveryFee"] = order.deliveryFee;
    if (order.deliveryFee <= 0 && context.branchChargesDelivery) out["deliveryFree"] = true;
  }
  out["total"] = order.total;

  // Written even when there are no payments, as an empty array, so the key is present in
  // pre-checks too.
  Json payments = Json::array();
  for (const auto& payment : request.payments) {
    payments.push_back(paymentMap(payment, strings, request.debtorNames));
  }
  out["payments"] = std::move(payments);
  out["createdAt"] = order.createdAt.toIso8601();
  // Converted to local time first, while createdAt just above is written in the zone the order
  // holds it in.
  out["printedAt"] = context.printedAt.toLocal().toIso8601();
  Json footer = Json::array();
  for (const auto& line : request.footer) footer.push_back(line);
  out["footer"] = std::move(footer);

  if (hasText(request.fiscalQrUrl)) {
    // nlohmann/json reads a brace list of pairs that start with a string as an object, so this is
    // a map of two keys and not an array.
    out["qr"] = Json{{"data", *request.fiscalQrUrl}, {"moduleSize", 5}};
  }
  // Any one of these three values starts the fiscal block. A receipt number, serial or time alone
  // does not, though fiscalMap adds them once the block exists.
  if (hasText(request.fiscalQrUrl) || hasText(request.fiscalSign) ||
      hasText(request.fiscalTerminalId)) {
    out["fiscal"] = fiscalMap(request);
  }
  return out;
}

}  // namespace

nlohmann::ordered_json receiptPayload(const ReceiptRequest& request,
                                      const ReceiptPayloadContext& context) {
  return salePayload(request, context);
}

// Copies the pre-check into a ReceiptRequest field by field. What is not copied keeps its default,
// so a request field newly read by salePayload must also be set here if a pre-check is to show it.
nlohmann::ordered_json preReceiptPayload(const PreReceiptRequest& request,
                                         const ReceiptPayloadContext& context) {
  ReceiptRequest sale;
  sale.cashierName = request.cashierName;
  sale.order = request.order;
  // A missing place name is passed on as empty text, so the bill label is still taken into
  // account; if the result is empty, salePayload leaves placeName out.
  sale.placeName =
      printing::formatPlaceWithBillLabel(request.placeName.value_or(""), request.order.label);
  sale.requestedBy = request.requestedBy;
  sale.strings = request.strings;
  sale.waiterName = request.waiterName;
  sale.serviceChargePercent = request.serviceChargePercent;
  sale.roomServicePercent = request.roomServicePercent;
  sale.takeawayServiceCharge = request.takeawayServiceCharge;
  return salePayload(sale, context);
}

}  // namespace cashier
