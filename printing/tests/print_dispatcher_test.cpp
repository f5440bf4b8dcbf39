/*
 * Checks how a job finds its printer, what is added to its payload on the way, when it is tried
 * again or given up, and which bytes reach the device. A job without a matching printer is
 * reported inside dispatch; the others are queued and reported later from the event loop. The
 * tests start a dispatcher with given printers, dispatch, wait and then read the recorded results.
 * Scripted transports set the outcome of a send, loopback printers show the bytes and connections
 * of real sockets, and virtual time makes pauses exact.
 */
#include "printing/dispatch/print_dispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/time/timer_factory.h"
#include "printing/shop_header.h"
#include "printing/tests/dispatch_fixture.h"
#include "test_support/esc_pos_decoder.h"
#include "test_support/loopback_printer.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace printing_test {
namespace {

using printing::PrinterConfig;
using printing::PrinterRole;
using printing::PrintJob;
using printing::PrintJobOutcome;
using printing::PrintJobType;
using test_support::DecodedPrint;
using test_support::LoopbackPrinter;

// Works on its own copy of the config, so the caller's printer keeps its station.
PrinterConfig withStation(PrinterConfig printer, std::optional<std::string> station) {
  printer.stationId = std::move(station);
  return printer;
}

TEST_F(DispatchTest, SendsEachJobToItsPrinterOrFailsItAtOnceWhenNoneMatches) {
  // The order is part of the test. The bar printer comes first so that position alone cannot win a
  // receipt, hot stands before grill so that a station match would show, and till-2 would show a
  // choice of the last receipt printer instead of the first.
  const std::vector<PrinterConfig> printers = {
      noopPrinter("bar", PrinterRole::bar),
      noopPrinter("till", PrinterRole::receipt),
      noopPrinter("hot", PrinterRole::kitchen),
      withStation(noopPrinter("grill", PrinterRole::kitchen), "grill"),
      noopPrinter("labels", PrinterRole::label),
      noopPrinter("till-2", PrinterRole::receipt),
  };
  const std::vector<PrinterConfig> withoutKitchen = {noopPrinter("till"),
                                                     noopPrinter("bar", PrinterRole::bar)};
  const struct {
    const char* name;
    // Refers to one of the two lists above, which therefore have to be declared before the cases.
    const std::vector<PrinterConfig>& printers;
    PrintJobType type;
    std::optional<std::string> target;
    std::optional<std::string> station;
    // When set, the id is also used to look up what that printer was sent.
    std::optional<std::string> printer;  // none: no printer matches
    std::string error{};
  } cases[] = {
      {"a receipt: the first receipt printer", printers, PrintJobType::receipt, {}, {}, "till"},
      {"a pre-receipt", printers, PrintJobType::preReceipt, {}, {}, "till"},
      {"a report", printers, PrintJobType::report, {}, {}, "till"},
      {"a custom job", printers, PrintJobType::custom, {}, {}, "till"},
      {"a kitchen ticket: the first kitchen printer, whatever its station",
       printers,
       PrintJobType::kitchenTicket,
       {},
       "grill",
       "hot"},
      {"a target wins over the role", printers, PrintJobType::receipt, "grill", {}, "grill"},
      {"a label printer only by its id", printers, PrintJobType::custom, "labels", {}, "labels"},
      {"a target that no printer has, with a receipt printer there",
       printers,
       PrintJobType::receipt,
       "gone",
       {},
       {},
       "No matching printer for receipt (target=gone, station=null)"},
      {"a kitchen ticket with no kitchen printer",
       withoutKitchen,
       PrintJobType::kitchenTicket,
       {},
       "grill",
       {},
       "No matching printer for kitchenTicket (target=null, station=grill)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same job id is used in every case, so a result left from the case before would be taken
    // for this one's.
    results.clear();
    start(c.printers);
    PrintJob job = jobOf("job-1", c.type);
    job.targetPrinterId = c.target;
    job.stationId = c.station;
    dispatcher->dispatch(job);
    // Without a printer there is no queue to wait in, so the result must be there as soon as
    // dispatch returns, with no attempts and no printer id. The clock has not moved since, which
    // allows an exact comparison of the finishing time.
    if (!c.printer) {
      ASSERT_EQ(results.size(), 1U) << "reported within dispatch";
      EXPECT_EQ(results[0].job.id, "job-1");
      EXPECT_EQ(results[0].outcome, PrintJobOutcome::failed);
      EXPECT_EQ(results[0].attempts, 0);
      EXPECT_EQ(results[0].printerId, std::nullopt);
      EXPECT_EQ(results[0].error, c.error);
      EXPECT_EQ(results[0].finishedAt, clock.now());
      continue;
    }
    // A caller can thus finish its own work after dispatch before the result of a queued job
    // arrives.
    EXPECT_TRUE(results.empty()) << "a queued job is never reported within dispatch";
    ASSERT_TRUE(waitForResult("job-1"));
    EXPECT_EQ(results[0].outcome, PrintJobOutcome::completed);
    EXPECT_EQ(results[0].attempts, 1);
    EXPECT_EQ(results[0].printerId, c.printer);
    EXPECT_EQ(results[0].error, std::nullopt);
    EXPECT_EQ(noopSent(*c.printer).size(), 1U);
  }
}

TEST_F(DispatchTest, AKitchenTicketThatNamesNoStationIsGivenItsPrintersStation) {
  // Tickets without a target go to hot, the first kitchen printer, whose padded station id must
  // come out as grill. The blank id of cold and the missing one of bar both have to fall back on
  // the printer's name.
  start({withStation(noopPrinter("hot", PrinterRole::kitchen), " grill "),
         withStation(noopPrinter("cold", PrinterRole::kitchen), "  "),
         noopPrinter("bar", PrinterRole::bar), noopPrinter("till")});
  const struct {
    const char* name;
    PrintJobType type;
    std::optional<std::string> target;
    const char* payload;
    // On null the result is compared with the payload that went in.
    const char* queued;  // none: queued unchanged
  } cases[] = {
      {"a category", PrintJobType::kitchenTicket, {}, R"({"categoryName":"Salatlar"})", nullptr},
      {"a station", PrintJobType::kitchenTicket, {}, R"({"stationName":"Issiq"})", nullptr},
      {"a category that is a number",
       PrintJobType::kitchenTicket,
       {},
       R"({"categoryName":5})",
       nullptr},
      {"neither: the printer's station, trimmed",
       PrintJobType::kitchenTicket,
       {},
       R"({"orderNo":"A-1"})",
       R"({"orderNo":"A-1","stationName":"grill"})"},
      {"blank ones count as none",
       PrintJobType::kitchenTicket,
       {},
       R"({"categoryName":" ","stationName":null})",
       R"({"categoryName":" ","stationName":"grill"})"},
      {"a blank station id: the printer's name", PrintJobType::kitchenTicket, "cold", "{}",
       R"({"stationName":"Printer cold"})"},
      {"no station id: the printer's name", PrintJobType::kitchenTicket, "bar", "{}",
       R"({"stationName":"Printer bar"})"},
      {"a receipt passes unchanged", PrintJobType::receipt, {}, "{}", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's name is also the job's id, so names must differ: results pile up over the loop
    // and are looked up by id.
    PrintJob job = jobOf(c.name, c.type, c.payload);
    job.targetPrinterId = c.target;
    // The job's own station id is set in every case to show that it neither supplies the name in
    // the payload nor gets changed.
    job.stationId = "station-7";
    dispatcher->dispatch(job);
    ASSERT_TRUE(waitForResult(c.name));
    const PrintJob& queued = resultOf(c.name)->job;
    // Both sides are compared in compact form, so spacing does not matter. A category that is the
    // number 5 still counts as given and stops the station from being added.
    EXPECT_EQ(payloadText(queued), compactJson(c.queued ? c.queued : c.payload));
    EXPECT_EQ(queued.stationId, "station-7");
  }
}

// Merging starts from the header's keys in their order, replaces a value in place where the
// payload has the same key, and appends the payload's other keys. So shopName stays first but
// reads Own, followed by appVersion, total and items. The printer's station is considered after
// that, which is why a stationName from the header keeps it out.
TEST_F(DispatchTest, AJobCarryingASharedHeaderPrintsAsTheSameJobWithTheHeaderMergedIn) {
  // The first receipt's first attempt fails: its second one must print the
  // merged payload again.
  const auto printer = script("till", {Answer::failTransient, Answer::succeed});
  start({withStation(noopPrinter("till"), "grill"),
         withStation(noopPrinter("hot", PrinterRole::kitchen), "grill")});
  const char* shop = R"({"shopName":"Bahor","appVersion":"1.2"})";
  const struct {
    const char* name;
    PrintJobType type;
    const char* header;
    const char* payload;
    const char* printed;
  } cases[] = {
      {"the payload's own value wins", PrintJobType::receipt, shop,
       R"({"total":10,"shopName":"Own","items":[{"name":"Osh","quantity":1}]})",
       R"({"shopName":"Own","appVersion":"1.2","total":10,"items":[{"name":"Osh","quantity":1}]})"},
      {"a kitchen ticket's station comes after both", PrintJobType::kitchenTicket, shop,
       R"({"orderNo":"A-1"})",
       R"({"shopName":"Bahor","appVersion":"1.2","orderNo":"A-1","stationName":"grill"})"},
      {"a station the header names counts", PrintJobType::kitchenTicket, R"({"stationName":"Bar"})",
       R"({"orderNo":"A-2"})", R"({"stationName":"Bar","orderNo":"A-2"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrintJob shared = jobOf(c.name, c.type, c.payload);
    const auto header = jobOf("header", PrintJobType::custom, c.header).payload;
    printing::shareShopHeader(shared, header);
    // The header must still be held apart here. Had it been merged already, the comparisons below
    // would say nothing about the merge done by the dispatcher.
    ASSERT_EQ(shared.header, header);
    dispatcher->dispatch(shared);
    ASSERT_TRUE(sitOutPausesUntil([&] { return resultOf(c.name) != nullptr; }));
    EXPECT_EQ(resultOf(c.name)->outcome, PrintJobOutcome::completed);
    EXPECT_EQ(payloadText(resultOf(c.name)->job), compactJson(c.printed));

    const std::string merged = std::string(c.name) + " (merged before)";
    // The same job merged beforehand is the yardstick. It needs an id of its own, or the lookup
    // would find the result of the first job at once.
    PrintJob reference = shared.withHeaderMerged();
    reference.id = merged;
    dispatcher->dispatch(reference);
    ASSERT_TRUE(sitOutPausesUntil([&] { return resultOf(merged) != nullptr; }));
    // Receipts go to the scripted till and tickets to hot. The last two sends are the shared job's
    // successful attempt and the reference, in that order, because the loop waits for each job
    // before the next.
    const std::vector<printing::Bytes>& sent =
        c.type == PrintJobType::receipt ? printer->sent() : noopSent("hot");
    // With fewer than two sends the unsigned index below would wrap round.
    ASSERT_GE(sent.size(), 2U);
    EXPECT_EQ(sent[sent.size() - 2], sent.back()) << "the same bytes";
  }
  // One receipt makes three sends: the failed attempt, its retry and the reference.
  ASSERT_EQ(printer->sent().size(), 3U);
  EXPECT_EQ(printer->sent()[0], printer->sent()[1]) << "both attempts print the header";
}

TEST_F(DispatchTest, AJobThatWaitedMoreThanTwoMinutesIsReportedStaleInsteadOfPrinted) {
  const struct {
    std::chrono::seconds waited;
    PrintJobOutcome outcome;
    int attempts;
    std::optional<std::string> error;
  } cases[] = {
      {120s, PrintJobOutcome::completed, 1, std::nullopt},
      {121s, PrintJobOutcome::stale, 0,
       "Chop-ish eskirgan: navbatda 121s turdi (chegara 120s). Chek chop ETILMADI — kerak "
       "bo'lsa qayta chop eting."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.waited.count());
    results.clear();
    // The send that hangs keeps the first job at the printer, and the second one waits in the
    // queue for as long as the test likes.
    auto printer = script("till", {Answer::hang, Answer::succeed});
    start({noopPrinter("till")});
    dispatcher->dispatch(jobOf("ahead", PrintJobType::receipt));
    dispatcher->dispatch(jobOf("behind", PrintJobType::receipt));
    // The first job must have left the queue before time moves on, or its own wait would grow too
    // and it could turn stale itself.
    ASSERT_TRUE(test_support::waitUntil([&] { return printer->hanging() == 1; }));
    // The pause after the job ahead counts towards the wait too.
    timers->advance(c.waited - 150ms);
    printer->release();
    ASSERT_TRUE(sitOutPausesUntil([&] { return resultOf("behind") != nullptr; }));

    const auto& behind = *resultOf("behind");
    EXPECT_EQ(behind.outcome, c.outcome);
    EXPECT_EQ(behind.attempts, c.attempts);
    EXPECT_EQ(behind.error, c.error);
    EXPECT_EQ(behind.printerId, "till");
    // The hanging send counts as one, so a stale job leaves the total at 1 and a printed one makes
    // it 2.
    EXPECT_EQ(printer->sent().size(), c.outcome == PrintJobOutcome::stale ? 1U : 2U);
  }
}

// The real transport, with the virtual time of each of its sends.
class TimedTransport final : public printing::PrintTransport {
 public:
  // The clock and the list are held by reference, so both must outlive the last send; the wrapped
  // transport is shared.
  TimedTransport(std::shared_ptr<printing::PrintTransport> inner, const core::Clock& clock,
                 std::vector<core::DateTime>& sends)
      : m_inner(std::move(inner)), m_clock(clock), m_sends(sends) {}
  QCoro::Task<> send(printing::Bytes bytes) override {
    // The time is noted before the bytes are passed on, so it marks the start of an attempt, even
    // of one that fails.
    m_sends.push_back(m_clock.now());
    return m_inner->send(std::move(bytes));
  }

 private:
  std::shared_ptr<printing::PrintTransport> m_inner;
  const core::Clock& m_clock;
  std::vector<core::DateTime>& m_sends;
};

// A transient failure gets up to three attempts, with a pause of 150 ms and then one of 300 ms,
// hence sends at 0, 150 and 450 ms. Any other failure ends the job at once, whichever attempt it
// comes in.
TEST_F(DispatchTest, OnlyTransientFailuresAreTriedAgainAfterGrowingPauses) {
  LoopbackPrinter off({.mode = LoopbackPrinter::Mode::stopped});
  const std::string refused = "PrintTransportException(transient=true): TCP send to 127.0.0.1:" +
                              std::to_string(off.port()) + " failed: ";
  const struct {
    const char* name;
    PrinterConfig printer;
    std::vector<Answer> script;  // empty: the printer's own transport
    int attempts;
    // Only the beginning is compared: what follows the refused connection's prefix is left open.
    std::string errorStart;
    std::vector<std::chrono::milliseconds> sentAt;
  } cases[] = {
      {"a TCP printer that refuses connections",
       tcpPrinter("till", off.port()),
       {},
       3,
       refused,
       {0ms, 150ms, 450ms}},
      {"a spooler queue without a name",
       systemPrinter("till", " "),
       {},
       1,
       "PrintTransportException(transient=false): Queue nomi bo'sh",
       {0ms}},
      {"a failure that is final on the second attempt",
       noopPrinter("till"),
       {Answer::failTransient, Answer::failFinal},
       2,
       "PrintTransportException(transient=false): scripted failure of send 2",
       {0ms, 150ms}},
      {"a port no socket can have: an error that is no transport failure",
       tcpPrinter("till", 70000),
       {},
       1,
       "Invalid port 70000",
       {0ms}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    results.clear();
    std::vector<core::DateTime> sends;
    // Made once for each case and outside the factory, so that the wrapper can stand around a real
    // transport as well as a scripted one.
    const auto inner = c.script.empty()
                           ? printing::defaultPrintTransportFactory(timers, spooler)(c.printer)
                           : std::make_shared<test_support::ScriptedPrintTransport>(c.script);
    start({c.printer}, {.transportFactory = [&](const PrinterConfig&) {
            return std::make_shared<TimedTransport>(inner, clock, sends);
          }});
    // Send times are compared as spans from here, so the clock's reading at the start of a case
    // does not matter.
    const core::DateTime dispatchedAt = clock.now();
    dispatcher->dispatch(jobOf("job-1", PrintJobType::receipt));
    ASSERT_TRUE(sitOutPausesUntil([&] { return resultOf("job-1") != nullptr; }));

    const auto& result = *resultOf("job-1");
    EXPECT_EQ(result.outcome, PrintJobOutcome::failed);
    EXPECT_EQ(result.attempts, c.attempts);
    EXPECT_TRUE(result.error && result.error->starts_with(c.errorStart)) << *result.error;
    // Stops the test on a wrong number of sends, since the loop indexes both lists by the same
    // counter. The invalid port has one entry too: its error comes out of the send, not out of
    // making the transport.
    ASSERT_EQ(sends.size(), c.sentAt.size());
    for (std::size_t i = 0; i < sends.size(); ++i) {
      EXPECT_EQ(sends[i].difference(dispatchedAt), c.sentAt[i]) << "attempt " << i + 1;
    }
  }
  EXPECT_TRUE(spooler->calls().empty()) << "a blank queue never reaches the spooler";
}

// Printers without jobs are listed with 0 instead of being left out. The count falls when a job is
// taken up, not when it ends: 3 right after dispatch, 2 while the first one hangs in its send.
TEST_F(DispatchTest, QueueDepthsCountTheJobsWaitingForEachPrinterButNotTheOneBeingPrinted) {
  auto till = script("till", {Answer::hang, Answer::succeed});
  start({noopPrinter("till"), noopPrinter("hot", PrinterRole::kitchen),
         noopPrinter("bar", PrinterRole::bar)});
  using Depths = std::map<std::string, int>;
  EXPECT_EQ(dispatcher->queueDepths(), (Depths{{"bar", 0}, {"hot", 0}, {"till", 0}}));

  for (const char* id : {"r1", "r2", "r3"}) dispatcher->dispatch(jobOf(id, PrintJobType::receipt));
  EXPECT_EQ(dispatcher->queueDepths(), (Depths{{"bar", 0}, {"hot", 0}, {"till", 3}}));
  ASSERT_TRUE(test_support::waitUntil([&] { return till->hanging() == 1; }));
  EXPECT_EQ(dispatcher->queueDepths(), (Depths{{"bar", 0}, {"hot", 0}, {"till", 2}}));

  till->release();
  ASSERT_TRUE(sitOutPausesUntil([&] { return results.size() == 3; }));
  EXPECT_EQ(dispatcher->queueDepths(), (Depths{{"bar", 0}, {"hot", 0}, {"till", 0}}));
}

TEST_F(DispatchTest, TheBeepAndTheDrawerKickFollowTheCut) {
  LoopbackPrinter printer;
  const std::string beep = "\x1B\x42\x02\x02";
  // The length is given because the third byte is zero; without it the string would end after two
  // bytes.
  const std::string kick("\x1B\x70\x00\x19\xFA", 5);
  const struct {
    const char* name;
    bool tcp;
    PrintJobType type;
    bool drawer;
    // For the TCP printer this is the exact rest after the cut; for the no-op printer it is only
    // what the bytes must end with.
    std::string tail;
    bool beeps;
  } cases[] = {
      {"a receipt that opens the drawer", true, PrintJobType::receipt, true, beep + kick, true},
      {"a pre-receipt never opens it", true, PrintJobType::preReceipt, true, beep, true},
      {"a no-op printer only kicks the drawer", false, PrintJobType::receipt, true, kick, false},
      {"and adds nothing otherwise", false, PrintJobType::receipt, false, "", false},
  };
  start({tcpPrinter("till", printer.port()), noopPrinter("quiet")});
  // Index of the next connection to read. Only the TCP cases raise it, as the no-op printer opens
  // no connection.
  std::size_t printed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrintJob job = jobOf(c.name, c.type);
    job.targetPrinterId = c.tcp ? "till" : "quiet";
    job.openCashDrawer = c.drawer;
    dispatcher->dispatch(job);
    ASSERT_TRUE(waitForResult(c.name));
    ASSERT_EQ(resultOf(c.name)->outcome, PrintJobOutcome::completed);
    printing::Bytes bytes;
    if (c.tcp) {
      // The result may arrive before the loopback printer has read everything, so the bytes are
      // taken once the connection has ended.
      ASSERT_TRUE(test_support::waitUntil([&] {
        return printer.connectionCount() > printed &&
               printer.endOf(printed) != LoopbackPrinter::End::open;
      }));
      bytes = printer.bytesOf(printed++);
      const DecodedPrint decoded = test_support::decodeEscPos(bytes);
      EXPECT_TRUE(decoded.errors.empty()) << decoded.errors.front();
      // The search runs from the back to find the last cut, and the 3 skipped below is the length
      // of this command.
      const std::size_t cut = bytes.rfind("\x1D\x56\x01");
      ASSERT_NE(cut, std::string::npos);
      EXPECT_EQ(bytes.substr(cut + 3), c.tail) << "after the cut";
    } else {
      bytes = noopSent("quiet").back();
      EXPECT_TRUE(bytes.ends_with(c.tail));
    }
    // An empty tail fits the end of any bytes, so in the last case these two searches do the
    // checking: neither the beep nor the kick may occur anywhere. They also catch a command sent
    // before the cut.
    EXPECT_EQ(bytes.find(beep) != std::string::npos, c.beeps);
    EXPECT_EQ(bytes.find(kick) != std::string::npos, c.drawer && c.type == PrintJobType::receipt);
  }
}

// Configs with the same key share a queue, so spellings of one device have to agree. Hosts and
// queue names are trimmed and put in lower case, Cyrillic letters included, while spaces inside a
// name stay. The port is part of the key, and a no-op printer's id keeps its case.
TEST_F(DispatchTest, OneKeyNamesOnePhysicalPrinter) {
  const auto tcp = [](std::string host, int64_t port) {
    PrinterConfig printer = noopPrinter("p");
    printer.transport = printing::TcpPrinterTransport{std::move(host), port};
    return printer;
  };
  const struct {
    PrinterConfig printer;
    std::string key;
  } cases[] = {
      {tcp("192.168.1.50", 9100), "tcp://192.168.1.50:9100"},
      {tcp(" Printer-Kassa.local \t", 9100), "tcp://printer-kassa.local:9100"},
      {tcp("printer-kassa.local", 9101), "tcp://printer-kassa.local:9101"},
      {systemPrinter("p", " EPSON TM-T20 "), "system://epson tm-t20"},
      {systemPrinter("p", "ОШХОНА"), "system://ошхона"},
      {noopPrinter("Till-1"), "noop://Till-1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printing::PrintDispatcher::endpointKey(c.printer), c.key);
  }
}

TEST_F(DispatchTest, ConfigsOfOneDevicePrintOneJobAtATimeAndOtherPortsBesideThem) {
  LoopbackPrinter shared;
  LoopbackPrinter other;
  // The host of b has a space at its end and must still count as the same device as a.
  start({tcpPrinter("a", shared.port()), tcpPrinter("b", shared.port(), "127.0.0.1 "),
         tcpPrinter("c", other.port())});
  // Asks for the exact number of connections with the last of them ended. The number must be at
  // least 1, as it is also used to index the last one.
  const auto ended = [](const LoopbackPrinter& printer, std::size_t connections) {
    return printer.connectionCount() == connections &&
           printer.endOf(connections - 1) != LoopbackPrinter::End::open;
  };
  for (const char* id : {"a-0", "b-0", "a-1", "c-0"}) {
    PrintJob job = jobOf(id, PrintJobType::receipt);
    // The first letter of the job's id names its printer.
    job.targetPrinterId = std::string(1, id[0]);
    dispatcher->dispatch(job);
  }
  ASSERT_EQ(made.size(), 2U) << "one transport per device, made by its first config";

  // The other port prints at once; the shared one prints its first job, then
  // waits out the pause before the next.
  ASSERT_TRUE(test_support::waitUntil([&] { return ended(shared, 1) && ended(other, 1); }));
  for (std::size_t next = 2; next <= 3; ++next) {
    ASSERT_TRUE(test_support::waitUntil([&] { return timers->hasTimerDueIn(150ms); }));
    // A second connection opened too early would need a moment to show, so the loop is left to
    // settle before the count is checked. Only then is the pause let run out.
    ASSERT_TRUE(test_support::waitUntilQuiet());
    EXPECT_EQ(shared.connectionCount(), next - 1) << "no second connection meanwhile";
    timers->advance(150ms);
    ASSERT_TRUE(test_support::waitUntil([&] { return ended(shared, next); }));
  }
  ASSERT_TRUE(test_support::waitUntil([&] { return results.size() == 4; }));
  std::vector<std::string> order;
  // Jobs on the other port run beside these, so the place of c-0 among the results is not fixed
  // and it is left out. On the shared device the order of dispatch holds across both configs.
  for (const auto& result : results) {
    if (result.printerId != "c") order.push_back(result.job.id);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"a-0", "b-0", "a-1"}));
  // The job shares the queue that the first config opened, but its result names the printer it was
  // sent to.
  EXPECT_EQ(resultOf("b-0")->printerId, "b");
}

}  // namespace
}  // namespace printing_test
