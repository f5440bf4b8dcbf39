/*
 * Plays a print spooler in memory: the steps of a print job are logged as text, succeed or fail as
 * the test has set, and the bytes taken are collected. The steps go through `record`, which
 * decides the outcome and sets the code that `lastError` returns. One mutex guards the shared
 * state, so a test can script and query it while another thread prints.
 */
#include "test_support/recording_raw_spooler.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace test_support {

// `call` is the bare name that `record` gets, such as "WritePrinter", without arguments. The
// failure stays set for later calls too.
void RecordingRawSpooler::fail(const std::string& call, uint32_t code) {
  std::lock_guard lock(m_mutex);
  m_failures[call] = code;
}

// The limit holds for each write: with 4, a write of 10 bytes succeeds but reports 4 written.
void RecordingRawSpooler::writeAtMost(uint32_t count) {
  std::lock_guard lock(m_mutex);
  m_writeLimit = count;
}

void RecordingRawSpooler::holdWrites() {
  std::lock_guard lock(m_mutex);
  m_holding = true;
}

void RecordingRawSpooler::releaseWrites() {
  {
    std::lock_guard lock(m_mutex);
    m_holding = false;
  }
  m_released.notify_all();
}

void RecordingRawSpooler::setPrinters(std::vector<std::optional<std::string>> names) {
  std::lock_guard lock(m_mutex);
  m_printers = std::move(names);
}

void RecordingRawSpooler::failListing() {
  std::lock_guard lock(m_mutex);
  m_listingFails = true;
}

std::vector<std::string> RecordingRawSpooler::calls() const {
  std::lock_guard lock(m_mutex);
  return m_calls;
}

printing::Bytes RecordingRawSpooler::written() const {
  std::lock_guard lock(m_mutex);
  return m_written;
}

bool RecordingRawSpooler::writeBegun() const {
  std::lock_guard lock(m_mutex);
  return m_writeBegun;
}

std::optional<std::thread::id> RecordingRawSpooler::writeThread() const {
  std::lock_guard lock(m_mutex);
  return m_writeThread;
}

int RecordingRawSpooler::listings() const {
  std::lock_guard lock(m_mutex);
  return m_listings;
}

bool RecordingRawSpooler::record(const std::string& call, const std::string& arguments) {
  std::lock_guard lock(m_mutex);
  // Logged before the outcome is looked up, so failed calls appear as well.
  m_calls.push_back(arguments.empty() ? call : call + "(" + arguments + ")");
  const auto failure = m_failures.find(call);
  if (failure == m_failures.end()) return true;
  // A later success leaves this code in place.
  m_lastError = failure->second;
  return false;
}

bool RecordingRawSpooler::openPrinter(const std::string& name, Handle& handle) {
  if (!record("OpenPrinter", name)) return false;
  // The other calls ignore the handle they are given.
  handle = 7;
  return true;
}

bool RecordingRawSpooler::startDocPrinter(Handle, int level, const DocInfo& info) {
  return record("StartDocPrinter", std::to_string(level) + ", " + info.docName + ", " +
                                       (info.outputFile ? *info.outputFile : "no file") + ", " +
                                       info.dataType);
}

bool RecordingRawSpooler::startPagePrinter(Handle) {
  return record("StartPagePrinter");
}

bool RecordingRawSpooler::writePrinter(Handle, const uint8_t* data, uint32_t length,
                                       uint32_t& written) {
  written = 0;
  {
    std::unique_lock lock(m_mutex);
    // Set before the wait, so a test can see that a held write has begun; the log gets its line
    // only after the release.
    m_writeBegun = true;
    m_writeThread = std::this_thread::get_id();
    // Waiting gives up the mutex, which `releaseWrites` needs to end the hold.
    m_released.wait(lock, [this] { return !m_holding; });
  }
  // `record` locks the same mutex, so the block above has to end first. On failure `written` stays
  // 0 and no bytes are kept.
  if (!record("WritePrinter", std::to_string(length))) return false;
  std::lock_guard lock(m_mutex);
  written = m_writeLimit ? std::min(*m_writeLimit, length) : length;
  m_written.append(reinterpret_cast<const char*>(data), written);
  return true;
}

bool RecordingRawSpooler::endPagePrinter(Handle) {
  return record("EndPagePrinter");
}

bool RecordingRawSpooler::endDocPrinter(Handle) {
  return record("EndDocPrinter");
}

bool RecordingRawSpooler::closePrinter(Handle) {
  return record("ClosePrinter");
}

uint32_t RecordingRawSpooler::lastError() {
  std::lock_guard lock(m_mutex);
  return m_lastError;
}

std::vector<std::optional<std::string>> RecordingRawSpooler::printerNames() {
  std::lock_guard lock(m_mutex);
  // Counted before the throw, so failed listings count too.
  ++m_listings;
  if (m_listingFails) throw std::runtime_error("the spooler could not list its printers");
  return m_printers;
}

}  // namespace test_support
