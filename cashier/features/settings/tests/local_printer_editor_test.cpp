// The local printer editor's saves: a first setup from the recording
// spooler's list of system printers, and a stored TCP printer saved again.
#include <gtest/gtest.h>

#include <string>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "cashier/features/settings/presentation/page/local_printer_editor.h"
#include "cashier/features/settings/tests/printer_section_parts.h"
#include "cashier/features/settings/tests/settings_page_till.h"
#include "test_support/loopback_printer.h"
#include "test_support/recording_raw_spooler.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using settings_test::canonicalJson;
using settings_test::openEditor;
using settings_test::saveAndWaitForClose;
using settings_test::storedPrinter;
using settings_test::tcpPrinter;
using settings_test::textOf;

// Nothing is stored at first, so what the editor shows are its own defaults; the test then saves
// them untouched and clears the printer again.
TEST(PrinterSection,
     AFirstSetupPicksTheFirstListedPrinterAndStoresASystemPrinterWithoutRenderMode) {
  SettingsPageTill till;
  // The list has to be in place before the editor opens. XP-80 comes first, and that position
  // alone makes it the selected queue.
  till.spooler->setPrinters({"XP-80", "Office"});
  LocalPrinterEditorDialog* editor = openEditor(till);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(till.find<QLineEdit>(QStringLiteral("printer-name"))->text(), QStringLiteral("Local"));
  EXPECT_EQ(till.find<QLineEdit>(QStringLiteral("printer-port"))->text(), QStringLiteral("9100"));
  // One button of each pair is checked here and its counterpart below is not, which covers
  // transport, paper width and render mode.
  for (const char* chosen :
       {"printer-transport-system", "printer-paper-80", "printer-render-escpos"}) {
    EXPECT_TRUE(till.find<QAbstractButton>(QString::fromLatin1(chosen))->isChecked()) << chosen;
  }
  for (const char* other : {"printer-transport-tcp", "printer-paper-58", "printer-render-raster"}) {
    EXPECT_FALSE(till.find<QAbstractButton>(QString::fromLatin1(other))->isChecked()) << other;
  }
  EXPECT_EQ(till.find<QComboBox>(QStringLiteral("printer-encoding"))->currentText(),
            QStringLiteral("utf-8"));
  EXPECT_EQ(till.find<QComboBox>(QStringLiteral("printer-encoding"))->count(), 5);
  auto* picker = till.find<QComboBox>(QStringLiteral("printer-system-combo"));
  EXPECT_TRUE(picker->isVisible());
  EXPECT_EQ(picker->currentText(), QStringLiteral("XP-80"));
  test_support::saveScreenshot(till.window, "settings_printer_editor_system");

  saveAndWaitForClose(till);
  // Both sides are compared in canonical form. The escpos choice leaves no renderMode key behind,
  // whereas the raster choice in the next test does, and the port 9100 shown in the form isn't
  // stored for a system printer.
  EXPECT_EQ(storedPrinter(till), canonicalJson(R"({"id":"local","name":"Local",
      "role":"receipt","transport":{"type":"system","queue":"XP-80"},"encoding":"utf-8",
      "paperWidthMm":80})"));
  // The status text is polled, since it may change only some time after the dialog has closed.
  EXPECT_TRUE(test_support::waitUntil([&] {
    return textOf(till, "settings-printer-status") == QStringLiteral("Local · XP-80 · 80mm");
  }));
  EXPECT_TRUE(till.find(QStringLiteral("settings-printer-clear"))->isVisible());

  till.tap(QStringLiteral("settings-printer-clear"));
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return textOf(till, "settings-printer-status") == QStringLiteral("Not configured"); }));
  // A cleared printer reads back as the text "null", the same as one that was never set up.
  EXPECT_EQ(storedPrinter(till), "null");
}

// Loads a stored printer into the form, changes only the render mode and saves. Its id, name and
// address must survive the round trip.
TEST(PrinterSection, AStoredTcpPrinterIsSavedAgainAsAReceiptPrinterWithA4SecondConnect) {
  test_support::LoopbackPrinter printer;
  SettingsPageTill till({.printer = tcpPrinter(printer.port(), true)});
  // A visible clear button signals that the stored printer has reached the page. Opening the
  // editor earlier could show the defaults of a first setup instead.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return till.find(QStringLiteral("settings-printer-clear"))->isVisible(); }));
  openEditor(till);
  EXPECT_TRUE(till.find<QAbstractButton>(QStringLiteral("printer-transport-tcp"))->isChecked());
  EXPECT_EQ(till.find<QLineEdit>(QStringLiteral("printer-host"))->text(),
            QStringLiteral("127.0.0.1"));
  EXPECT_EQ(till.find<QLineEdit>(QStringLiteral("printer-port"))->text(),
            QString::number(printer.port()));
  // The single edit; it accounts for the renderMode key in the stored result and for the "rasm"
  // ending of the status line.
  till.tap(QStringLiteral("printer-render-raster"));
  test_support::saveScreenshot(till.window, "settings_printer_editor_tcp");
  saveAndWaitForClose(till);
  // The text is put together in pieces because the port belongs to the loopback printer and is
  // known only at run time. The id "front" must not turn into "local", the id that a first setup
  // gets.
  std::string expected = R"({"id":"front","name":"Kassa",
      "role":"receipt","transport":{"type":"tcp","host":"127.0.0.1","port":)";
  expected += std::to_string(printer.port());
  expected += R"(,
      "connectTimeoutMs":4000},"encoding":"utf-8","paperWidthMm":80,"renderMode":"raster"})";
  EXPECT_EQ(storedPrinter(till), canonicalJson(expected));
  EXPECT_TRUE(test_support::waitUntil([&] {
    return textOf(till, "settings-printer-status") ==
           QStringLiteral("Kassa · TCP 127.0.0.1:%1 · 80mm · rasm").arg(printer.port());
  }));
}

}  // namespace
}  // namespace cashier
