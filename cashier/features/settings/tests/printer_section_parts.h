#pragma once

// What the printer card's and the printer editor's tests share: a printer on
// the loopback printer, the text of a label of the page, the editor opened and
// saved, and the stored printer as a JSON text in one form (the JSON library
// stays in the .cpp, out of the tests' compiles).

#include <chrono>
#include <string>
#include <string_view>

#include <QLabel>
#include <QString>

#include "cashier/features/settings/tests/settings_page_till.h"
#include "printing/printer_config.h"

namespace cashier {
class LocalPrinterEditorDialog;
}

namespace cashier::settings_test {

// A printer on the loopback printer; the editor's test gives it what a save
// leaves out.
inline printing::PrinterConfig tcpPrinter(quint16 port, bool unusual = false) {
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

inline QString textOf(const SettingsPageTill& till, const char* key) {
  auto* label = till.find<QLabel>(QString::fromLatin1(key));
  return label != nullptr ? label->text() : QStringLiteral("<none>");
}

/// Opens the editor from the card and waits until it has listed the printers.
LocalPrinterEditorDialog* openEditor(SettingsPageTill& till);

/// Taps save and, when the save `closes` the editor, waits until it has.
void saveAndWaitForClose(SettingsPageTill& till, bool closes = true);

/// The stored printer as `canonicalJson` writes it, "null" when none is stored.
std::string storedPrinter(SettingsPageTill& till);

/// The stored printer's member at the JSON pointer, in the same form, or
/// "<missing>".
std::string storedPrinterAt(SettingsPageTill& till, const char* pointer);

/// A JSON text with its keys sorted and no spaces, so that two texts of the
/// same document are equal.
std::string canonicalJson(std::string_view text);

}  // namespace cashier::settings_test
