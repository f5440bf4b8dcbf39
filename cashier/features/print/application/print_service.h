#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <qcorotask.h>

#include "cashier/l10n/app_locale.h"
#include "core/models/order.h"
#include "core/models/payment.h"

namespace cashier {

/// The printed texts of one language, which may differ from the screens'.
struct ReceiptStrings {
  AppLocale locale{"en", std::nullopt};
  bool operator==(const ReceiptStrings&) const = default;
};

/// The fiscal codes of one product (or variant) printed on a sale receipt.
struct ProductFiscalEntry {
  std::optional<std::string> mxik;
  std::optional<std::string> barcode;
  std::optional<std::string> packageCode;
  std::string measure;  // "kg" for a weighed product, else "dona"
  int64_t vatPercent = 0;
  bool operator==(const ProductFiscalEntry&) const = default;
};

/// By `fiscalLookupKey` of a line.
using ProductFiscalLookup = std::map<std::string, ProductFiscalEntry>;

/// A pre-check (the bill handed to the guest before payment).
struct PreReceiptRequest {
  std::optional<std::string> cashierName;
  core::Order order;
  std::optional<std::string> placeName;
  std::string requestedBy;
  ReceiptStrings strings;
  double roomServicePercent = 0;
  double serviceChargePercent = 0;
  double takeawayServiceCharge = 0;
  std::optional<std::string> waiterName;
};

/// A sale receipt with its payments and, after a fiscal sale, its fiscal data.
struct ReceiptRequest {
  std::optional<std::string> cashierName;
  std::map<std::string, std::string> debtorNames;
  bool openCashDrawer = false;
  core::Order order;
  std::vector<core::Payment> payments;
  std::optional<std::string> placeName;
  std::string requestedBy;
  ReceiptStrings strings;
  std::optional<std::string> waiterName;
  double serviceChargePercent = 0;
  double roomServicePercent = 0;
  double takeawayServiceCharge = 0;
  std::optional<std::string> fiscalQrUrl;
  std::optional<std::string> fiscalSign;
  std::optional<std::string> fiscalReceiptSeq;
  std::optional<std::string> fiscalTerminalId;
  std::optional<std::string> fiscalDateTime;
  std::optional<std::string> fiscalVkSerial;
  ProductFiscalLookup productFiscalLookup;
};

/// The till's print dispatch. Each request answers the id of the job it sent,
/// or none when it sent nothing.
// Stands in for the print subsystem's service until it arrives: only its
// doubles implement it.
class PrintService {
 public:
  virtual ~PrintService() = default;

  /// None when pre-checks are switched off in the receipt settings.
  virtual QCoro::Task<std::optional<std::string>> requestPreReceipt(PreReceiptRequest request) = 0;
  virtual QCoro::Task<std::optional<std::string>> requestReceipt(ReceiptRequest request) = 0;

  /// Whether this till issued the print job `jobId`.
  [[nodiscard]] virtual bool isLocalJob(const std::string& jobId) const {
    (void)jobId;
    return false;
  }
};

}  // namespace cashier
