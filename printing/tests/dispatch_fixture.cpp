/*
 * Builds the jobs, printers and dispatcher that the suites share. start wraps the transport
 * factory so that a scripted transport replaces the usual one for its printer, and records each
 * transport in made and each result in results. The waiting methods then drive the dispatcher
 * until a condition holds: waitForResult leaves virtual time alone, while the other two also move
 * the fake timers. script has to come before the transport it is meant to replace is made.
 */
#include "printing/tests/dispatch_fixture.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "printing/transports/noop_print_transport.h"
#include "test_support/wait_until.h"

namespace printing_test {

using printing::PrinterConfig;
using printing::PrintJob;

PrintJob jobOf(std::string id, printing::PrintJobType type, std::string_view payload) {
  PrintJob job;
  job.id = std::move(id);
  job.type = type;
  // parse throws on malformed text, so a typing error in a test's payload shows at once.
  job.payload = printing::sharePayload(nlohmann::ordered_json::parse(payload));
  job.requestedBy = "tests";
  return job;
}

PrintJob linesJob(std::string id, const std::vector<std::string>& lines) {
  PrintJob job = jobOf(std::move(id), printing::PrintJobType::custom);
  return job.copyWith(nlohmann::ordered_json{{"title", "Sinov"}, {"lines", lines}});
}

std::string payloadText(const PrintJob& job) {
  return job.payloadJson().dump();
}

std::string compactJson(std::string_view json) {
  return nlohmann::ordered_json::parse(json).dump();
}

PrinterConfig noopPrinter(std::string id, printing::PrinterRole role) {
  PrinterConfig printer;
  // The name is built before id is moved from; the other way round it could lose the id.
  printer.name = "Printer " + id;
  printer.id = std::move(id);
  printer.role = role;
  return printer;
}

PrinterConfig tcpPrinter(std::string id, int64_t port, std::string host) {
  PrinterConfig printer = noopPrinter(std::move(id));
  printer.transport = printing::TcpPrinterTransport{std::move(host), port};
  return printer;
}

PrinterConfig systemPrinter(std::string id, std::string queue) {
  PrinterConfig printer = noopPrinter(std::move(id));
  printer.transport = printing::SystemPrinterTransport{std::move(queue)};
  return printer;
}

// The dispatcher goes first, while the results and timers its callbacks use still exist. Events it
// had already posted are then run here instead of reaching a fixture that is gone.
DispatchTest::~DispatchTest() {
  dispatcher.reset();
  test_support::runPostedEvents();
}

void DispatchTest::start(std::vector<PrinterConfig> printers,
                         printing::PrintDispatcherOptions options) {
  made.clear();
  // The factory is taken out of the options before the wrapper replaces it, as the wrapper needs
  // it for printers without a script.
  auto fallback = options.transportFactory
                      ? std::move(options.transportFactory)
                      : printing::defaultPrintTransportFactory(timers, spooler);
  options.transportFactory = [this, fallback](const PrinterConfig& printer) {
    const auto scripted = m_scripted.find(printer.id);
    std::shared_ptr<printing::PrintTransport> transport =
        scripted != m_scripted.end() ? scripted->second : fallback(printer);
    made.emplace_back(printer.id, transport);
    return transport;
  };
  dispatcher = std::make_unique<printing::PrintDispatcher>(
      [this](const printing::PrintJobResult& result) {
        results.push_back(result);
        // Runs after the result is stored, so the record stays even when the callback throws.
        if (afterResult) afterResult(result);
      },
      std::move(printers), timers, std::move(options));
}

std::shared_ptr<test_support::ScriptedPrintTransport> DispatchTest::script(
    const std::string& id, std::vector<Answer> answers) {
  auto transport = std::make_shared<test_support::ScriptedPrintTransport>(std::move(answers));
  m_scripted[id] = transport;
  return transport;
}

// Gives the first result with this id. The pointer goes into results, so a later result can
// invalidate it when the vector grows.
const printing::PrintJobResult* DispatchTest::resultOf(std::string_view jobId) const {
  for (const auto& result : results) {
    if (result.job.id == jobId) return &result;
  }
  return nullptr;
}

bool DispatchTest::waitForResult(std::string_view jobId) {
  return test_support::waitUntil([&] { return resultOf(jobId) != nullptr; }, 30s);
}

bool DispatchTest::sitOutPausesUntil(const std::function<bool()>& done) {
  const std::chrono::milliseconds pauses[] = {150ms, 300ms};
  while (true) {
    std::optional<std::chrono::milliseconds> pending;
    const bool settled = test_support::waitUntil(
        [&] {
          if (done()) return true;
          for (const auto pause : pauses) {
            // With both pauses due, 300 ms wins because it is looked at last.
            if (timers->hasTimerDueIn(pause)) pending = pause;
          }
          return pending.has_value();
        },
        30s);
    if (!settled) return false;
    // Tells the two ways of settling apart. done has to stay true once it was, since pending may
    // be empty in that case and is read below.
    if (done()) return true;
    timers->advance(*pending);
  }
}

bool DispatchTest::runVirtualTimeUntil(const std::function<bool()>& done,
                                       std::chrono::milliseconds limit) {
  // The limit is included: 2 ms gives three checks, at 0, 1 and 2 ms. Posted events run before
  // each check, so done sees what the last step caused.
  for (auto passed = 0ms; passed <= limit; passed += 1ms) {
    test_support::runPostedEvents();
    if (done()) return true;
    timers->advance(1ms);
  }
  return false;
}

std::vector<printing::Bytes> DispatchTest::noopSent(const std::string& id) const {
  for (const auto& [printer, transport] : made) {
    // The cast gives null for other kinds of transport, so a scripted or TCP printer yields an
    // empty list.
    const auto* noop = dynamic_cast<const printing::NoopPrintTransport*>(transport.get());
    if (printer == id && noop) return noop->sent();
  }
  return {};
}

}  // namespace printing_test
