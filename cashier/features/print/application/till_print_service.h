#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cashier/core/providers/stream_controller.h"
#include "cashier/features/print/application/print_service.h"
#include "core/models/shop_receipt_identity.h"
#include "core/utils/date_time.h"

namespace printing {
class PrintDispatcher;
}

namespace cashier {

class TimerFactory;
class WsClient;
struct WsConnectionState;

/// What the service reads each time it builds or sends a job; never cached,
/// so a changed setting counts from the next job on.
struct PrintServiceSources {
  std::function<bool()> fastFood;
  std::function<bool()> branchChargesDelivery;
  std::function<core::ShopReceiptIdentity()> shopIdentity;
  std::function<core::SharedJsonObject()> receiptLogo;  // {"width", "height", "bits"}, or none
  std::function<core::SharedJsonObject()> footerLogo;
  std::function<std::string()> appVersion;
  std::function<bool()> preReceiptsEnabled;
};

/// Prints on the till's own printer through its dispatcher, with the shop's
/// header merged, or, without one, sends "print.requested" to the server.
/// While the link is down up to 30 server jobs wait and go when it is
/// connected again, unless they waited more than 60 s. Jobs that reach
/// neither end fail on `localResults`.
///
/// Everything runs on the UI loop and nothing waits for delivery.
class TillPrintService final : public PrintService {
 public:
  static constexpr std::size_t kRecentJobs = 8;
  static constexpr std::size_t kBufferLimit = 30;
  static constexpr std::chrono::microseconds kBufferExpiry{60'000'000};

  TillPrintService(std::shared_ptr<WsClient> ws,
                   std::shared_ptr<printing::PrintDispatcher> dispatcher,
                   PrintServiceSources sources, std::shared_ptr<TimerFactory> timers);
  ~TillPrintService() override;
  TillPrintService(const TillPrintService&) = delete;
  TillPrintService& operator=(const TillPrintService&) = delete;

  QCoro::Task<std::optional<std::string>> requestPreReceipt(PreReceiptRequest request) override;
  QCoro::Task<std::optional<std::string>> requestReceipt(ReceiptRequest request) override;
  QCoro::Task<std::optional<std::string>> requestRefundReceipt(
      RefundReceiptRequest request) override;
  QCoro::Task<std::optional<std::string>> requestShiftOpen(ShiftOpenRequest request) override;
  QCoro::Task<std::optional<std::string>> requestShiftClose(ShiftCloseRequest request) override;
  QCoro::Task<std::optional<std::string>> requestTest(TestPrintRequest request) override;

  std::string sendDirect(printing::PrintJob job) override { return _send(std::move(job)); }
  std::string enqueue(printing::PrintJob job) override;

  [[nodiscard]] bool isLocalJob(const std::string& jobId) const override;
  [[nodiscard]] Stream<core::SharedJsonObject> localResults() const override {
    return m_localResults.stream();
  }

  /// The job with the shop's header merged ahead of its own payload keys.
  [[nodiscard]] printing::PrintJob withShopIdentity(const printing::PrintJob& job) const;

  /// Stops following the link; each job still waiting fails, then the local
  /// results end. A second call does nothing.
  void dispose();

 private:
  struct PendingPrint {
    printing::PrintJob job;
    core::DateTime bufferedAt;
  };
  // The shop header as last built, with the values it was built from.
  struct ShopHeader {
    core::ShopReceiptIdentity identity;
    core::SharedJsonObject logo;
    core::SharedJsonObject footerLogo;
    std::string version;
    core::SharedJsonObject header;  // none before the first build
  };

  std::string _send(printing::PrintJob&& job);
  void remember(const std::string& id);
  void buffer(printing::PrintJob job, core::DateTime at);
  void onState(const WsConnectionState& state);
  void flush();
  [[nodiscard]] bool connected() const;
  void sendToServer(const printing::PrintJob& job);
  void reportLocalFailure(const printing::PrintJob& job, const std::string& reason);
  [[nodiscard]] core::DateTime now() const;
  // Read from the sources each time, built again only when they changed.
  [[nodiscard]] core::SharedJsonObject shopHeader() const;
  [[nodiscard]] printing::PrintJob newJob(printing::PrintJobType type,
                                          nlohmann::ordered_json payload, std::string requestedBy,
                                          bool openCashDrawer) const;

  std::shared_ptr<WsClient> m_ws;
  std::shared_ptr<printing::PrintDispatcher> m_dispatcher;
  PrintServiceSources m_sources;
  std::shared_ptr<TimerFactory> m_timers;
  std::array<std::string, kRecentJobs> m_recent;  // a ring of the first m_recentCount slots
  std::size_t m_recentNext = 0;
  std::size_t m_recentCount = 0;
  std::deque<PendingPrint> m_pending;  // oldest first
  mutable ShopHeader m_shopHeader;
  std::string m_logLine;  // reused: a line built afresh per job cost more than the dispatch
  StreamController<core::SharedJsonObject> m_localResults;
  StreamSubscription m_states;
  bool m_disposed = false;
};

}  // namespace cashier
