/*
 * Drives a spooler through one whole RAW print, and turns its list of printers into plain names.
 * The two differ in how they fail: a print throws the first failed step once the handle is closed,
 * while a listing that fails gives an empty list. Both block the calling thread.
 */
#include "printing/transports/raw_spooler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/utils/text.h"

namespace printing {
namespace {

std::string withCode(const std::string& what, uint32_t code) {
  return what + " failed (err " + std::to_string(code) + ")";
}

}  // namespace

void printRawWindows(RawSpooler& spooler, const std::string& name, const Bytes& bytes) {
  RawSpooler::Handle handle = 0;
  if (!spooler.openPrinter(name, handle)) {
    throw std::runtime_error(withCode("OpenPrinter(\"" + name + "\")", spooler.lastError()));
  }
  // Kept rather than thrown on the spot, so that the document and the handle opened so far are
  // still closed on the way out.
  std::optional<std::string> failure;
  const RawSpooler::DocInfo document{"Ravelt Receipt", std::nullopt, "RAW"};
  if (!spooler.startDocPrinter(handle, 1, document)) {
    // The code is read before any clean-up call, since a later failed call would replace it.
    failure = withCode("StartDocPrinter", spooler.lastError());
  } else {
    if (!spooler.startPagePrinter(handle)) {
      failure = withCode("StartPagePrinter", spooler.lastError());
    } else {
      // A job beyond the 32-bit count cannot go in one write; what the
      // spooler took of it then reads as a partial write.
      const auto length = static_cast<uint32_t>(
          std::min<size_t>(bytes.size(), std::numeric_limits<uint32_t>::max()));
      uint32_t written = 0;
      if (!spooler.writePrinter(handle, reinterpret_cast<const uint8_t*>(bytes.data()), length,
                                written)) {
        failure = withCode("WritePrinter", spooler.lastError());
      } else if (written != bytes.size()) {
        // Compared with the full job size, not with `length`: a job of 500 bytes of which 200 were
        // taken reports 200/500.
        failure = "WritePrinter qisman yozdi: " + std::to_string(written) + "/" +
                  std::to_string(bytes.size()) + " bayt";
      } else {
        spooler.endPagePrinter(handle);
      }
    }
    // The results of the closing calls are not checked, so they neither fail a print nor hide an
    // earlier failure.
    spooler.endDocPrinter(handle);
  }
  spooler.closePrinter(handle);
  if (failure) throw std::runtime_error(*failure);
}

std::vector<std::string> systemPrinterNames(RawSpooler& spooler) {
  std::vector<std::string> names;
  try {
    for (const std::optional<std::string>& entry : spooler.printerNames()) {
      if (!entry) continue;
      const std::string_view name = core::trimText(*entry);
      if (!name.empty()) names.emplace_back(name);
    }
  } catch (...) {
    // Names gathered before the failure are dropped too: the caller gets the whole list or none.
    return {};
  }
  return names;
}

}  // namespace printing
