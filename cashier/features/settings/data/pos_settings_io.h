#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include <QCoro/QCoroTask>
#include <QString>

#include "cashier/features/settings/domain/pos_settings.h"

namespace core {
class Clock;
}

namespace cashier {

class SettingsFileDialogs;

/// A settings file that is not one: not UTF-8, not JSON, or not in the
/// file's form. The message is what the user is shown.
class SettingsFileFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Moves a local settings record between tills as a JSON file, chosen in a
/// file dialog. Touches neither the holder nor the stored preference: the
/// caller decides what to export and applies what it imports.
class PosSettingsIo {
 public:
  static constexpr const char* kSaveTitle = "Sozlamalarni saqlash";
  static constexpr const char* kOpenTitle = "Sozlamalar faylini tanlang";
  static constexpr const char* kSuggestedName = "ravelt-pos-sozlamalari.json";
  static constexpr const char* kExtension = "json";
  static constexpr const char* kNotAnObject = "Yaroqsiz JSON tuzilishi";
  static constexpr const char* kNotASettingsFile = "Bu Ravelt POS sozlamalari fayli emas";
  static constexpr const char* kBadSettings = "Sozlamalar bo'limi yaroqsiz";

  PosSettingsIo(std::shared_ptr<SettingsFileDialogs> dialogs, const core::Clock& clock);

  /// The path written, or none when the dialog was cancelled. A file that
  /// cannot be written fails to the caller.
  QCoro::Task<std::optional<QString>> exportToFile(PosSettings settings);
  /// The record of the chosen file, or none when the dialog was cancelled.
  /// Fails with SettingsFileFormatError, or with the record reader's error
  /// for a key of the wrong type. The file's version is not looked at.
  QCoro::Task<std::optional<PosSettings>> importFromFile();

  /// The file's text for `settings` exported at `exportedAt`.
  [[nodiscard]] static QByteArray encode(const PosSettings& settings,
                                         const core::DateTime& exportedAt);
  /// The record in a settings file's bytes.
  [[nodiscard]] static PosSettings decode(const QByteArray& bytes);

 private:
  std::shared_ptr<SettingsFileDialogs> m_dialogs;
  const core::Clock& m_clock;
};

}  // namespace cashier
