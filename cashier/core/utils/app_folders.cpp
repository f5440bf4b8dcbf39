#include "cashier/core/utils/app_folders.h"

#include <QStandardPaths>
#include <QString>

namespace cashier {

std::optional<std::filesystem::path> applicationDataFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (folder.isEmpty()) return std::nullopt;
  // From UTF-16: a narrow text would be read in the system's code page on
  // Windows and lose a user name outside it.
  return std::filesystem::path(folder.toStdU16String());
}

}  // namespace cashier
