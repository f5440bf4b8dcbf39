/*
 * Keeps one printer config as JSON text under a single preferences key. Stored text that does not
 * parse or fit makes load return none, while save and clear throw when the preferences report
 * failure, so their callers must await them and expect an exception.
 */
#include "cashier/features/print/data/local_printer_store.h"

#include <exception>
#include <stdexcept>
#include <string>

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <nlohmann/json.hpp>

#include "cashier/core/utils/preferences.h"
#include "core/utils/json_parse.h"
#include "core/utils/json_text.h"

namespace cashier {

QCoro::Task<std::optional<printing::PrinterConfig>> LocalPrinterStore::load() const {
  const std::optional<std::string> text = m_preferences->getString(kKey);
  if (!text || text->empty()) co_return std::nullopt;
  // A value that no longer reads is no printer, without a word: printing
  // goes through the server until a new one is saved.
  try {
    const nlohmann::ordered_json json = core::parseOrderedJson(*text);
    // Valid JSON of another kind, such as [], also counts as no printer.
    if (!json.is_object()) co_return std::nullopt;
    co_return printing::PrinterConfig::fromJson(json);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

QCoro::Task<> LocalPrinterStore::save(printing::PrinterConfig config) const {
  // The coroutine holds its own reference, so the preferences outlive the co_await even if this
  // store is gone by then.
  const std::shared_ptr<Preferences> preferences = m_preferences;
  auto saving = preferences->setString(std::string(kKey), core::dumpJson(config.toJson()));
  if (!co_await saving) throw std::runtime_error("the local printer could not be stored");
}

QCoro::Task<> LocalPrinterStore::clear() const {
  const std::shared_ptr<Preferences> preferences = m_preferences;
  auto removing = preferences->remove(std::string(kKey));
  if (!co_await removing) throw std::runtime_error("the local printer could not be removed");
}

}  // namespace cashier
