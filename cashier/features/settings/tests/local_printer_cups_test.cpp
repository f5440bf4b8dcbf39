// The printer editor offering the queues of a private cupsd, as the till's
// spooler lists them.
#include <gtest/gtest.h>

#include <memory>

#include <cups/cups.h>
#include <QComboBox>

#include "cashier/features/print/data/local_printer_store.h"
#include "cashier/features/settings/tests/settings_page_till.h"
#include "printing/tests/private_cupsd.h"
#include "printing/transports/cups_raw_spooler.h"
#include "test_support/json_instances.h"
#include "test_support/loopback_printer.h"
#include "test_support/quiet_loop.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// Runs the path from a real CUPS queue to the stored preference: the daemon lists the queue, the
// editor preselects it, and saving writes its name as the transport.
TEST(LocalPrinterCups, TheEditorOffersTheSpoolersQueueFirstAndSavesIt) {
  test_support::TempDir cupsFolder;
  test_support::LoopbackPrinter printer;
  printing::PrivateCupsd cupsd(cupsFolder.path());
  cupsd.addRawQueue("Kassa", printer.port());
  // Points libcups calls made on this thread at the private daemon instead of the machine's own.
  cupsSetServer(cupsd.socket().c_str());
  {
    // The till lives in an inner block so that it is gone before the CUPS server setting is put
    // back, and while the daemon still runs.
    SettingsPageTill till(
        {.systemSpooler = std::make_shared<printing::CupsRawSpooler>(cupsd.socket())});
    till.tap(QStringLiteral("settings-printer-configure"));
    QComboBox* picker = nullptr;
    // The picker is looked up anew on each poll, as it may not exist yet. The long limit leaves
    // time for the daemon to answer.
    ASSERT_TRUE(test_support::waitUntil(
        [&] {
          picker = till.find<QComboBox>(QStringLiteral("printer-system-combo"));
          return picker != nullptr && picker->isVisible();
        },
        std::chrono::seconds(30)));
    EXPECT_EQ(picker->count(), 1);
    EXPECT_EQ(picker->currentText(), QStringLiteral("Kassa"));
    // Lets the dialog's animations end before the tap on save.
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    till.tap(QStringLiteral("printer-save"));
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return till.find(QStringLiteral("LocalPrinterEditorDialog")) == nullptr; }));
    const auto stored =
        nlohmann::json::parse(till.storedPreference(std::string(LocalPrinterStore::kKey)));
    EXPECT_EQ(stored["transport"], nlohmann::json::parse(R"({"type":"system","queue":"Kassa"})"));
  }
  // Null returns libcups to its default server for later tests.
  cupsSetServer(nullptr);
}

}  // namespace
}  // namespace cashier
