/*
 * Prints through a real cupsd to a loopback printer and checks what arrives, what the printer
 * listing gives and how failures are reported. The fixture starts a server with one queue and
 * points this thread's CUPS calls at it for the listing, while the spooler is given the socket
 * path directly. The last test uses no fixture, as it needs a path where no server answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <cups/cups.h>

#include "printing/tests/private_cupsd.h"
#include "printing/tests/transport_results.h"
#include "printing/transports/cups_raw_spooler.h"
#include "printing/transports/system_print_transport.h"
#include "test_support/loopback_printer.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace printing {
namespace {

using namespace std::chrono_literals;
using test_support::LoopbackPrinter;

// A private cupsd with the raw queue "Kassa" that copies to a loopback
// printer; the listing runs on this thread, which cupsSetServer points at it.
class CupsSpoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cupsd = std::make_unique<PrivateCupsd>(dir.path());
    cupsd->addRawQueue("Kassa", printer.port());
    cupsSetServer(cupsd->socket().c_str());
  }
  // Null returns this thread to the default server, so a later test does not look for a socket
  // that is gone.
  void TearDown() override { cupsSetServer(nullptr); }

  std::shared_ptr<CupsRawSpooler> spooler() {
    return std::make_shared<CupsRawSpooler>(cupsd->socket());
  }

  // Members are destroyed in reverse order: the server goes first, while its printer and directory
  // still exist.
  test_support::TempDir dir;
  LoopbackPrinter printer;
  std::unique_ptr<PrivateCupsd> cupsd;
};

TEST_F(CupsSpoolerTest, AJobReachesThePrinterByteForByte) {
  // 64 rounds of the 256 byte values make 16,384 bytes, so a changed zero, line end or control
  // byte would show.
  Bytes job;
  for (int round = 0; round < 64; ++round) {
    for (int byte = 0; byte < 256; ++byte) job.push_back(static_cast<char>(byte));
  }
  SystemPrintTransport transport("Kassa", spooler());
  const auto sending = finished(transport.send(job));
  ASSERT_FALSE(sending->error) << transportFailure(sending->error)->message();

  // A finished send means that CUPS took the job, not that the printer has it. The bytes are
  // complete once the connection has ended.
  ASSERT_TRUE(test_support::waitUntil(
      [&] {
        // The count is checked first, so endOf(0) is asked only when there is a connection.
        return printer.connectionCount() == 1 && printer.endOf(0) != LoopbackPrinter::End::open;
      },
      30s));
  EXPECT_EQ(printer.endOf(0), LoopbackPrinter::End::closed);
  EXPECT_EQ(printer.bytesOf(0), job);
}

TEST_F(CupsSpoolerTest, ListsTheQueueAndFailsAnUnknownOneAsWorthRetrying) {
  const auto listed = finished(listSystemPrinters());
  EXPECT_EQ(*listed->value, std::vector<std::string>{"Kassa"});

  SystemPrintTransport transport("Nowhere", spooler());
  const auto failure = transportFailure(finished(transport.send("hello"))->error);
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->transient());
  // Only the start is compared, which leaves the error number open.
  const std::string start =
      "\"Nowhere\" printerga RAW chop xato: OpenPrinter(\"Nowhere\") failed (err ";
  EXPECT_EQ(failure->message().substr(0, start.size()), start) << failure->message();
  EXPECT_EQ(printer.connectionCount(), 0U);
}

TEST(CupsSpooler, WithNoServerAtAllTheListIsEmptyAndAPrintFailsWorthRetrying) {
  test_support::TempDir dir;
  const std::string nowhere = dir.file("cups.sock").string();
  cupsSetServer(nowhere.c_str());
  const auto listed = finished(listSystemPrinters());
  cupsSetServer(nullptr);
  // A server that cannot be reached counts as having no printers, not as a failed listing.
  EXPECT_FALSE(listed->error);
  EXPECT_EQ(*listed->value, std::vector<std::string>{});

  SystemPrintTransport transport("Kassa", std::make_shared<CupsRawSpooler>(nowhere));
  const auto failure = transportFailure(finished(transport.send("hello"))->error);
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->transient());
  EXPECT_EQ(failure->message(),
            "\"Kassa\" printerga RAW chop xato: OpenPrinter(\"Kassa\") failed (err " +
                std::to_string(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) + ")");
}

}  // namespace
}  // namespace printing
