/*
 * Checks printing through a spooler queue: a send becomes a fixed chain of spooler calls, and a
 * step that fails comes back as a transport exception naming the queue and the spooler's error.
 * Most tests use a recording spooler that logs its calls, keeps the written bytes and can be told
 * to fail, hold or shorten a write. The listing of printers and the factory that picks a transport
 * from the configuration are checked with the same spooler.
 */
#include "printing/transports/system_print_transport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <QMetaObject>
#include <QObject>

#include "printing/tests/transport_results.h"
#include "printing/transports/cups_raw_spooler.h"
#include "printing/transports/noop_print_transport.h"
#include "printing/transports/raw_spooler.h"
#include "printing/transports/tcp_print_transport.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/recording_raw_spooler.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace printing {
namespace {

using Calls = std::vector<std::string>;
using test_support::RecordingRawSpooler;

// The log entries expected for sending "hello" to queue X. WritePrinter(5) holds the byte count,
// so a payload of another length needs another entry.
const std::string kOpen = "OpenPrinter(X)";
const std::string kStartDoc = "StartDocPrinter(1, Ravelt Receipt, no file, RAW)";
const std::string kStartPage = "StartPagePrinter";
const std::string kWrite = "WritePrinter(5)";
const std::string kEndPage = "EndPagePrinter";
const std::string kEndDoc = "EndDocPrinter";
const std::string kClose = "ClosePrinter";

TEST(SystemPrintTransport, PrintsOneRawDocumentOfOnePageOnTheTrimmedQueue) {
  auto spooler = std::make_shared<RecordingRawSpooler>();
  SystemPrintTransport transport(" X\t", spooler);
  ASSERT_FALSE(finished(transport.send("hello"))->error);
  EXPECT_EQ(spooler->calls(),
            (Calls{kOpen, kStartDoc, kStartPage, kWrite, kEndPage, kEndDoc, kClose}));
  EXPECT_EQ(spooler->written(), "hello");
}

TEST(SystemPrintTransport, EveryFailureOfThePrintIsRetriedAfterTheSpoolerWasLeftTidy) {
  // The call lists show the clean-up rule: a step that failed is not undone, but the document and
  // the printer opened before it are ended and closed, in that order. After a failed or short
  // write the page is not ended, only the document and the printer.
  const struct {
    const char* failing;  // none: the write takes 3 of the 5 bytes
    uint32_t code;
    const char* failure;
    Calls calls;
  } cases[] = {
      {"OpenPrinter", 1801, "OpenPrinter(\"X\") failed (err 1801)", {kOpen}},
      {"StartDocPrinter", 5, "StartDocPrinter failed (err 5)", {kOpen, kStartDoc, kClose}},
      {"StartPagePrinter",
       6,
       "StartPagePrinter failed (err 6)",
       {kOpen, kStartDoc, kStartPage, kEndDoc, kClose}},
      {"WritePrinter",
       1804,
       "WritePrinter failed (err 1804)",
       {kOpen, kStartDoc, kStartPage, kWrite, kEndDoc, kClose}},
      {nullptr,
       0,
       "WritePrinter qisman yozdi: 3/5 bayt",
       {kOpen, kStartDoc, kStartPage, kWrite, kEndDoc, kClose}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    auto spooler = std::make_shared<RecordingRawSpooler>();
    if (c.failing != nullptr) {
      spooler->fail(c.failing, c.code);
    } else {
      // A short write reports no error code, so it is noticed only by comparing the counts, here 3
      // of 5.
      spooler->writeAtMost(3);
    }
    // A failing end of the page, document or printer says nothing more.
    spooler->fail("EndDocPrinter", 9);
    spooler->fail("ClosePrinter", 9);
    SystemPrintTransport transport("X", spooler);
    // The result is empty for any other exception type, so the assertion below checks the type as
    // well.
    const auto failure = transportFailure(finished(transport.send("hello"))->error);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message(), std::string("\"X\" printerga RAW chop xato: ") + c.failure);
    EXPECT_TRUE(failure->transient());
    EXPECT_EQ(spooler->calls(), c.calls);
  }
}

TEST(SystemPrintTransport, ABlankQueueFailsAtOnceWithoutAskingTheSpoolerAndIsNotRetried) {
  // The third name contains a no-break space, so the trimming has to know more than the ASCII
  // blanks.
  for (const char* queue : {"", "   ", "\t\u00a0 "}) {
    SCOPED_TRACE(queue);
    auto spooler = std::make_shared<RecordingRawSpooler>();
    SystemPrintTransport transport(queue, spooler);
    const auto failure = transportFailure(finished(transport.send("hello"))->error);
    ASSERT_TRUE(failure);
    // what() puts the retry flag ahead of the message, so this one string checks both.
    EXPECT_EQ(std::string(failure->what()),
              "PrintTransportException(transient=false): Queue nomi bo'sh");
    EXPECT_TRUE(spooler->calls().empty());
  }
}

TEST(SystemPrintTransport, AQueueNameWithControlCharactersIsRefusedWhenOpened) {
  // Refused before any server is asked, so none is needed; 1030 is CUPS's
  // client-error-not-found.
  test_support::TempDir dir;
  // The socket path lies in a temporary directory of the test, which keeps a print server running
  // on the machine out of it.
  auto spooler = std::make_shared<CupsRawSpooler>(dir.file("no-cupsd.sock").string());
  SystemPrintTransport transport("Kassa\n1\x1b", spooler);
  const auto failure = transportFailure(finished(transport.send("hello"))->error);
  ASSERT_TRUE(failure);
  // Unlike a blank name, this one fails in OpenPrinter and so counts as transient like the other
  // spooler errors.
  EXPECT_TRUE(failure->transient());
  EXPECT_EQ(
      failure->message(),
      "\"Kassa\n1\x1b\" printerga RAW chop xato: OpenPrinter(\"Kassa\n1\x1b\") failed (err 1030)");
}

TEST(SystemPrintTransport, WritesOnAWorkerWhileTheEventLoopGoesOn) {
  auto spooler = std::make_shared<RecordingRawSpooler>();
  // Has to be set before the send starts. It keeps the send unfinished for as long as the checks
  // need, whatever the speed of the machine.
  spooler->holdWrites();
  SystemPrintTransport transport("X", spooler);
  auto sending = test_support::startTask(transport.send("hello"));
  // Only once the write has begun does an unfinished send show that the worker is the one waiting.
  ASSERT_TRUE(test_support::waitUntil([&] { return spooler->writeBegun(); }));

  QObject receiver;
  bool ran = false;
  // A queued call runs only when the event loop turns, so it would not arrive if the held write
  // were blocking this thread.
  QMetaObject::invokeMethod(
      &receiver, [&] { ran = true; }, Qt::QueuedConnection);
  EXPECT_TRUE(test_support::waitUntil([&] { return ran; }));
  EXPECT_FALSE(sending->done) << "the write is still held";
  EXPECT_NE(spooler->writeThread(), std::this_thread::get_id());

  // The send cannot end before this, and the wait below would run out.
  spooler->releaseWrites();
  ASSERT_TRUE(test_support::waitUntil([&] { return sending->done; }));
  EXPECT_FALSE(sending->error);
  EXPECT_EQ(spooler->written(), "hello");
}

TEST(SystemPrintTransport, WithoutAWorkerPrintsOnTheCallingThreadAndPassesItsFailureOnAsItIs) {
  auto spooler = std::make_shared<RecordingRawSpooler>();
  // The last argument is the worker; with null the write runs on the thread that drives the task.
  ASSERT_FALSE(finished(printRawWindowsAsync(spooler, "X", "hello", nullptr))->error);
  EXPECT_EQ(spooler->writeThread(), std::this_thread::get_id());

  spooler->fail("WritePrinter", 5);
  // At this level the spooler's text comes through bare. The queue name in front of it and the
  // retry flag are added by SystemPrintTransport.
  const auto failed = finished(printRawWindowsAsync(spooler, "X", "hello", nullptr));
  EXPECT_EQ(errorText(failed->error), "WritePrinter failed (err 5)");
}

TEST(SystemPrinters, ListsTrimmedNamesInTheSpoolersOrderAndNothingWhenItFails) {
  auto spooler = std::make_shared<RecordingRawSpooler>();
  // Calls serves here as a plain list of strings, not as a call log.
  EXPECT_EQ(*finished(listSystemPrinters(spooler))->value, Calls{}) << "a machine without printers";
  // Of these seven entries four remain: the null, empty and blank ones fall out, while the second
  // Kassa stays because duplicates are not merged.
  spooler->setPrinters({" Kassa ", std::nullopt, "", " \t", "Bar", "Kassa", "Oshxona 2"});
  EXPECT_EQ(*finished(listSystemPrinters(spooler))->value,
            (Calls{"Kassa", "Bar", "Kassa", "Oshxona 2"}));
  // A failed listing ends as an empty list without an error, so a caller cannot tell it from a
  // machine without printers.
  spooler->failListing();
  const auto failed = finished(listSystemPrinters(spooler));
  EXPECT_FALSE(failed->error);
  EXPECT_EQ(*failed->value, Calls{});
  EXPECT_TRUE(spooler->calls().empty()) << "a list opens no printer";
}

TEST(PrintTransports, TheDefaultFactoryMakesTheTransportOfEachKind) {
  test_support::FakeClock clock;
  auto timers = std::make_shared<cashier::FakeTimerFactory>(clock);
  auto spooler = std::make_shared<RecordingRawSpooler>();
  const PrintTransportFactory factory = defaultPrintTransportFactory(timers, spooler);
  PrinterConfig config;
  config.transport = TcpPrinterTransport{"10.0.0.9", 9101, std::chrono::milliseconds(2500)};
  // The cast gives null for a transport of another kind, so it has to be asserted before the
  // members are read.
  const auto tcp = std::dynamic_pointer_cast<TcpPrintTransport>(factory(config));
  ASSERT_TRUE(tcp);
  EXPECT_EQ(tcp->host(), "10.0.0.9");
  EXPECT_EQ(tcp->port(), 9101);
  EXPECT_EQ(tcp->connectTimeout(), std::chrono::milliseconds(2500));

  config.transport = SystemPrinterTransport{" XP-80C "};
  const auto system = std::dynamic_pointer_cast<SystemPrintTransport>(factory(config));
  ASSERT_TRUE(system);
  // queue() returns the name as configured, blanks included, although a send opens the trimmed
  // one.
  EXPECT_EQ(system->queue(), " XP-80C ");
  ASSERT_FALSE(finished(system->send("ok"))->error);
  EXPECT_EQ(spooler->written(), "ok") << "through the spooler it was given";

  config.transport = NoopPrinterTransport{};
  const auto noop = std::dynamic_pointer_cast<NoopPrintTransport>(factory(config));
  ASSERT_TRUE(noop);
  for (const char* job : {"first", "second", "first"})
    ASSERT_FALSE(finished(noop->send(job))->error);
  // The repeated job has to appear twice: sends are kept in order and duplicates are not merged.
  EXPECT_EQ(noop->sent(), (std::vector<Bytes>{"first", "second", "first"}));
  EXPECT_FALSE(finished(noop->close())->error);
}

}  // namespace
}  // namespace printing
