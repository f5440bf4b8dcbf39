#include "printing/transports/cups_raw_spooler.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <cups/cups.h>

namespace printing {
namespace {

// The calling thread's last code, as the platform spooler keeps it.
thread_local uint32_t t_lastError = 0;

// Bounds a server that stops answering; the connect and each read or write
// of the print wait at most this long.
constexpr int kTimeoutMs = 30000;

bool fail(ipp_status_t code) {
  t_lastError = static_cast<uint32_t>(code);
  return false;
}

// What CUPS said of the call that just failed; some failures of the
// connection leave no status of their own.
bool failWithLastError(ipp_status_t otherwise = IPP_STATUS_ERROR_INTERNAL) {
  const ipp_status_t status = cupsLastError();
  return fail(status > IPP_STATUS_OK_CONFLICTING ? status : otherwise);
}

// No queue is named so: an empty name would give the default printer, and a
// control character has no place in a name.
bool isQueueName(const std::string& name) {
  return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

}  // namespace

struct CupsRawSpooler::Session {
  std::string name;
  http_t* http = nullptr;
  cups_dest_t* dest = nullptr;
  int job = 0;
  bool complete = false;
};

CupsRawSpooler::CupsRawSpooler(std::string server) : m_server(std::move(server)) {}

CupsRawSpooler::~CupsRawSpooler() {
  for (auto& [handle, session] : m_sessions) {
    if (session->http != nullptr) httpClose(session->http);
    if (session->dest != nullptr) cupsFreeDests(1, session->dest);
  }
}

namespace {

http_t* connectTo(const std::string& server) {
  const std::string host = server.empty() ? std::string(cupsServer()) : server;
  http_t* http = httpConnect2(host.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kTimeoutMs, nullptr);
  if (http != nullptr) httpSetTimeout(http, kTimeoutMs / 1000.0, nullptr, nullptr);
  return http;
}

}  // namespace

CupsRawSpooler::Session* CupsRawSpooler::session(Handle handle) {
  std::lock_guard lock(m_mutex);
  const auto it = m_sessions.find(handle);
  return it == m_sessions.end() ? nullptr : it->second.get();
}

bool CupsRawSpooler::openPrinter(const std::string& name, Handle& handle) {
  if (!isQueueName(name)) return fail(IPP_STATUS_ERROR_NOT_FOUND);
  auto opened = std::make_unique<Session>();
  opened->name = name;
  opened->http = connectTo(m_server);
  if (opened->http == nullptr) return fail(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
  opened->dest = cupsGetNamedDest(opened->http, name.c_str(), nullptr);
  if (opened->dest == nullptr) {
    failWithLastError(IPP_STATUS_ERROR_NOT_FOUND);
    httpClose(opened->http);
    return false;
  }
  // "queue/instance" names an instance of the queue; the job goes to the queue.
  opened->name = opened->dest->name;
  std::lock_guard lock(m_mutex);
  handle = m_nextHandle++;
  m_sessions.emplace(handle, std::move(opened));
  return true;
}

bool CupsRawSpooler::startDocPrinter(Handle handle, int level, const DocInfo& info) {
  Session* s = session(handle);
  if (s == nullptr) return fail(IPP_STATUS_ERROR_INTERNAL);
  if (level != 1 || info.dataType != "RAW" || info.outputFile) {
    return fail(IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED);
  }
  const int job = cupsCreateJob(s->http, s->name.c_str(), info.docName.c_str(), 0, nullptr);
  if (job == 0) return failWithLastError();
  if (cupsStartDocument(s->http, s->name.c_str(), job, info.docName.c_str(), CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE) {
    failWithLastError();
    const uint32_t code = t_lastError;
    // A job without its document would wait in the queue.
    cupsCancelJob2(s->http, s->name.c_str(), job, 0);
    t_lastError = code;
    return false;
  }
  s->job = job;
  return true;
}

bool CupsRawSpooler::startPagePrinter(Handle handle) {
  return session(handle) != nullptr || fail(IPP_STATUS_ERROR_INTERNAL);
}

bool CupsRawSpooler::writePrinter(Handle handle, const uint8_t* data, uint32_t length,
                                  uint32_t& written) {
  written = 0;
  Session* s = session(handle);
  if (s == nullptr || s->job == 0) return fail(IPP_STATUS_ERROR_INTERNAL);
  if (cupsWriteRequestData(s->http, reinterpret_cast<const char*>(data), length) !=
      HTTP_STATUS_CONTINUE) {
    return failWithLastError();
  }
  written = length;
  s->complete = true;
  return true;
}

bool CupsRawSpooler::endPagePrinter(Handle handle) {
  return session(handle) != nullptr || fail(IPP_STATUS_ERROR_INTERNAL);
}

bool CupsRawSpooler::endDocPrinter(Handle handle) {
  Session* s = session(handle);
  if (s == nullptr || s->job == 0) return fail(IPP_STATUS_ERROR_INTERNAL);
  const int job = std::exchange(s->job, 0);
  if (s->complete) {
    return cupsFinishDocument(s->http, s->name.c_str()) <= IPP_STATUS_OK_CONFLICTING ||
           failWithLastError();
  }
  // A document cut short is cancelled rather than printed torn; its request
  // is broken off, so the cancel goes over a connection of its own.
  httpClose(s->http);
  s->http = connectTo(m_server);
  if (s->http == nullptr) return fail(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
  return cupsCancelJob2(s->http, s->name.c_str(), job, 0) <= IPP_STATUS_OK_CONFLICTING ||
         failWithLastError();
}

bool CupsRawSpooler::closePrinter(Handle handle) {
  std::unique_ptr<Session> closing;
  {
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(handle);
    if (it == m_sessions.end()) return fail(IPP_STATUS_ERROR_INTERNAL);
    closing = std::move(it->second);
    m_sessions.erase(it);
  }
  if (closing->http != nullptr) httpClose(closing->http);
  cupsFreeDests(1, closing->dest);
  return true;
}

uint32_t CupsRawSpooler::lastError() {
  return t_lastError;
}

std::vector<std::optional<std::string>> CupsRawSpooler::printerNames() {
  http_t* http = connectTo(m_server);
  if (http == nullptr) throw std::runtime_error("no CUPS server to list the printers of");
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(http, &dests);
  const ipp_status_t status = cupsLastError();
  std::vector<std::optional<std::string>> names;
  names.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    names.push_back(dests[i].name != nullptr ? std::optional<std::string>(dests[i].name)
                                             : std::nullopt);
  }
  cupsFreeDests(count, dests);
  httpClose(http);
  if (count <= 0 && status > IPP_STATUS_OK_CONFLICTING) {
    throw std::runtime_error("CUPS could not list the printers (" + std::to_string(status) + ")");
  }
  return names;
}

std::shared_ptr<RawSpooler> defaultRawSpooler() {
  return std::make_shared<CupsRawSpooler>();
}

}  // namespace printing
