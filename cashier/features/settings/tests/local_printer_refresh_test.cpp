// The local printer editor over a list of system printers that changes: a
// typed name and a stored encoding survive a refresh of the list.
#include <gtest/gtest.h>

#include <string>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "cashier/features/settings/tests/printer_section_parts.h"
#include "cashier/features/settings/tests/settings_page_till.h"
#include "test_support/recording_raw_spooler.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using settings_test::openEditor;
using settings_test::saveAndWaitForClose;
using settings_test::storedPrinterAt;

// One editor session sees three listings: an empty one, one with a single printer, and a repeat of
// the same. The free field gives way to the picker on the way, so the typed name has to pass from
// one widget to the other.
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
  // Index 5 is the last of six, so the stored encoding comes after the five standing choices and
  // replaces none of them.
  EXPECT_EQ(encoding->itemText(5), QStringLiteral("cp437"));
  EXPECT_EQ(encoding->currentText(), QStringLiteral("cp437"));
  // The system lists no printer: the free field, with the stored queue.
  auto* field = till.find<QLineEdit>(QStringLiteral("printer-system-field"));
  EXPECT_TRUE(field->isVisible());
  EXPECT_TRUE(till.find(QStringLiteral("printer-system-note"))->isVisible());
  EXPECT_EQ(field->text(), QStringLiteral("Old"));
  // keyClicks adds to the text already there, so without the clear "Old" would stay part of the
  // name.
  field->clear();
  QTest::keyClicks(field, QStringLiteral("By hand"));

  till.spooler->setPrinters({"XP-80"});
  till.tap(QStringLiteral("printer-system-refresh"));
  auto* picker = till.find<QComboBox>(QStringLiteral("printer-system-combo"));
  ASSERT_TRUE(test_support::waitUntil([&] { return picker->isVisible(); }));
  // XP-80 and the typed name, which the system does not list.
  EXPECT_EQ(picker->count(), 2);
  EXPECT_EQ(picker->itemText(0), QStringLiteral("XP-80"));
  EXPECT_EQ(picker->currentText(), QStringLiteral("By hand"));
  till.tap(QStringLiteral("printer-combo-refresh"));
  // One listing before the two refreshes and one for each. The picker is already visible here, so
  // its visibility alone would not prove that the second refresh ran.
  ASSERT_TRUE(test_support::waitUntil([&] { return till.spooler->listings() == 3; }));
  ASSERT_TRUE(test_support::waitUntil([&] { return picker->isVisible(); }));
  EXPECT_EQ(picker->count(), 2);
  EXPECT_EQ(picker->currentText(), QStringLiteral("By hand"));
  saveAndWaitForClose(till);
  // The value is compared as JSON text, hence the inner quotes.
  EXPECT_EQ(storedPrinterAt(till, "/transport/queue"), R"("By hand")");
  EXPECT_EQ(storedPrinterAt(till, "/encoding"), R"("cp437")");
}

}  // namespace
}  // namespace cashier
