#pragma once

#include <optional>
#include <string>

#include <qcorotask.h>

#include "cashier/core/providers/stream.h"
#include "cashier/features/print/domain/print_requests.h"
#include "core/records/record.h"
#include "printing/print_job.h"

namespace cashier {

/// The till's one entry for printing: each request builds a job, hands it on
/// and answers its id at once (none when it sent nothing); the outcome comes
/// later as a result map ("jobId", "status", "error", ...).
class PrintService {
 public:
  virtual ~PrintService() = default;

  /// None when pre-checks are switched off in the receipt settings.
  virtual QCoro::Task<std::optional<std::string>> requestPreReceipt(PreReceiptRequest request) = 0;
  virtual QCoro::Task<std::optional<std::string>> requestReceipt(ReceiptRequest request) = 0;
  virtual QCoro::Task<std::optional<std::string>> requestRefundReceipt(
      RefundReceiptRequest request) = 0;
  virtual QCoro::Task<std::optional<std::string>> requestShiftOpen(ShiftOpenRequest request) = 0;
  virtual QCoro::Task<std::optional<std::string>> requestShiftClose(ShiftCloseRequest request) = 0;
  virtual QCoro::Task<std::optional<std::string>> requestTest(TestPrintRequest request) = 0;

  /// A job built elsewhere, by the same path as the requests.
  virtual std::string sendDirect(printing::PrintJob job) = 0;
  /// A job through the server alone.
  virtual std::string enqueue(printing::PrintJob job) = 0;

  /// Whether this till issued the print job `jobId`.
  [[nodiscard]] virtual bool isLocalJob(const std::string& jobId) const = 0;

  /// The failures of jobs that never reached a printer or the server.
  [[nodiscard]] virtual Stream<core::SharedJsonObject> localResults() const = 0;
};

}  // namespace cashier
