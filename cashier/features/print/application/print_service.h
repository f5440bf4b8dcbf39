#pragma once

#include <string>

namespace cashier {

/// The till's print dispatch.
// Stands in for the print subsystem's service: it has issued no job yet.
class PrintService {
 public:
  virtual ~PrintService() = default;

  /// Whether this till issued the print job `jobId`.
  [[nodiscard]] virtual bool isLocalJob(const std::string& jobId) const {
    (void)jobId;
    return false;
  }
};

}  // namespace cashier
