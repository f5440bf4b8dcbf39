// The printer card and the local printer editor over the real print service,
// the local printer store in a fresh preference file, a TCP printer on the
// loopback printer and the recording spooler's list of system printers.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <nlohmann/json.hpp>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/print/data/local_printer_store.h"
#include "cashier/features/print/domain/receipt_strings.h"
#include "cashier/features/print/presentation/print_stress_test_dialog.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/settings/presentation/page/local_printer_editor.h"
#include "cashier/features/settings/presentation/page/printer_section.h"
#include "cashier/features/settings/presentation/page/settings_rows.h"
#include "cashier/features/settings/tests/settings_page_till.h"
#include "test_support/esc_pos_decoder.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/loopback_printer.h"
#include "test_support/quiet_loop.h"
#include "test_support/recording_raw_spooler.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// A printer on the loopback printer; the editor's test gives it what a save
// leaves out.
printing::PrinterConfig tcpPrinter(quint16 port, bool unusual = false) {
  printing::PrinterConfig printer;
  printer.id = "front";
  printer.name = "Kassa";
  if (unusual) {
    printer.role = printing::PrinterRole::kitchen;
    printer.leftMarginDots = 12;
    printer.userFontSize = 2;
  }
  printer.transport = printing::TcpPrinterTransport{
      .host = "127.0.0.1", .port = port, .connectTimeout = std::chrono::seconds(9)};
  return printer;
}

QString textOf(const SettingsPageTill& till, const char* key) {
  auto* label = till.find<QLabel>(QString::fromLatin1(key));
  return label != nullptr ? label->text() : QStringLiteral("<none>");
}

QString barText(const SettingsPageTill& till) {
  QWidget* bar = till.navigator->messageBars().current();
  if (bar == nullptr) return {};
  auto* label = bar->findChild<QLabel*>();
  return label != nullptr ? label->text() : QString();
}

LocalPrinterEditorDialog* openEditor(SettingsPageTill& till) {
  till.tap(QStringLiteral("settings-printer-configure"));
  LocalPrinterEditorDialog* editor = nullptr;
  EXPECT_TRUE(test_support::waitUntil([&] {
    editor = till.find<LocalPrinterEditorDialog>(QStringLiteral("LocalPrinterEditorDialog"));
    return editor != nullptr;
  }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_TRUE(test_support::waitUntil([&] { return editor && !editor->loadingPrinters(); }));
  return editor;
}

nlohmann::json storedPrinter(SettingsPageTill& till) {
  const std::string text = till.storedPreference(std::string(LocalPrinterStore::kKey));
  return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
}

void saveAndWaitForClose(SettingsPageTill& till, bool closes = true) {
  till.tap(QStringLiteral("printer-save"));
  if (closes) {
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return till.find(QStringLiteral("LocalPrinterEditorDialog")) == nullptr; }));
  }
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

TEST(PrinterSection, WithoutAPrintServiceATestPrintShowsTheRedBarAndAsksNothing) {
  SettingsPageTill till;
  EXPECT_EQ(textOf(till, "settings-printer-status"), QStringLiteral("Not configured"));
  EXPECT_FALSE(till.find(QStringLiteral("settings-printer-clear"))->isVisible());
  till.tap(QStringLiteral("settings-test-print"));
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return barText(till) == QStringLiteral("WS connection not ready yet"); }));
  EXPECT_FALSE(till.find(QStringLiteral("settings-last-job"))->isVisible());
}

TEST(PrinterSection, TwoTestPrintsReachTheLocalPrinterAndTheLastJobShowsTheSecondId) {
  test_support::LoopbackPrinter printer;
  SettingsPageTill till({.printer = tcpPrinter(printer.port())});
  ASSERT_TRUE(test_support::waitUntil([&] {
    return textOf(till, "settings-printer-status") ==
           QStringLiteral("Kassa · TCP 127.0.0.1:%1 · 80mm").arg(printer.port());
  }));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return till.container->read(localPrintDispatcherProvider) != nullptr; }));
  auto* section = till.find<PrinterSection>(QStringLiteral("PrinterSection"));
  till.tap(QStringLiteral("settings-test-print"));
  ASSERT_TRUE(test_support::waitUntil([&] { return section->lastJobId().has_value(); }));
  const std::string first = *section->lastJobId();
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return barText(till) == QStringLiteral("Test print requested"); }));
  ASSERT_TRUE(test_support::waitUntil([&] {
    till.timers->advance(std::chrono::milliseconds(10));  // the dispatcher's own timers
    return printer.connectionCount() == 1 && !printer.bytesOf(0).empty();
  }));
  ASSERT_TRUE(test_support::waitUntil([&] {
    till.timers->advance(std::chrono::milliseconds(10));
    const auto lines = test_support::decodeEscPos(printer.bytesOf(0)).textLines();
    return std::find(lines.begin(), lines.end(), "This is a test print.") != lines.end();
  }));
  // The date label, a blank and the local time as the wire writes it.
  const std::string stamp =
      ReceiptStrings{}.date() + " " + till.clock.now().toLocal().toIso8601().substr(0, 11);
  const auto lines = test_support::decodeEscPos(printer.bytesOf(0)).textLines();
  EXPECT_NE(
      std::find_if(lines.begin(), lines.end(),
                   [&](const std::string& line) { return line.find(stamp) != std::string::npos; }),
      lines.end())
      << stamp;

  till.tap(QStringLiteral("settings-test-print"));
  ASSERT_TRUE(test_support::waitUntil([&] { return section->lastJobId() != first; }));
  EXPECT_EQ(textOf(till, "settings-last-job"),
            QStringLiteral("Last job: ") +
                QString::fromStdString(section->lastJobId()->substr(0, 8)) + QStringLiteral("…"));
  test_support::saveScreenshot(till.window, "settings_printer_card");
}

