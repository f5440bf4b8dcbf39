#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/esc_pos.h"

namespace printing {

/// The system's print spooler, reduced to the calls a RAW print and the list
/// of printers make. Each call answers whether it succeeded and throws
/// nothing; after a failed one, `lastError` gives its code, as the calling
/// thread's last error.
/// Calls of one print run on one thread; prints may run on several threads
/// at once, each with its own handle.
///
/// The till's implementation is CUPS (`CupsRawSpooler`); the Windows one
/// (`WinRawSpooler`) is built only there.
class RawSpooler {
 public:
  using Handle = uint64_t;

  /// What a document is started with (a level-1 document).
  struct DocInfo {
    std::string docName;
    /// None: to the printer, not to a file.
    std::optional<std::string> outputFile;
    std::string dataType;
  };

  virtual ~RawSpooler() = default;

  virtual bool openPrinter(const std::string& name, Handle& handle) = 0;
  virtual bool startDocPrinter(Handle handle, int level, const DocInfo& info) = 0;
  virtual bool startPagePrinter(Handle handle) = 0;
  /// Hands the spooler `length` bytes at once; `written` says how many it took.
  virtual bool writePrinter(Handle handle, const uint8_t* data, uint32_t length,
                            uint32_t& written) = 0;
  virtual bool endPagePrinter(Handle handle) = 0;
  virtual bool endDocPrinter(Handle handle) = 0;
  virtual bool closePrinter(Handle handle) = 0;
  /// The code of the calling thread's last failed call.
  [[nodiscard]] virtual uint32_t lastError() = 0;

  /// The printers the spooler knows, in its order; an entry without a name
  /// is none. Throws when they cannot be listed.
  [[nodiscard]] virtual std::vector<std::optional<std::string>> printerNames() = 0;
};

/// The spooler of this platform.
[[nodiscard]] std::shared_ptr<RawSpooler> defaultRawSpooler();

/// Prints `bytes` as one RAW document "Ravelt Receipt" of one page on the
/// printer `name`, blocking until the spooler took them: open, start the
/// document, start the page, one write of the whole job, end the page (only
/// after a full write), end the document (always once started), close
/// (always once opened). Throws std::runtime_error with the failed step and
/// its code, or "WritePrinter qisman yozdi: " when the spooler took only a
/// part of the bytes.
void printRawWindows(RawSpooler& spooler, const std::string& name, const Bytes& bytes);

/// The names of the spooler's printers, trimmed, in its order, duplicates
/// kept; entries without a name or with a blank one are left out. Empty when
/// they cannot be listed: never throws. Runs on the calling thread.
[[nodiscard]] std::vector<std::string> systemPrinterNames(RawSpooler& spooler);

}  // namespace printing
