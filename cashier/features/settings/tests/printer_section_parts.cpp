/*
 * Works the printer editor through the page's own buttons and reads the result back from the
 * till's stored preference. A test opens the editor, makes its edits, saves, and then compares the
 * stored text with one put through canonicalJson.
 */
#include "cashier/features/settings/tests/printer_section_parts.h"

#include <gtest/gtest.h>

#include "cashier/features/print/data/local_printer_store.h"
#include "cashier/features/settings/presentation/page/local_printer_editor.h"
#include "test_support/json_instances.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier::settings_test {
namespace {

nlohmann::json storedPrinterJson(SettingsPageTill& till) {
  const std::string text = till.storedPreference(std::string(LocalPrinterStore::kKey));
  // Parsing an empty text would throw, so a preference that is not set becomes JSON null.
  return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
}

}  // namespace

LocalPrinterEditorDialog* openEditor(SettingsPageTill& till) {
  till.tap(QStringLiteral("settings-printer-configure"));
  LocalPrinterEditorDialog* editor = nullptr;
  EXPECT_TRUE(test_support::waitUntil([&] {
    editor = till.find<LocalPrinterEditorDialog>(QStringLiteral("LocalPrinterEditorDialog"));
    return editor != nullptr;
  }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  // The pointer is tested first because the wait above may have run out without finding the
  // dialog.
  EXPECT_TRUE(test_support::waitUntil([&] { return editor && !editor->loadingPrinters(); }));
  return editor;
}

std::string storedPrinter(SettingsPageTill& till) {
  return storedPrinterJson(till).dump();
}

std::string storedPrinterAt(SettingsPageTill& till, const char* pointer) {
  const nlohmann::json printer = storedPrinterJson(till);
  const nlohmann::json::json_pointer at(pointer);
  // at() throws on a missing member, hence the check before it.
  return printer.contains(at) ? printer.at(at).dump() : std::string("<missing>");
}

std::string canonicalJson(std::string_view text) {
  return nlohmann::json::parse(text).dump();
}

void saveAndWaitForClose(SettingsPageTill& till, bool closes) {
  till.tap(QStringLiteral("printer-save"));
  if (closes) {
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return till.find(QStringLiteral("LocalPrinterEditorDialog")) == nullptr; }));
  }
  // Also reached when the editor stays open.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

}  // namespace cashier::settings_test