TEST(PrinterSection, ALongPressOpensTheStressTestInsteadOfPrinting) {
  SettingsPageTill till;
  auto* button = till.find(QStringLiteral("settings-test-print"));
  QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return till.window.findChild<CashierPrintStressTestDialog*>() != nullptr; }));
  QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_TRUE(barText(till).isEmpty()) << "no test print was tried";
}

TEST(PrinterSection,
     AFirstSetupPicksTheFirstListedPrinterAndStoresASystemPrinterWithoutRenderMode) {
  SettingsPageTill till;
  till.spooler->setPrinters({"XP-80", "Office"});
  LocalPrinterEditorDialog* editor = openEditor(till);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(till.find<QLineEdit>(QStringLiteral("printer-name"))->text(), QStringLiteral("Local"));
  EXPECT_EQ(till.find<QLineEdit>(QStringLiteral("printer-port"))->text(), QStringLiteral("9100"));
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
  EXPECT_EQ(storedPrinter(till), nlohmann::json::parse(R"({"id":"local","name":"Local",
      "role":"receipt","transport":{"type":"system","queue":"XP-80"},"encoding":"utf-8",
      "paperWidthMm":80})"));
  EXPECT_TRUE(test_support::waitUntil([&] {
    return textOf(till, "settings-printer-status") == QStringLiteral("Local · XP-80 · 80mm");
  }));
  EXPECT_TRUE(till.find(QStringLiteral("settings-printer-clear"))->isVisible());

  till.tap(QStringLiteral("settings-printer-clear"));
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return textOf(till, "settings-printer-status") == QStringLiteral("Not configured"); }));
  EXPECT_TRUE(storedPrinter(till).is_null());
}

TEST(PrinterSection, AStoredTcpPrinterIsSavedAgainAsAReceiptPrinterWithA4SecondConnect) {
  test_support::LoopbackPrinter printer;
  SettingsPageTill till({.printer = tcpPrinter(printer.port(), true)});
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return till.find(QStringLiteral("settings-printer-clear"))->isVisible(); }));
  openEditor(till);
  EXPECT_TRUE(till.find<QAbstractButton>(QStringLiteral("printer-transport-tcp"))->isChecked());
  EXPECT_EQ(till.find<QLineEdit>(QStringLiteral("printer-host"))->text(),
            QStringLiteral("127.0.0.1"));
  EXPECT_EQ(till.find<QLineEdit>(QStringLiteral("printer-port"))->text(),
            QString::number(printer.port()));
  till.tap(QStringLiteral("printer-render-raster"));
  test_support::saveScreenshot(till.window, "settings_printer_editor_tcp");
  saveAndWaitForClose(till);
  nlohmann::json expected = nlohmann::json::parse(R"({"id":"front","name":"Kassa",
      "role":"receipt","transport":{"type":"tcp","host":"127.0.0.1","port":0,
      "connectTimeoutMs":4000},"encoding":"utf-8","paperWidthMm":80,"renderMode":"raster"})");
  expected["transport"]["port"] = printer.port();
  EXPECT_EQ(storedPrinter(till), expected);
  EXPECT_TRUE(test_support::waitUntil([&] {
    return textOf(till, "settings-printer-status") ==
           QStringLiteral("Kassa · TCP 127.0.0.1:%1 · 80mm · rasm").arg(printer.port());
  }));
}

TEST(PrinterSection, TheFormReadsThePortAsTheTillMaySendToItAndRefusesWhatAPortCannotBe) {
  struct Case {
    const char* transport;
    const char* host;
    const char* port;
    const char* systemPrinter;
    LocalPrinterFault fault;
    int64_t savedPort;
  };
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
    const LocalPrinterForm form{.id = std::nullopt,
                                .name = "  ",
                                .transport = c.transport,
                                .systemPrinter = c.systemPrinter,
                                .host = c.host,
                                .port = c.port};
    EXPECT_EQ(checkLocalPrinterForm(form), c.fault);
    if (c.fault != LocalPrinterFault::none) continue;
    const printing::PrinterConfig saved = localPrinterFromForm(form);
    EXPECT_EQ(saved.name, "Local");
    EXPECT_EQ(saved.id, "local");
    if (const auto* tcp = saved.transport.as<printing::TcpPrinterTransport>()) {
      EXPECT_EQ(tcp->port, c.savedPort);
      EXPECT_EQ(tcp->host, "10.0.0.5");
      EXPECT_EQ(tcp->connectTimeout, std::chrono::milliseconds(4000));
    } else {
      EXPECT_EQ(saved.transport.as<printing::SystemPrinterTransport>()->queue, "XP-80");
    }
  }
}

