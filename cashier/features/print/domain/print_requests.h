#pragma once

// What each printout of the print service is asked for with: the values its
// payload is built from (receipt_payloads.h, report_payloads.h).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/print/domain/receipt_strings.h"
#include "core/models/order.h"
#include "core/models/payment.h"
#include "core/utils/date_time.h"

namespace cashier {

/// The fiscal codes of one product (or variant) printed on a sale receipt.
struct ProductFiscalEntry {
  std::optional<std::string> mxik;
  std::optional<std::string> barcode;
  std::optional<std::string> packageCode;
  std::optional<std::string> markCode;
  std::string measure;  // "kg" for a weighed product, else "dona"; empty reads as "dona"
  std::optional<int64_t> vatPercent;  // none prints 12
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
  std::optional<double> roomServicePercent;
  std::optional<double> serviceChargePercent;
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
  std::optional<double> serviceChargePercent;
  std::optional<double> roomServicePercent;
  double takeawayServiceCharge = 0;
  std::optional<std::string> fiscalQrUrl;
  std::optional<std::string> fiscalSign;
  std::optional<std::string> fiscalReceiptSeq;
  std::optional<std::string> fiscalTerminalId;
  std::optional<std::string> fiscalDateTime;
  std::optional<std::string> fiscalVkSerial;
  ProductFiscalLookup productFiscalLookup;
  std::vector<std::string> footer;
};

/// One refunded line of a refund receipt.
struct RefundedLine {
  std::string name;
  std::optional<std::string> variant;
  int64_t quantity = 0;
  double unitPrice = 0;
  double totalPrice = 0;
};

/// The refund receipt.
struct RefundReceiptRequest {
  std::string cashierName;
  std::optional<std::string> fiscalModuleNumber;
  std::optional<std::string> fiscalQrUrl;
  std::optional<std::string> fiscalReceiptNo;
  std::optional<std::string> fiscalSign;
  double refundedByCard = 0;
  double refundedInCash = 0;
  double totalRefunded = 0;
  std::vector<RefundedLine> lines;
  std::string orderNumber;
  core::DateTime refundedAt;
  std::optional<std::string> shopName;
  ReceiptStrings strings;
  std::optional<std::string> fiscalSerial;
};

/// The printout of a shift just opened.
struct ShiftOpenRequest {
  std::string cashierName;
  std::optional<std::string> fiscalModuleNumber;
  core::DateTime startTime;
  std::string shiftNumber;
  std::optional<std::string> shopName;
  double openingCash = 0;
  ReceiptStrings strings;
  std::optional<std::string> fiscalSerial;
};

/// The shift-close (Z) report. Sales and refunds that the fiscal module
/// counts are in hundredths; the other amounts in major units.
struct ShiftCloseRequest {
  int64_t cancelledCount = 0;
  std::string cashierName;
  core::DateTime closedAt;
  std::optional<std::string> fiscalModuleNumber;
  std::optional<int64_t> fiscalCardSales;
  double actualCash = 0;
  double aggregatorSales = 0;
  double cancelledTotal = 0;
  double debtRepaidCard = 0;
  double debtRepaidCash = 0;
  double debtSold = 0;
  std::optional<std::string> zReportNumber;
  std::optional<std::string> fiscalSerial;
  double variance = 0;
  double discount = 0;
  ReceiptStrings strings;
  std::optional<std::string> shopName;
  std::string shiftNumber;
  int64_t ordersCount = 0;
  int64_t cashSales = 0;
  int64_t cardSales = 0;
  double netRevenue = 0;
  int64_t refundCount = 0;
  int64_t refundsCash = 0;
  int64_t refundsCard = 0;
  std::optional<int64_t> fiscalReceiptsCount;
  std::optional<int64_t> fiscalCashSales;
  double expectedCash = 0;
};

/// The printer test printout: its lines as they are.
struct TestPrintRequest {
  std::vector<std::string> lines;
  ReceiptStrings strings;
};

}  // namespace cashier
