/*
 * Turns fiscal operations into JSON requests to the local endpoints and their answers into plain
 * structs. Status, sale, refund and the order list pass through accepted(), which lets a 200
 * through and makes any other answered status a FiscalException. The two shift calls share
 * shiftCall(), which does the same with a message of its own. A transport error that carries no
 * response is passed on unchanged, so callers have to expect both kinds of exception.
 */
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
constexpr const char* kShiftOpenPath = "/local/fiscal/shift/open";
constexpr const char* kShiftClosePath = "/local/fiscal/shift/close";

// A missing key, a value of another type and a body that is no object all give nullopt. An empty
// string is returned as it is.
std::optional<std::string> textAt(const nlohmann::json& body, const char* key) {
  if (!body.is_object()) return std::nullopt;
  const auto value = body.find(key);
  if (value == body.end() || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// Accepts JSON integers only: 1250 is read, while 1250.0 and "1250" give nullopt rather than being
// rounded or parsed.
std::optional<int64_t> hundredthsAt(const nlohmann::json& body, const char* key) {
  if (!body.is_object()) return std::nullopt;
  const auto value = body.find(key);
  if (value == body.end() || !value->is_number_integer()) return std::nullopt;
  return value->get<int64_t>();
}

// No field is required here: an empty object gives a receipt with every field absent, not an
// error.
FiscalReceiptResult receiptIn(const nlohmann::json& data) {
  return FiscalReceiptResult{textAt(data, "fiscalSign"), textAt(data, "receiptSeq"),
                             textAt(data, "qrCodeUrl"), textAt(data, "dateTime"),
                             textAt(data, "terminalId")};
}

// Takes the first text that is not empty, "message" before "error". With
// {"message":"","error":"closed"} the result is "closed"; a body that is null or has neither text
// gives the fallback.
FiscalException refusal(const ApiResponse& answer, const std::string& fallback) {
  const nlohmann::json& body = answer.data();
  for (const char* key : {"message", "error"}) {
    auto text = textAt(body, key);
    if (text && !text->empty()) return FiscalException(std::move(*text));
  }
  return FiscalException(fallback);
}

std::string httpStatus(int status) {
  return "HTTP " + std::to_string(status);
}

// The answer, whatever its status: an answered refusal of 500 and more,
// which the client raises, comes back too.
QCoro::Task<ApiResponse> answered(QCoro::Task<ApiResponse> request) {
  std::optional<ApiResponse> answer;
  try {
    answer = co_await std::move(request);
  } catch (const TransportError& e) {
    // Without a response there is nothing to judge, so the original error goes on to the caller.
    if (!e.response()) throw;
    // Copied out because the exception object ends with the handler.
    answer = *e.response();
  }
  co_return std::move(*answer);
}

// The 200 answer of a request; any other becomes a FiscalException.
QCoro::Task<ApiResponse> accepted(QCoro::Task<ApiResponse> request) {
  auto waiting = answered(std::move(request));
  ApiResponse answer = co_await std::move(waiting);
  // Other success codes such as 201 or 204 are refused too. A 503 with a null body becomes the
  // message "HTTP 503".
  if (answer.statusCode() != 200) throw refusal(answer, httpStatus(answer.statusCode()));
  co_return answer;
}

FiscalShiftInfo shiftInfoIn(const nlohmann::json& data) {
  // A missing or malformed figure becomes 0, so a reader of the struct cannot tell it from a real
  // zero. The counts and the report number go through the same helper as the amounts.
  const auto figure = [&](const char* key) { return hundredthsAt(data, key).value_or(0); };
  return FiscalShiftInfo{textAt(data, "fiscalSn"), figure("zReportNumber"), figure("saleCash"),
                         figure("saleCard"),       figure("refundCash"),    figure("refundCard"),
                         figure("saleCount"),      figure("refundCount")};
}

// Owns its client pointer and strings because it runs on after the caller has returned. The path
// is a bare pointer, so it must point to text that outlives the call, as the constants above do.
QCoro::Task<FiscalShiftInfo> shiftCall(std::shared_ptr<ApiClient> api, const char* path,
                                       std::string cashierName, std::string refused) {
  ordered_json body = ordered_json::object();
  body["cashierName"] = std::move(cashierName);
  auto request = answered(api->mutate("POST", path, RequestBody(body)));
  const ApiResponse answer = co_await std::move(request);
  // Reads, for example, "Smena ochilmadi (503)". The status stays out of sight when the server
  // sends a text of its own.
  const std::string fallback = refused + " (" + std::to_string(answer.statusCode()) + ")";
  if (answer.statusCode() != 200) throw refusal(answer, fallback);
  // A 200 without an object is an error here; otherwise it would come out as a shift with every
  // figure at zero.
  if (!answer.data().is_object()) throw FiscalException(fallback);
  co_return shiftInfoIn(answer.data());
}

// Leaves the key out altogether when there is no value, instead of writing null.
template <typename T>
void putOptional(ordered_json& out, const char* key, const std::optional<T>& value) {
  if (value) out[key] = *value;
}

// ordered_json writes keys in the order they are added, so moving these statements changes the
// text that is sent.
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
  // A body that is no object yields its own end(), so one comparison below covers both that case
  // and a missing key.
  const auto orders = data.is_object() ? data.find("orders") : data.end();
  if (orders == data.end() || !orders->is_array()) {
    throw FiscalException("the orders answer has no \"orders\" list");
  }
  FiscalOrdersSnapshot snapshot;
  // The date is optional: when it is absent, linkableSince is left at its default.
  if (const auto since = textAt(data, "linkableSince")) {
    snapshot.linkableSince = core::DateTime::tryParse(*since);
  }
  for (const nlohmann::json& entry : *orders) {
    const auto orderId = textAt(entry, "orderId");
    // An entry without an id is skipped and the rest of the list is kept. If an id comes twice,
    // the later entry replaces the earlier one.
    if (!orderId) continue;
    snapshot.statuses[*orderId] =
        FiscalOrderStatus{textAt(entry, "status"), textAt(entry, "receiptSeq"),
                          hundredthsAt(entry, "saleAmount"), hundredthsAt(entry, "refundedAmount")};
  }
  return snapshot;
}

}  // namespace

// what() carries the prefix while the stored message stays bare. The base class is initialised
// first, so the text is copied there before it is moved into the member.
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
  // Sale and refund build their lines with the same helper, so a change to the line format affects
  // both.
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
  // The refund id is sent as the idempotency key as well as in the body, so repeating the call
  // with the same refund carries the same key.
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

// Not a coroutine itself: it hands back the task of shiftCall(), which holds its own copy of the
// client pointer and does not depend on this object.
QCoro::Task<FiscalShiftInfo> FiscalRepository::openShift(std::string cashierName) const {
  return shiftCall(m_api, kShiftOpenPath, std::move(cashierName), "Smena ochilmadi");
}

QCoro::Task<FiscalShiftInfo> FiscalRepository::closeShift(std::string cashierName) const {
  return shiftCall(m_api, kShiftClosePath, std::move(cashierName), "Smena yopilmadi");
}

}  // namespace cashier
