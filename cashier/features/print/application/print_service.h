#pragma once

#include <optional>
#include <string>

#include <qcorotask.h>

#include "cashier/features/print/domain/print_requests.h"

namespace cashier {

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
