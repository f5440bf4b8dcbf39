/*
 * Builds print jobs and hands each to the dispatcher or, where there is none, to the server link.
 * The request methods pass through newJob and _send, which give back the job's id without waiting
 * for the printout. On the server path enqueue sends, buffers or fails a job by the state of the
 * link, and a change to connected runs flush over the buffer. A failure found here goes out on the
 * local results under the same id. The link's listener captures this, so dispose has to cancel it
 * before the object goes.
 */
#include "cashier/features/print/application/till_print_service.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/time/timer_factory.h"
#include "cashier/core/ws/ws_client.h"
#include "cashier/features/print/domain/receipt_payloads.h"
#include "cashier/features/print/domain/report_payloads.h"
#include "core/enums/wire_enum.h"
#include "core/utils/logger.h"
#include "core/utils/uuid.h"
#include "core/ws/ws_message.h"
#include "printing/dispatch/print_dispatcher.h"
#include "printing/shop_header.h"

namespace cashier {

namespace {

using printing::PrintJob;
using printing::PrintJobType;

const core::Logger& logger() {
  // Found once: every local job logs, and finding takes the registry's lock.
  static const core::Logger& log = core::Logger::get("cashier.print");
  return log;
}

std::string typeName(PrintJobType type) {
  return std::string(core::enumName(type));
}

constexpr const char* kNoServer = "Server ulanmagan — chek jo'natilmadi";
constexpr const char* kBufferFull = "Chop navbati to'lib ketdi — eng eski so'rov tashlandi";

}  // namespace

TillPrintService::TillPrintService(std::shared_ptr<WsClient> ws,
                                   std::shared_ptr<printing::PrintDispatcher> dispatcher,
                                   PrintServiceSources sources,
                                   std::shared_ptr<TimerFactory> timers)
    : m_ws(std::move(ws)),
      m_dispatcher(std::move(dispatcher)),
      m_sources(std::move(sources)),
      m_timers(std::move(timers)) {
  // Without a client there is no link to follow and nothing is ever buffered: enqueue then fails a
  // job at once.
  if (m_ws) {
    m_states = m_ws->stateStream().listen([this](const WsConnectionState& s) { onState(s); });
  }
}

TillPrintService::~TillPrintService() {
  dispose();
}

core::DateTime TillPrintService::now() const {
  return m_timers->clock().now().toLocal();
}

// The id is made before the route is chosen, so the caller gets the same one whichever way the job
// goes.
PrintJob TillPrintService::newJob(PrintJobType type, nlohmann::ordered_json payload,
                                  std::string requestedBy, bool openCashDrawer) const {
  PrintJob job;
  job.id = core::newUuidV4();
  job.type = type;
  job.payload = printing::sharePayload(std::move(payload));
  job.requestedBy = std::move(requestedBy);
  job.openCashDrawer = openCashDrawer;
  return job;
}

QCoro::Task<std::optional<std::string>> TillPrintService::requestReceipt(ReceiptRequest request) {
  const ReceiptPayloadContext context{m_sources.fastFood(), m_sources.branchChargesDelivery(),
                                      now()};
  const bool drawer = request.openCashDrawer;
  // Copied rather than moved out of the request: arguments are evaluated in no fixed order, so a
  // move inside the call could empty the field before the payload is built from it.
  std::string by = request.requestedBy;
  co_return _send(
      newJob(PrintJobType::receipt, receiptPayload(request, context), std::move(by), drawer));
}

QCoro::Task<std::optional<std::string>> TillPrintService::requestPreReceipt(
    PreReceiptRequest request) {
  // Read on each request. None tells the caller that no job was made, so there is no id to expect
  // a result for.
  if (!m_sources.preReceiptsEnabled()) {
    logger().info("pre-chek o'chirilgan (Chek sozlamalari) — jo'natilmadi");
    co_return std::nullopt;
  }
  const ReceiptPayloadContext context{m_sources.fastFood(), m_sources.branchChargesDelivery(),
                                      now()};
  std::string by = request.requestedBy;
  co_return _send(
      newJob(PrintJobType::preReceipt, preReceiptPayload(request, context), std::move(by), false));
}

QCoro::Task<std::optional<std::string>> TillPrintService::requestRefundReceipt(
    RefundReceiptRequest request) {
  // Refund, shift and test printouts share the report type and differ by payload. None of them
  // opens the cash drawer.
  co_return _send(newJob(PrintJobType::report, refundReceiptPayload(request), "refund", false));
}

QCoro::Task<std::optional<std::string>> TillPrintService::requestShiftOpen(
    ShiftOpenRequest request) {
  co_return _send(newJob(PrintJobType::report, shiftOpenPayload(request), "shift", false));
}

QCoro::Task<std::optional<std::string>> TillPrintService::requestShiftClose(
    ShiftCloseRequest request) {
  co_return _send(newJob(PrintJobType::report, shiftClosePayload(request), "shift", false));
}

QCoro::Task<std::optional<std::string>> TillPrintService::requestTest(TestPrintRequest request) {
  co_return _send(newJob(PrintJobType::report, testPrintPayload(request), "settings", false));
}

std::string TillPrintService::_send(PrintJob&& job) {
  if (!m_dispatcher) return enqueue(std::move(job));
  // Id and type are taken out first, since both are needed after the job has been moved into the
  // dispatcher.
  std::string id = job.id;
  const PrintJobType type = job.type;
  // Only this path attaches the shop header; a job that goes through enqueue is sent to the server
  // without it.
  printing::shareShopHeader(job, shopHeader());
  m_dispatcher->dispatch(std::move(job));
  remember(id);
  if (logger().isLoggable(core::LogLevel::info)) {
    m_logLine.assign("local print ").append(core::enumName(type)).append(" ").append(id);
    logger().info(m_logLine);
  }
  return id;
}

PrintJob TillPrintService::withShopIdentity(const PrintJob& job) const {
  // Works on a copy, so the caller's job keeps its own payload.
  PrintJob shared = job;
  printing::shareShopHeader(shared, shopHeader());
  return shared.withHeaderMerged();
}

// Reads all the sources, then returns the last header if none of them changed. A rebuild makes a
// new object instead of altering the old one, so jobs already handed on keep the header they were
// given.
core::SharedJsonObject TillPrintService::shopHeader() const {
  core::ShopReceiptIdentity identity = m_sources.shopIdentity();
  core::SharedJsonObject logo = m_sources.receiptLogo();
  core::SharedJsonObject footerLogo = m_sources.footerLogo();
  std::string version = m_sources.appVersion();
  ShopHeader& last = m_shopHeader;
  // Logos are compared by pointer: a changed logo always comes as a new one.
  if (last.header && last.identity == identity && last.logo == logo &&
      last.footerLogo == footerLogo && last.version == version) {
    return last.header;
  }
  nlohmann::ordered_json header = identity.toPayload();
  // A keyed write turns a JSON null into an object but throws on other types, and with no logo and
  // no version nothing would be written at all. Starting from an object covers both.
  if (!header.is_object()) header = nlohmann::ordered_json::object();
  if (logo) header["logoBits"] = *logo;
  if (footerLogo) header["footerLogoBits"] = *footerLogo;
  if (!version.empty()) header["appVersion"] = version;
  last = {std::move(identity), std::move(logo), std::move(footerLogo), std::move(version),
          printing::sharePayload(std::move(header))};
  return last.header;
}

void TillPrintService::remember(const std::string& id) {
  // Overwriting the oldest slot keeps its text's storage for the next id.
  m_recent[m_recentNext] = id;
  // With 8 slots the eighth id moves the index from 7 back to 0, so the ninth replaces the first
  // while the count stays at 8.
  m_recentNext = (m_recentNext + 1) % kRecentJobs;
  m_recentCount = std::min(m_recentCount + 1, kRecentJobs);
}

bool TillPrintService::isLocalJob(const std::string& jobId) const {
  // Only filled slots are searched, so an empty id does not match a slot never written. An id
  // pushed out by eight later ones is no longer known.
  const auto end = m_recent.begin() + static_cast<std::ptrdiff_t>(m_recentCount);
  return std::find(m_recent.begin(), end, jobId) != end;
}

bool TillPrintService::connected() const {
  return m_ws && m_ws->state().status == WsConnectionStatus::connected;
}

std::string TillPrintService::enqueue(PrintJob job) {
  std::string id = job.id;
  // Remembered before anything can fail: a failure may be reported before this call returns, and
  // isLocalJob must already know the id by then.
  remember(id);
  if (!m_ws) {
    reportLocalFailure(job, kNoServer);
  } else if (connected()) {
    sendToServer(job);
    logger().info("print.requested " + typeName(job.type) + " " + id);
  } else {
    buffer(std::move(job), now());
  }
  return id;
}

void TillPrintService::sendToServer(const PrintJob& job) {
  m_ws->send(
      core::WsMessage::event(core::WsEventType::printRequested, core::makeWsPayload(job.toJson())));
}

void TillPrintService::buffer(PrintJob job, core::DateTime at) {
  // Room is made before the push, so the 31st job pushes out the first, which fails, and the
  // newest is kept.
  if (m_pending.size() >= kBufferLimit) {
    const PrintJob dropped = std::move(m_pending.front().job);
    m_pending.pop_front();
    reportLocalFailure(dropped, kBufferFull);
  }
  // The text is built before the job is moved into the queue.
  const std::string line = typeName(job.type) + " " + job.id;
  m_pending.push_back({std::move(job), at});
  logger().warning("WS uzilgan — print.requested buferga qo'yildi " + line + " (navbatda " +
                   std::to_string(m_pending.size()) + ")");
}

void TillPrintService::onState(const WsConnectionState& state) {
  if (state.status == WsConnectionStatus::connected) flush();
}

void TillPrintService::flush() {
  if (m_pending.empty()) return;
  const core::DateTime at = now();
  std::deque<PendingPrint> batch;
  // The whole buffer is taken at once, so a job buffered while this loop runs lands in m_pending
  // and does not disturb the batch.
  batch.swap(m_pending);
  while (!batch.empty()) {
    PendingPrint entry = std::move(batch.front());
    batch.pop_front();
    const auto age = at.difference(entry.bufferedAt);
    // Age is checked only here, so a job does not expire by itself while the link is down. At
    // exactly 60 s it is still sent; at 60.5 s it fails, and the message says 60s because the cast
    // truncates.
    if (age > kBufferExpiry) {
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(age).count();
      reportLocalFailure(entry.job, "So'rov eskirdi (" + std::to_string(seconds) +
                                        "s ulanish yo'q edi) — chek chop etilmadi");
      continue;
    }
    if (!connected()) {
      // The link fell during the flush: the rest waits for the next one, in
      // order and with the time each was first buffered.
      batch.push_front(std::move(entry));
      // Moved from the back of the batch to the front of the queue, which keeps the order: batch
      // b, c and queue d become c, d and then b, c, d.
      while (!batch.empty()) {
        m_pending.push_front(std::move(batch.back()));
        batch.pop_back();
      }
      // Jobs buffered during the flush can push the total over the limit: 29 put back before 3 new
      // ones make 32, so the two oldest fail.
      while (m_pending.size() > kBufferLimit) {
        const PrintJob dropped = std::move(m_pending.front().job);
        m_pending.pop_front();
        reportLocalFailure(dropped, kBufferFull);
      }
      return;
    }
    sendToServer(entry.job);
    logger().info("print.requested (bufer) " + typeName(entry.job.type) + " " + entry.job.id);
  }
}

void TillPrintService::reportLocalFailure(const PrintJob& job, const std::string& reason) {
  logger().warning("print.requested yetmadi " + typeName(job.type) + " " + job.id + ": " + reason);
  // Once the stream is closed only the warning above is left of the failure.
  if (m_localResults.isClosed()) return;
  nlohmann::ordered_json result;
  result["jobId"] = job.id;
  result["status"] = "failed";
  result["error"] = reason;
  result["attempts"] = 0;
  result["finishedAt"] = now().toIso8601();
  m_localResults.add(printing::sharePayload(std::move(result)));
}

void TillPrintService::dispose() {
  if (m_disposed) return;
  // Set before any failure is reported, so a listener that calls dispose again returns at once.
  m_disposed = true;
  m_states.cancel();
  // A rebuilt service starts empty: the jobs still waiting here would
  // otherwise leave their callers without a result.
  std::deque<PendingPrint> waiting;
  waiting.swap(m_pending);
  for (const auto& entry : waiting) reportLocalFailure(entry.job, kNoServer);
  // Closed last, because reportLocalFailure gives no result once the stream is closed.
  m_localResults.close();
}

}  // namespace cashier
