#pragma once

#include "printing/transports/raw_spooler.h"

namespace printing {

/// The spooler over the wide-character calls of the Windows print spooler;
/// built only on Windows. The codes are `GetLastError`'s.
class WinRawSpooler final : public RawSpooler {
 public:
  bool openPrinter(const std::string& name, Handle& handle) override;
  bool startDocPrinter(Handle handle, int level, const DocInfo& info) override;
  bool startPagePrinter(Handle handle) override;
  bool writePrinter(Handle handle, const uint8_t* data, uint32_t length,
                    uint32_t& written) override;
  bool endPagePrinter(Handle handle) override;
  bool endDocPrinter(Handle handle) override;
  bool closePrinter(Handle handle) override;
  [[nodiscard]] uint32_t lastError() override;
  /// Local printers and printer connections, level-4 records.
  [[nodiscard]] std::vector<std::optional<std::string>> printerNames() override;
};

}  // namespace printing