TEST(PrinterSection, SaveShowsWhichFieldRefusesAndKeepsTheEditorOpen) {
  SettingsPageTill till;
  till.spooler->failListing();
  openEditor(till);
  // The list could not be read: the free field to type a name in.
  EXPECT_TRUE(till.find(QStringLiteral("printer-system-field"))->isVisible());
  EXPECT_TRUE(till.find(QStringLiteral("printer-system-note"))->isVisible());
  till.tap(QStringLiteral("printer-transport-tcp"));
  saveAndWaitForClose(till, false);
  EXPECT_TRUE(till.find(QStringLiteral("printer-host-error"))->isVisible());
  EXPECT_EQ(textOf(till, "printer-host-error"), QStringLiteral("Host"));

  till.find<QLineEdit>(QStringLiteral("printer-host"))->setText(QStringLiteral("10.0.0.5"));
  till.find<QLineEdit>(QStringLiteral("printer-port"))->setText(QStringLiteral("70000"));
  saveAndWaitForClose(till, false);
  EXPECT_FALSE(till.find(QStringLiteral("printer-host-error"))->isVisible());
  EXPECT_TRUE(till.find(QStringLiteral("printer-port-error"))->isVisible());
  EXPECT_NE(till.find(QStringLiteral("LocalPrinterEditorDialog")), nullptr);
  EXPECT_TRUE(storedPrinter(till).is_null()) << "nothing was saved";

  till.tap(QStringLiteral("printer-transport-system"));
  saveAndWaitForClose(till, false);
  EXPECT_TRUE(till.find(QStringLiteral("printer-system-error"))->isVisible());
  EXPECT_EQ(textOf(till, "printer-system-error"), QStringLiteral("System printer name"));
  till.tap(QStringLiteral("printer-cancel"));
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return till.find(QStringLiteral("LocalPrinterEditorDialog")) == nullptr; }));
  EXPECT_TRUE(storedPrinter(till).is_null());
}

TEST(PrinterSection, ATypedNameSurvivesARefreshAndAStoredEncodingIsOfferedAsASixth) {
  printing::PrinterConfig stored;
  stored.id = "local";
  stored.name = "Local";
  stored.encoding = "cp437";
  stored.transport = printing::SystemPrinterTransport{.queue = "Old"};
  SettingsPageTill till({.printer = stored});
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return till.find(QStringLiteral("settings-printer-clear"))->isVisible(); }));
  openEditor(till);
  auto* encoding = till.find<QComboBox>(QStringLiteral("printer-encoding"));
  EXPECT_EQ(encoding->count(), 6);
  EXPECT_EQ(encoding->itemText(5), QStringLiteral("cp437"));
  EXPECT_EQ(encoding->currentText(), QStringLiteral("cp437"));
  // The system lists no printer: the free field, with the stored queue.
  auto* field = till.find<QLineEdit>(QStringLiteral("printer-system-field"));
  EXPECT_TRUE(field->isVisible());
  EXPECT_TRUE(till.find(QStringLiteral("printer-system-note"))->isVisible());
  EXPECT_EQ(field->text(), QStringLiteral("Old"));
  field->clear();
  QTest::keyClicks(field, QStringLiteral("By hand"));

  till.spooler->setPrinters({"XP-80"});
  till.tap(QStringLiteral("printer-system-refresh"));
  auto* picker = till.find<QComboBox>(QStringLiteral("printer-system-combo"));
  ASSERT_TRUE(test_support::waitUntil([&] { return picker->isVisible(); }));
  EXPECT_EQ(picker->count(), 2);
  EXPECT_EQ(picker->itemText(0), QStringLiteral("XP-80"));
  EXPECT_EQ(picker->currentText(), QStringLiteral("By hand"));
  till.tap(QStringLiteral("printer-combo-refresh"));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.spooler->listings() == 3; }));
  ASSERT_TRUE(test_support::waitUntil([&] { return picker->isVisible(); }));
  EXPECT_EQ(picker->count(), 2);
  EXPECT_EQ(picker->currentText(), QStringLiteral("By hand"));
  saveAndWaitForClose(till);
  EXPECT_EQ(storedPrinter(till)["transport"]["queue"], "By hand");
  EXPECT_EQ(storedPrinter(till)["encoding"], "cp437");
}

}  // namespace
}  // namespace cashier
