#include "cashier/features/fiscal/data/fiscal_repository.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_client.h"

namespace cashier {

namespace {

using nlohmann::ordered_json;

constexpr const char* kStatusPath = "/local/fiscal/status";
constexpr const char* kSalePath = "/local/fiscal/sale";

std::optional<std::string> textAt(const nlohmann::json& body, const char* key) {
  if (!body.is_object()) return std::nullopt;
  const auto value = body.find(key);
  if (value == body.end() || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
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
  ordered_json lines = ordered_json::array();
  for (const auto& line : sale.lines) lines.push_back(lineJson(line));
  body["items"] = std::move(lines);
  ordered_json payments = ordered_json::array();
  for (const auto& payment : sale.payments) payments.push_back(payment.toJson());
  body["payments"] = std::move(payments);
  auto request = m_api->mutate("POST", kSalePath, RequestBody(body));
  const ApiResponse answer = co_await accepted(std::move(request));
  const nlohmann::json& data = answer.data();
  co_return FiscalReceiptResult{textAt(data, "fiscalSign"), textAt(data, "receiptSeq"),
                                textAt(data, "qrCodeUrl"), textAt(data, "dateTime"),
                                textAt(data, "terminalId")};
}

}  // namespace cashier
