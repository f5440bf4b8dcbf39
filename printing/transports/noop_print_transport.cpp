/*
 * Finishes each send at once, after moving the job into a list.
 */
#include "printing/transports/noop_print_transport.h"

#include <utility>

namespace printing {

QCoro::Task<> NoopPrintTransport::send(Bytes bytes) {
  m_sent.push_back(std::move(bytes));
  co_return;
}

}  // namespace printing
