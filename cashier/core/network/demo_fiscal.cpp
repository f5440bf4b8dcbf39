/*
 * Plays the local fiscal service: it signs sales and refunds with numbered demo receipts and keeps
 * two separate records of them. m_entries holds amounts by order for the orders listing and lasts
 * as long as the object, while m_takings gathers the shift's sums until zReport() hands them out
 * and clears them. route() updates both for a sale or a refund.
 */
#include "cashier/core/network/demo_fiscal.h"

#include <cmath>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/network/demo_body_reads.h"

namespace cashier {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr const char* kDemo = "demo";

// Adds up the "total" of each line; lines that are not objects or have no readable total count as
// 0, as does a body without an items array.
int64_t linesTotal(const std::optional<json>& body) {
  int64_t sum = 0;
  const json* items = body ? core::lenient::present(*body, "items") : nullptr;
  if (items == nullptr || !items->is_array()) return 0;
  for (const json& item : *items) {
    if (item.is_object()) sum += demo_body::wholeNumberOf(item, "total").value_or(0);
  }
  return sum;
}

// Hundredths of a money amount in major units.
int64_t hundredthsOf(double amount) {
  // Rounds instead of cutting off, because doubles fall short: 0.29 * 100 is 28.999999999999996,
  // which a plain cast would turn into 28.
  return static_cast<int64_t>(std::llround(amount * 100));
}

}  // namespace

std::optional<int> DemoFiscal::route(std::string_view method, std::string_view path,
                                     const std::optional<json>& body, core::DateTime now,
                                     ordered_json& value) {
  using demo_body::valueOf;
  const bool get = method == "GET";
  const bool post = method == "POST";
  if (get && path == "/local/fiscal/status") {
    value = ordered_json{{"localVkSerial", kDemo}};
    return 200;
  }
  if (get && path == "/local/fiscal/orders") {
    value = orders();
    return 200;
  }
  const std::string orderId = valueOf<std::string>(body, "orderId").value_or("");
  if (post && path == "/local/fiscal/sale") {
    // The receipt must come first, since the order's entry below takes its number from value.
    value = receipt(now);
    takeSale(body);
    // A sale without an order id is still signed and counted in the takings, but the orders
    // listing does not show it.
    if (!orderId.empty()) {
      m_entries[orderId] = Entry{value["receiptSeq"].get<std::string>(), linesTotal(body), 0};
    }
    return 200;
  }
  if (post && path == "/local/fiscal/refund") {
    const std::string refundId = valueOf<std::string>(body, "refundId").value_or("");
    // A repeated refund is signed again but counted once.
    if (m_refundIds.insert(refundId).second) {
      const int64_t cash = demo_body::wholeNumberOf(body, "cashAmount").value_or(0);
      const int64_t card = demo_body::wholeNumberOf(body, "cardAmount").value_or(0);
      // Creates the entry when this order had no sale here; its receipt number then stays empty
      // and orders() leaves it out. Refund amounts are added as sent, while sale payments are
      // first turned into hundredths.
      m_entries[orderId].refundedAmount += cash + card;
      m_takings.refundCash += cash;
      m_takings.refundCard += card;
      ++m_takings.refundCount;
    }
    value = receipt(now);
    return 200;
  }
  if (post && path == "/local/fiscal/shift/open") {
    value = ordered_json{{"fiscalSn", kDemo}};
    return 200;
  }
  if (post && path == "/local/fiscal/shift/close") {
    value = zReport();
    return 200;
  }
  return std::nullopt;
}

void DemoFiscal::takeSale(const std::optional<json>& body) {
  // Counted before the payments are read, so a sale without any still adds to saleCount. Methods
  // other than cash and card go into neither sum.
  ++m_takings.saleCount;
  const json* payments = body ? core::lenient::present(*body, "payments") : nullptr;
  if (payments == nullptr || !payments->is_array()) return;
  for (const json& payment : *payments) {
    const double amount = demo_body::valueOf<double>(payment, "amount").value_or(0);
    const auto method = demo_body::valueOf<std::string>(payment, "method");
    if (method == "cash") m_takings.saleCash += hundredthsOf(amount);
    if (method == "card") m_takings.saleCard += hundredthsOf(amount);
  }
}

// Numbered from 1; each starts the takings again.
ordered_json DemoFiscal::zReport() {
  // Takes the sums and resets them in one step. Order entries, seen refund ids and the receipt
  // numbering carry on across shifts.
  const Takings taken = std::exchange(m_takings, Takings{});
  return ordered_json{{"fiscalSn", kDemo},
                      {"zReportNumber", ++m_zReports},
                      {"saleCash", taken.saleCash},
                      {"saleCard", taken.saleCard},
                      {"refundCash", taken.refundCash},
                      {"refundCard", taken.refundCard},
                      {"saleCount", taken.saleCount},
                      {"refundCount", taken.refundCount}};
}

// A receipt as the fiscal module signs one, numbered from 1.
ordered_json DemoFiscal::receipt(core::DateTime now) {
  // Sales and refunds share this counter: a sale and then its refund get "1" and "2", signed
  // "DEMO-1" and "DEMO-2". The number is kept as text, which the sale route relies on when it
  // reads it back.
  const std::string seq = std::to_string(++m_receiptCount);
  return ordered_json{{"fiscalSign", "DEMO-" + seq},
                      {"receiptSeq", seq},
                      {"qrCodeUrl", ""},
                      {"dateTime", now.toIso8601()},
                      {"terminalId", kDemo}};
}

ordered_json DemoFiscal::orders() const {
  ordered_json list = ordered_json::array();
  // The map yields orders sorted by id, not by time. Zero amounts and an empty receipt number are
  // left out instead of sent as zero or blank.
  for (const auto& [orderId, entry] : m_entries) {
    ordered_json item{{"orderId", orderId}, {"status", "SUCCESS"}};
    if (!entry.receiptSeq.empty()) item["receiptSeq"] = entry.receiptSeq;
    if (entry.saleAmount > 0) item["saleAmount"] = entry.saleAmount;
    if (entry.refundedAmount > 0) item["refundedAmount"] = entry.refundedAmount;
    list.push_back(std::move(item));
  }
  return ordered_json{{"linkableSince", m_start.toIso8601()}, {"orders", std::move(list)}};
}

}  // namespace cashier
