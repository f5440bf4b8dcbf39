#pragma once

// What the dispatcher's suites share: jobs and printers written briefly, a
// dispatcher on virtual time that records its results, the transports it
// made, and ways to let its pauses run out.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/dispatch/print_dispatcher.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/recording_raw_spooler.h"
#include "test_support/scripted_print_transport.h"

namespace printing_test {

using namespace std::chrono_literals;

/// A job of `type` whose payload is the JSON text `payload`.
printing::PrintJob jobOf(std::string id, printing::PrintJobType type,
                         std::string_view payload = "{}");
/// A custom job printing these lines.
printing::PrintJob linesJob(std::string id, const std::vector<std::string>& lines);
/// The payload of `job` as compact JSON text, keys in their order.
std::string payloadText(const printing::PrintJob& job);
/// `json` written compactly, for comparing with `payloadText`.
std::string compactJson(std::string_view json);

printing::PrinterConfig noopPrinter(std::string id,
                                    printing::PrinterRole role = printing::PrinterRole::receipt);
printing::PrinterConfig tcpPrinter(std::string id, int64_t port, std::string host = "127.0.0.1");
printing::PrinterConfig systemPrinter(std::string id, std::string queue);

class DispatchTest : public ::testing::Test {
 protected:
  using Answer = test_support::ScriptedPrintTransport::Answer;

  ~DispatchTest() override;

  /// A dispatcher over `printers` whose transports are the scripted ones of
  /// the printers named by `script`, else those of the options' factory, else
  /// the default ones (the system kind through `spooler`), all kept in
  /// `made`; its results land in `results`.
  void start(std::vector<printing::PrinterConfig> printers,
             printing::PrintDispatcherOptions options = {});
  /// Gives the printer `id` a scripted transport, for the next `start`.
  std::shared_ptr<test_support::ScriptedPrintTransport> script(const std::string& id,
                                                               std::vector<Answer> answers);

  [[nodiscard]] const printing::PrintJobResult* resultOf(std::string_view jobId) const;
  /// Waits on the loop until `jobId` has its result.
  bool waitForResult(std::string_view jobId);
  /// Until `done`: each time the dispatcher waits out a pause between jobs or
  /// a back-off (150 or 300 ms), moves virtual time by it. Other timers (the
  /// transports' time-outs) stand still.
  bool sitOutPausesUntil(const std::function<bool()>& done);
  /// Until `done`: virtual time a millisecond at a time with what each step
  /// posted delivered, for transports that need no real time; false when
  /// `limit` of virtual time passed first.
  bool runVirtualTimeUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

  /// The bytes the default transport of printer `id` was sent, when it is a
  /// no-op one.
  [[nodiscard]] std::vector<printing::Bytes> noopSent(const std::string& id) const;

  test_support::FakeClock clock;
  std::shared_ptr<cashier::FakeTimerFactory> timers =
      std::make_shared<cashier::FakeTimerFactory>(clock);
  std::shared_ptr<test_support::RecordingRawSpooler> spooler =
      std::make_shared<test_support::RecordingRawSpooler>();
  std::vector<printing::PrintJobResult> results;
  /// Called after a result is recorded; may throw.
  std::function<void(const printing::PrintJobResult&)> afterResult;
  /// Every transport made, by printer id, in the order made.
  std::vector<std::pair<std::string, std::shared_ptr<printing::PrintTransport>>> made;
  std::unique_ptr<printing::PrintDispatcher> dispatcher;

 private:
  std::map<std::string, std::shared_ptr<test_support::ScriptedPrintTransport>> m_scripted;
};

}  // namespace printing_test
