#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QThreadPool>

#include "printing/transports/print_transport.h"

namespace printing {

/// Bytes as one RAW document through the system's print spooler, to the
/// queue named in the config (trimmed). A blank name fails with "Queue nomi
/// bo'sh", not transient, without a spooler call; any failure of the print
/// with "\"" name "\" printerga RAW chop xato: " and its text, transient.
class SystemPrintTransport final : public PrintTransport {
 public:
  SystemPrintTransport(std::string queue, std::shared_ptr<RawSpooler> spooler);

  QCoro::Task<> send(Bytes bytes) override;

  [[nodiscard]] const std::string& queue() const { return m_queue; }

 private:
  std::string m_queue;
  std::shared_ptr<RawSpooler> m_spooler;
};

/// `printRawWindows` on a one-shot worker of `pool`, which gets copies of the
/// name and the bytes, so that the event loop goes on meanwhile; throws
/// std::runtime_error with the text of its failure. Without a pool to run
/// on, or when the worker cannot be started, prints on the calling thread
/// and passes its failure on unchanged.
QCoro::Task<> printRawWindowsAsync(std::shared_ptr<RawSpooler> spooler, std::string name,
                                   Bytes bytes, QThreadPool* pool = QThreadPool::globalInstance());

/// The spooler's printers, as `systemPrinterNames` gives them, on the
/// calling thread; never fails.
QCoro::Task<std::vector<std::string>> listSystemPrinters(
    std::shared_ptr<RawSpooler> spooler = nullptr);

}  // namespace printing
