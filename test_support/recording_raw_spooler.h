#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "printing/transports/raw_spooler.h"

namespace test_support {

/// A spooler that records its calls, in order, as texts ("OpenPrinter(X)",
/// "StartDocPrinter(1, Ravelt Receipt, no file, RAW)", "WritePrinter(5)"),
/// with scripted failures and error codes, a write that takes only a part of
/// the bytes, a write held until the test lets it go, and a scripted list of
/// printers. Safe to call from a worker thread while the test looks on.
///
///     RecordingRawSpooler spooler;
///     spooler.fail("StartDocPrinter", 5);
///     EXPECT_THROW(printing::printRawWindows(spooler, "X", bytes), std::runtime_error);
///     EXPECT_EQ(spooler.calls(), (std::vector<std::string>{"OpenPrinter(X)", ...}));
class RecordingRawSpooler final : public printing::RawSpooler {
 public:
  /// The call named (as in the trace, without its arguments) answers false
  /// with `code` from now on.
  void fail(const std::string& call, uint32_t code);
  /// Every write takes at most `count` bytes and says so.
  void writeAtMost(uint32_t count);
  /// Writes wait until `releaseWrites`.
  void holdWrites();
  void releaseWrites();
  /// The list of printers; none stands for an entry without a name.
  void setPrinters(std::vector<std::optional<std::string>> names);
  /// Listing the printers throws from now on.
  void failListing();

  [[nodiscard]] std::vector<std::string> calls() const;
  /// The bytes of every write so far, one after the other.
  [[nodiscard]] printing::Bytes written() const;
  /// Whether a write has begun (and, when held, waits).
  [[nodiscard]] bool writeBegun() const;
  [[nodiscard]] std::optional<std::thread::id> writeThread() const;
  [[nodiscard]] int listings() const;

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
  // Records the call; false, with its code kept, when it is scripted to fail.
  bool record(const std::string& call, const std::string& arguments = {});

  mutable std::mutex m_mutex;
  std::condition_variable m_released;
  std::vector<std::string> m_calls;
  std::map<std::string, uint32_t> m_failures;
  uint32_t m_lastError = 0;
  std::optional<uint32_t> m_writeLimit;
  bool m_holding = false;
  bool m_writeBegun = false;
  std::optional<std::thread::id> m_writeThread;
  printing::Bytes m_written;
  std::vector<std::optional<std::string>> m_printers;
  bool m_listingFails = false;
  int m_listings = 0;
};

}  // namespace test_support
