#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "printing/transports/raw_spooler.h"

namespace printing {

/// The spooler over CUPS. Opening a printer connects to the server on its
/// own connection and looks the queue up (`cupsGetNamedDest`); the document
/// is a job titled "Ravelt Receipt" (`cupsCreateJob`) whose one document is
/// raw data (`cupsStartDocument`, `cupsWriteRequestData`,
/// `cupsFinishDocument`); a page has no call of its own. Closing ends the
/// connection, so nothing is held between prints. The codes are CUPS's IPP
/// status codes (`cupsLastError`).
class CupsRawSpooler final : public RawSpooler {
 public:
  /// `server`: a host name or the path of a local socket; empty for the
  /// server that the calling thread's CUPS settings name.
  explicit CupsRawSpooler(std::string server = {});
  ~CupsRawSpooler() override;
  CupsRawSpooler(const CupsRawSpooler&) = delete;
  CupsRawSpooler& operator=(const CupsRawSpooler&) = delete;

  bool openPrinter(const std::string& name, Handle& handle) override;
  bool startDocPrinter(Handle handle, int level, const DocInfo& info) override;
  bool startPagePrinter(Handle handle) override;
  bool writePrinter(Handle handle, const uint8_t* data, uint32_t length,
                    uint32_t& written) override;
  bool endPagePrinter(Handle handle) override;
  bool endDocPrinter(Handle handle) override;
  bool closePrinter(Handle handle) override;
  [[nodiscard]] uint32_t lastError() override;
  [[nodiscard]] std::vector<std::optional<std::string>> printerNames() override;

 private:
  struct Session;
  Session* session(Handle handle);

  std::string m_server;
  std::mutex m_mutex;
  std::map<Handle, std::unique_ptr<Session>> m_sessions;
  Handle m_nextHandle = 1;
};

}  // namespace printing
