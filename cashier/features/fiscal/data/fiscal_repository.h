#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/features/fiscal/domain/fiscal_orders_snapshot.h"
#include "core/models/payment.h"

namespace cashier {

class ApiClient;

/// A refusal of the local fiscal service. Its text form is
/// "FiscalException: " + the message.
class FiscalException : public std::runtime_error {
 public:
  explicit FiscalException(std::string message);
  [[nodiscard]] const std::string& message() const { return m_message; }

 private:
  std::string m_message;
};

/// What the fiscal module says of itself.
struct FiscalStatus {
  std::optional<std::string> localVkSerial;
  bool operator==(const FiscalStatus&) const = default;
};

/// The fiscal receipt of a sale, printed on the customer's receipt.
struct FiscalReceiptResult {
  std::optional<std::string> fiscalSign;
  std::optional<std::string> receiptSeq;
  std::optional<std::string> qrCodeUrl;
  std::optional<std::string> dateTime;
  std::optional<std::string> terminalId;
  bool operator==(const FiscalReceiptResult&) const = default;
};

/// One line of a fiscal sale; money in integer hundredths of the currency.
struct FiscalSaleLine {
  std::string productId;
  std::string name;
  std::string mxik;
  std::string packageCode;
  std::optional<std::string> barcode = std::nullopt;
  double quantity = 0;
  int64_t unitPrice = 0;
  int64_t total = 0;
  int64_t vatPercent = 0;
  bool vatExempt = false;
  bool dispensed = false;
  std::optional<std::string> ownerType = std::nullopt;
  std::optional<std::string> commitentTin = std::nullopt;
  std::optional<std::string> commitentPinfl = std::nullopt;
  std::optional<int64_t> soliqOwnerType = std::nullopt;
  bool operator==(const FiscalSaleLine&) const = default;
};

/// A sale to fiscalise: its lines and the payments taken for it.
struct FiscalSale {
  std::string orderId;
  std::vector<FiscalSaleLine> lines;
  std::vector<core::Payment> payments;  // built locally, with an empty deviceId
};

/// A refund to fiscalise: the lines given back and how the money went back,
/// in integer hundredths. `refundId` names the refund, so that the service
/// can tell a repeated request from a second refund.
struct FiscalRefund {
  std::string orderId;
  std::string refundId;
  std::vector<FiscalSaleLine> lines;
  int64_t cashAmount = 0;
  int64_t cardAmount = 0;
};

/// What the fiscal module says of a shift it opened or closed (a close is its
/// Z-report). Money in integer hundredths; an absent figure reads as 0.
struct FiscalShiftInfo {
  std::optional<std::string> fiscalSn;
  int64_t zReportNumber = 0;
  int64_t saleCash = 0;
  int64_t saleCard = 0;
  int64_t refundCash = 0;
  int64_t refundCard = 0;
  int64_t saleCount = 0;
  int64_t refundCount = 0;
  bool operator==(const FiscalShiftInfo&) const = default;
};

/// The client of the server's local fiscal service, and the one client that
/// throws: an answered refusal is a FiscalException with the answer's
/// "message" or "error", else "HTTP " + the status (the shift calls say
/// more); a request that got no
/// answer throws its transport error as it comes.
class FiscalRepository {
 public:
  explicit FiscalRepository(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

  QCoro::Task<FiscalStatus> status() const;
  QCoro::Task<FiscalReceiptResult> sale(FiscalSale sale) const;
  /// Sent with the refund id as its idempotency key.
  QCoro::Task<FiscalReceiptResult> refund(FiscalRefund refund) const;
  /// The statuses of the branch's orders. An answer that is not an object
  /// with an "orders" list is a FiscalException; an entry without a text
  /// "orderId" is skipped, and a field of the wrong type is read as none.
  QCoro::Task<FiscalOrdersSnapshot> orders() const;
  /// Both send {"cashierName"}; a refusal without a message of its own reads
  /// "Smena ochilmadi (" or "Smena yopilmadi (" + the status + ")", and so
  /// does a 200 without a body.
  QCoro::Task<FiscalShiftInfo> openShift(std::string cashierName) const;
  QCoro::Task<FiscalShiftInfo> closeShift(std::string cashierName) const;

 private:
  std::shared_ptr<ApiClient> m_api;
};

}  // namespace cashier
