// The local printer editor's form: how it reads the port and what it
// refuses, and the field a refused save points at.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <QLineEdit>

#include "cashier/features/settings/presentation/page/local_printer_editor.h"
#include "cashier/features/settings/tests/printer_section_parts.h"
#include "cashier/features/settings/tests/settings_page_till.h"
#include "test_support/recording_raw_spooler.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using settings_test::openEditor;
using settings_test::saveAndWaitForClose;
using settings_test::storedPrinter;
using settings_test::textOf;

// Checks the form's rules without any widget: checkLocalPrinterForm() names the first fault, and
// localPrinterFromForm() turns an accepted form into the stored configuration.
TEST(PrinterSection, TheFormReadsThePortAsTheTillMaySendToItAndRefusesWhatAPortCannotBe) {
  struct Case {
    const char* transport;
    const char* host;
    const char* port;
    const char* systemPrinter;
    LocalPrinterFault fault;
    // Read only for accepted TCP rows; in the others the 0 is a filler.
    int64_t savedPort;
  };
  // Text that is no number, or no text at all, gives the default 9100, while a number outside 0 to
  // 65535 is refused: "abc" is saved as 9100, but 70000 is a fault. Zero is kept as it is, and
  // spaces around 9101 are dropped. A host or queue name of spaces counts as missing. The last row
  // shows that a system printer's port is not checked, since 70000 passes there.
  for (const Case& c : {Case{"tcp", "10.0.0.5", "abc", "", LocalPrinterFault::none, 9100},
                        Case{"tcp", "10.0.0.5", "", "", LocalPrinterFault::none, 9100},
                        Case{"tcp", "10.0.0.5", "0", "", LocalPrinterFault::none, 0},
                        Case{"tcp", "10.0.0.5", " 9101 ", "", LocalPrinterFault::none, 9101},
                        Case{"tcp", "10.0.0.5", "65535", "", LocalPrinterFault::none, 65535},
                        Case{"tcp", "10.0.0.5", "70000", "", LocalPrinterFault::port, 0},
                        Case{"tcp", "10.0.0.5", "-1", "", LocalPrinterFault::port, 0},
                        Case{"tcp", "   ", "9100", "", LocalPrinterFault::host, 0},
                        Case{"system", "", "", "  ", LocalPrinterFault::systemPrinter, 0},
                        Case{"system", "", "70000", "XP-80", LocalPrinterFault::none, 0}}) {
    SCOPED_TRACE(std::string(c.transport) + " host '" + c.host + "' port '" + c.port + "'");
    // The blank name and missing id stand for a first setup; they come out as "Local" and "local"
    // below.
    const LocalPrinterForm form{.id = std::nullopt,
                                .name = "  ",
                                .transport = c.transport,
                                .systemPrinter = c.systemPrinter,
                                .host = c.host,
                                .port = c.port};
    EXPECT_EQ(checkLocalPrinterForm(form), c.fault);
    // A refused form has no configuration to compare, so the conversion is tried only on accepted
    // ones.
    if (c.fault != LocalPrinterFault::none) continue;
    const printing::PrinterConfig saved = localPrinterFromForm(form);
    EXPECT_EQ(saved.name, "Local");
    EXPECT_EQ(saved.id, "local");
    // as<>() gives a null pointer for the other transport, which is how the two kinds of row are
    // told apart.
    if (const auto* tcp = saved.transport.as<printing::TcpPrinterTransport>()) {
      EXPECT_EQ(tcp->port, c.savedPort);
      EXPECT_EQ(tcp->host, "10.0.0.5");
      EXPECT_EQ(tcp->connectTimeout, std::chrono::milliseconds(4000));
    } else {
      EXPECT_EQ(saved.transport.as<printing::SystemPrinterTransport>()->queue, "XP-80");
    }
  }
}

// Tries three refused saves in a row in one open editor, each with a different field at fault, and
// then cancels.
TEST(PrinterSection, SaveShowsWhichFieldRefusesAndKeepsTheEditorOpen) {
  SettingsPageTill till;
  // Set before the editor opens, so that its first attempt to list the printers already fails.
  till.spooler->failListing();
  openEditor(till);
  // The list could not be read: the free field to type a name in.
  EXPECT_TRUE(till.find(QStringLiteral("printer-system-field"))->isVisible());
  EXPECT_TRUE(till.find(QStringLiteral("printer-system-note"))->isVisible());
  till.tap(QStringLiteral("printer-transport-tcp"));
  // The false tells the helper that this save is expected to leave the dialog open.
  saveAndWaitForClose(till, false);
  EXPECT_TRUE(till.find(QStringLiteral("printer-host-error"))->isVisible());
  EXPECT_EQ(textOf(till, "printer-host-error"), QStringLiteral("Host"));

  till.find<QLineEdit>(QStringLiteral("printer-host"))->setText(QStringLiteral("10.0.0.5"));
  till.find<QLineEdit>(QStringLiteral("printer-port"))->setText(QStringLiteral("70000"));
  saveAndWaitForClose(till, false);
  // Every save judges the form afresh: with the host filled in, its old message has to go as the
  // port's appears.
  EXPECT_FALSE(till.find(QStringLiteral("printer-host-error"))->isVisible());
  EXPECT_TRUE(till.find(QStringLiteral("printer-port-error"))->isVisible());
  EXPECT_NE(till.find(QStringLiteral("LocalPrinterEditorDialog")), nullptr);
  EXPECT_EQ(storedPrinter(till), "null") << "nothing was saved";

  // The port field still holds 70000, yet the complaint is now about the empty queue name, because
  // the port matters only for TCP.
  till.tap(QStringLiteral("printer-transport-system"));
  saveAndWaitForClose(till, false);
  EXPECT_TRUE(till.find(QStringLiteral("printer-system-error"))->isVisible());
  EXPECT_EQ(textOf(till, "printer-system-error"), QStringLiteral("System printer name"));
  till.tap(QStringLiteral("printer-cancel"));
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return till.find(QStringLiteral("LocalPrinterEditorDialog")) == nullptr; }));
  // Cancelling closes the dialog without storing anything typed into it.
  EXPECT_EQ(storedPrinter(till), "null");
}

}  // namespace
}  // namespace cashier
