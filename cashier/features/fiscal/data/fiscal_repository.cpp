#include "cashier/features/fiscal/data/fiscal_repository.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_client.h"

namespace cashier {

namespace {

using nlohmann::ordered_json;

constexpr const char* kStatusPath = "/local/fiscal/status";
constexpr const char* kSalePath = "/local/fiscal/sale";
constexpr const char* kRefundPath = "/local/fiscal/refund";
constexpr const char* kOrdersPath = "/local/fiscal/orders";

std::optional<std::string> textAt(const nlohmann::json& body, const char* key) {
  if (!body.is_object()) return std::nullopt;
  const auto value = body.find(key);
  if (value == body.end() || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<int64_t> hundredthsAt(const nlohmann::json& body, const char* key) {
  const auto value = body.find(key);
  if (value == body.end() || !value->is_number_integer()) return std::nullopt;
  return value->get<int64_t>();
}

FiscalReceiptResult receiptIn(const nlohmann::json& data) {
  return FiscalReceiptResult{textAt(data, "fiscalSign"), textAt(data, "receiptSeq"),
                             textAt(data, "qrCodeUrl"), textAt(data, "dateTime"),
                             textAt(data, "terminalId")};
}

FiscalException refusal(const ApiResponse& answer) {
  const nlohmann::json& body = answer.data();
  for (const char* key : {"message", "error"}) {
    auto text = textAt(body, key);
    if (text && !text->empty()) return FiscalException(std::move(*text));
  }
  return FiscalException("HTTP " + std::to_string(answer.statusCode()));
}

// The 200 answer of a request; an answered refusal (of 500 and more too,
// which the client raises) becomes a FiscalException.
QCoro::Task<ApiResponse> accepted(QCoro::Task<ApiResponse> request) {
  std::optional<ApiResponse> answer;
  try {
    answer = co_await std::move(request);
  } catch (const TransportError& e) {
    if (!e.response()) throw;
    answer = *e.response();
  }
  if (answer->statusCode() != 200) throw refusal(*answer);
  co_return std::move(*answer);
}

template <typename T>
void putOptional(ordered_json& out, const char* key, const std::optional<T>& value) {
  if (value) out[key] = *value;
}

ordered_json lineJson(const FiscalSaleLine& line) {
  ordered_json out = ordered_json::object();
  out["productId"] = line.productId;
  out["name"] = line.name;
  out["mxik"] = line.mxik;
  out["packageCode"] = line.packageCode;
  putOptional(out, "barcode", line.barcode);
  out["quantity"] = line.quantity;
  out["unitPrice"] = line.unitPrice;
  out["total"] = line.total;
  out["vatPercent"] = line.vatPercent;
  out["vatExempt"] = line.vatExempt;
  out["dispensed"] = line.dispensed;
  putOptional(out, "ownerType", line.ownerType);
  putOptional(out, "commitentTin", line.commitentTin);
  putOptional(out, "commitentPinfl", line.commitentPinfl);
  putOptional(out, "soliqOwnerType", line.soliqOwnerType);
  return out;
}

ordered_json linesJson(const std::vector<FiscalSaleLine>& lines) {
  ordered_json out = ordered_json::array();
  for (const auto& line : lines) out.push_back(lineJson(line));
  return out;
}

FiscalOrdersSnapshot snapshotIn(const nlohmann::json& data) {
  const auto orders = data.is_object() ? data.find("orders") : data.end();
  if (orders == data.end() || !orders->is_array()) {
    throw FiscalException("the orders answer has no \"orders\" list");
  }
  FiscalOrdersSnapshot snapshot;
  if (const auto since = textAt(data, "linkableSince")) {
    snapshot.linkableSince = core::DateTime::tryParse(*since);
  }
  for (const nlohmann::json& entry : *orders) {
    const auto orderId = textAt(entry, "orderId");
    if (!orderId) continue;
    snapshot.statuses[*orderId] =
        FiscalOrderStatus{textAt(entry, "status"), textAt(entry, "receiptSeq"),
                          hundredthsAt(entry, "saleAmount"), hundredthsAt(entry, "refundedAmount")};
  }
  return snapshot;
}

}  // namespace

FiscalException::FiscalException(std::string message)
    : std::runtime_error("FiscalException: " + message), m_message(std::move(message)) {}

QCoro::Task<FiscalStatus> FiscalRepository::status() const {
  auto request = m_api->get(kStatusPath);
  const ApiResponse answer = co_await accepted(std::move(request));
  co_return FiscalStatus{textAt(answer.data(), "localVkSerial")};
}

QCoro::Task<FiscalReceiptResult> FiscalRepository::sale(FiscalSale sale) const {
  ordered_json body = ordered_json::object();
  body["orderId"] = sale.orderId;
  body["items"] = linesJson(sale.lines);
  ordered_json payments = ordered_json::array();
  for (const auto& payment : sale.payments) payments.push_back(payment.toJson());
  body["payments"] = std::move(payments);
  auto request = m_api->mutate("POST", kSalePath, RequestBody(body));
  const ApiResponse answer = co_await accepted(std::move(request));
  co_return receiptIn(answer.data());
}

QCoro::Task<FiscalReceiptResult> FiscalRepository::refund(FiscalRefund refund) const {
  ordered_json body = ordered_json::object();
  body["orderId"] = refund.orderId;
  body["refundId"] = refund.refundId;
  body["items"] = linesJson(refund.lines);
  body["cashAmount"] = refund.cashAmount;
  body["cardAmount"] = refund.cardAmount;
  auto request = m_api->mutate("POST", kRefundPath, RequestBody(body),
                               MutateOptions{.idempotencyKey = refund.refundId});
  const ApiResponse answer = co_await accepted(std::move(request));
  co_return receiptIn(answer.data());
}

QCoro::Task<FiscalOrdersSnapshot> FiscalRepository::orders() const {
  auto request = m_api->get(kOrdersPath);
  const ApiResponse answer = co_await accepted(std::move(request));
  co_return snapshotIn(answer.data());
}

}  // namespace cashier
