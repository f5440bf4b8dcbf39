/*
 * Turns a settings record into a marked JSON file and back. Export encodes the record, asks for a
 * path and writes the bytes; import asks for a file's contents and decodes them. The static encode
 * and decode do the format work without dialog or clock, and must agree on the keys
 * "raveltPosConfig" and "settings".
 */
#include "cashier/features/settings/data/pos_settings_io.h"

#include <stdexcept>
#include <string>

#include <QFile>

#include <nlohmann/json.hpp>

#include "cashier/features/settings/data/settings_file_dialogs.h"
#include "core/utils/clock.h"
#include "core/utils/json_parse.h"
#include "core/utils/json_text.h"

namespace cashier {

// The clock is held by reference, so it must outlive this object; the dialogs are shared.
PosSettingsIo::PosSettingsIo(std::shared_ptr<SettingsFileDialogs> dialogs, const core::Clock& clock)
    : m_dialogs(std::move(dialogs)), m_clock(clock) {}

QByteArray PosSettingsIo::encode(const PosSettings& settings, const core::DateTime& exportedAt) {
  // The ordered JSON type keeps the insertion order, so the marker and version stand at the top of
  // the file, before the settings.
  nlohmann::ordered_json file;
  file["raveltPosConfig"] = true;
  file["version"] = 1;
  file["exportedAt"] = exportedAt.toLocal().toIso8601();
  file["settings"] = settings.toJson();
  return QByteArray::fromStdString(file.dump(2));
}

PosSettings PosSettingsIo::decode(const QByteArray& bytes) {
  const std::string text = bytes.toStdString();
  if (!core::isValidUtf8(text)) {
    throw SettingsFileFormatError("the file is not valid UTF-8 text");
  }
  nlohmann::json file;
  try {
    file = core::parseJson(text);
  } catch (const nlohmann::json::exception& e) {
    // Parser errors become the format error here, so a caller handles text that is not JSON like
    // any other file of the wrong form.
    throw SettingsFileFormatError(e.what());
  }
  if (!file.is_object()) throw SettingsFileFormatError(kNotAnObject);
  const auto marker = file.find("raveltPosConfig");
  // Only the boolean true passes: a marker of 1 or "true" is refused like a missing one.
  if (marker == file.end() || !marker->is_boolean() || !marker->get<bool>()) {
    throw SettingsFileFormatError(kNotASettingsFile);
  }
  const auto settings = file.find("settings");
  if (settings == file.end() || !settings->is_object()) throw SettingsFileFormatError(kBadSettings);
  return PosSettings::fromJson(*settings);
}

QCoro::Task<std::optional<QString>> PosSettingsIo::exportToFile(PosSettings settings) {
  // Made before the dialog opens.
  const QByteArray bytes = encode(settings, m_clock.now());
  auto choosing =
      m_dialogs->chooseSavePath(QString::fromUtf8(kSaveTitle), QString::fromUtf8(kSuggestedName),
                                QString::fromUtf8(kExtension));
  std::optional<QString> path = co_await std::move(choosing);
  if (!path) co_return std::nullopt;
  // "till" becomes "till.json" and "till.txt" becomes "till.txt.json"; "till.JSON" stays, as the
  // test ignores case.
  if (!path->toLower().endsWith(QStringLiteral(".json"))) path->append(QStringLiteral(".json"));
  QFile file(*path);
  // QFile buffers what it is given, so a full disk may show only at the flush; without that check
  // a cut-off file could be reported as written.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
      !file.flush()) {
    throw std::runtime_error("cannot write " + path->toStdString() + ": " +
                             file.errorString().toStdString());
  }
  co_return QString(*path);
}

QCoro::Task<std::optional<PosSettings>> PosSettingsIo::importFromFile() {
  auto choosing =
      m_dialogs->chooseFileToOpen(QString::fromUtf8(kOpenTitle), QString::fromUtf8(kExtension));
  const std::optional<QByteArray> bytes = co_await std::move(choosing);
  if (!bytes) co_return std::nullopt;
  co_return decode(*bytes);
}

}  // namespace cashier
