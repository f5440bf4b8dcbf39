#pragma once

#include <vector>

#include "printing/transports/print_transport.h"

namespace printing {

/// Prints nothing: keeps a copy of each job's bytes, in the order sent.
class NoopPrintTransport final : public PrintTransport {
 public:
  QCoro::Task<> send(Bytes bytes) override;

  [[nodiscard]] const std::vector<Bytes>& sent() const { return m_sent; }

 private:
  std::vector<Bytes> m_sent;
};

}  // namespace printing
