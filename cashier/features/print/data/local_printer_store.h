#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <QCoro/QCoroTask>

#include "printing/printer_config.h"

namespace cashier {

class Preferences;

/// The till's own printer, as the JSON text of its config in the
/// preferences. None stored means the till prints through the server.
class LocalPrinterStore {
 public:
  static constexpr std::string_view kKey = "cashier.localPrinter";

  explicit LocalPrinterStore(std::shared_ptr<Preferences> preferences = nullptr)
      : m_preferences(std::move(preferences)) {}

  /// The stored printer; none when nothing (or an empty text) is stored or
  /// what is stored cannot be read, which is left as it is.
  [[nodiscard]] QCoro::Task<std::optional<printing::PrinterConfig>> load() const;
  /// Ends once the file holds it; throws when it could not be stored.
  [[nodiscard]] QCoro::Task<> save(printing::PrinterConfig config) const;
  /// Removes the printer; throws when the file could not drop it.
  [[nodiscard]] QCoro::Task<> clear() const;

  bool operator==(const LocalPrinterStore&) const = default;

 private:
  std::shared_ptr<Preferences> m_preferences;
};

}  // namespace cashier
