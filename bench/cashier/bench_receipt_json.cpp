// The receipt payload bench's JSON, apart from bench_json.cpp, which the JSON
// library and the records it builds already take to the edge of what one
// compile may use.

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "bench/cashier/bench_json.h"

namespace bench {

// The whole payload is built before its keys are counted, so the count stands for the full work.
std::size_t salePayloadKeys(const cashier::ReceiptRequest& request,
                            const cashier::ReceiptPayloadContext& context) {
  return cashier::receiptPayload(request, context).size();
}

// Dereferences the order's and the request's optional fields without testing them, so the caller
// must fill each one: order number, table, place, waiter, guests, cashier, service percentage and
// the fiscal values. Lines may lack a variant, weight or modifiers, and payments a received or
// change amount.
std::size_t bareSalePayloadKeys(const cashier::ReceiptRequest& request,
                                const core::TextMap& labels) {
  using Json = nlohmann::ordered_json;
  const core::Order& order = request.order;
  // An ordered_json object keeps its keys in the order they are written, so the assignments below
  // also fix the order of the payload.
  Json out = Json::object();
  out["currency"] = "UZS";
  out["showCurrency"] = true;
  Json labelMap = Json::object();
  for (const auto& [key, text] : labels) labelMap[key] = text;
  out["labels"] = std::move(labelMap);
  out["orderId"] = order.id;
  out["orderNo"] = *order.orderNumber;
  out["orderType"] = "dineIn";
  out["orderTypeLabel"] = "Zalda";
  out["tableId"] = *order.tableId;
  out["placeName"] = *request.placeName;
  out["waiterName"] = *request.waiterName;
  out["guestCount"] = *order.guestCount;
  out["customerName"] = nullptr;
  out["cashierName"] = *request.cashierName;
  Json items = Json::array();
  for (const auto& line : order.items) {
    // The key is the product id, with # and the variant id added when there is one: product osh
    // with variant big is looked up as osh#big, without a variant as osh. The entry must exist.
    const cashier::ProductFiscalEntry& entry = request.productFiscalLookup.at(
        line.variantId ? line.productId + "#" + *line.variantId : line.productId);
    Json item = Json::object();
    item["id"] = line.id;
    item["name"] = line.productName;
    item["takeaway"] = line.takeaway;
    // An absent variant or weight leaves its key out altogether, unlike customerName above, which
    // is written as null.
    if (line.variantName) item["variant"] = *line.variantName;
    item["quantity"] = line.quantity;
    if (line.weight) item["weight"] = *line.weight;
    item["unitPrice"] = line.unitPrice;
    item["totalPrice"] = line.totalPrice;
    // A line without modifiers gets no key, not an empty array. With them, each becomes one text
    // such as "Sauce: Garlic".
    if (!line.modifiers.empty()) {
      Json modifiers = Json::array();
      for (const auto& m : line.modifiers) modifiers.push_back(m.groupName + ": " + m.optionName);
      item["modifiers"] = std::move(modifiers);
    }
    // A weighed line is measured in kg whatever its fiscal entry says; the entry's measure serves
    // the others.
    item["measure"] = line.weight ? std::string("kg") : entry.measure;
    item["vatPercent"] = *entry.vatPercent;
    item["mxik"] = *entry.mxik;
    item["barcode"] = *entry.barcode;
    // Moved, so the nested JSON is handed over and not copied; the next turn starts a new object.
    items.push_back(std::move(item));
  }
  out["items"] = std::move(items);
  out["subtotal"] = order.subtotal;
  out["tax"] = order.tax;
  out["discount"] = order.discount;
  out["serviceCharge"] = order.serviceCharge;
  out["serviceChargePercent"] = *request.serviceChargePercent;
  out["takeawayServiceCharge"] = request.takeawayServiceCharge;
  out["roomCharge"] = order.roomCharge;
  out["total"] = order.total;
  Json payments = Json::array();
  for (const auto& payment : request.payments) {
    Json p = Json::object();
    // Method and label are fixed for each payment, so the request should hold cash payments only.
    p["method"] = "cash";
    p["methodLabel"] = "Naqd";
    p["amount"] = payment.amount;
    if (payment.receivedAmount) p["received"] = *payment.receivedAmount;
    if (payment.changeAmount) p["change"] = *payment.changeAmount;
    payments.push_back(std::move(p));
  }
  out["payments"] = std::move(payments);
  out["createdAt"] = order.createdAt.toIso8601();
  // Taken from the order and not from the clock, so the same request gives the same payload on
  // each run.
  out["printedAt"] = order.updatedAt.toIso8601();
  out["footer"] = Json::array();
  out["qr"] = Json{{"data", *request.fiscalQrUrl}, {"moduleSize", 5}};
  Json fiscal = Json::object();
  fiscal["qrUrl"] = *request.fiscalQrUrl;
  fiscal["sign"] = *request.fiscalSign;
  fiscal["receiptSeq"] = *request.fiscalReceiptSeq;
  fiscal["terminalId"] = *request.fiscalTerminalId;
  fiscal["vkSerial"] = *request.fiscalVkSerial;
  fiscal["dateTime"] = *request.fiscalDateTime;
  out["fiscal"] = std::move(fiscal);
  // Counts top-level keys only: 28, however many lines, labels or payments the request holds.
  return out.size();
}

}  // namespace bench
