#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cashier/features/settings/data/settings_file_dialogs.h"

namespace test_support {

/// File dialogs that answer with the path chosen beforehand (none: the user
/// cancels) and record each opening as "save <title> <name> <extension>" or
/// "open <title> <extension>". Opening reads the chosen file as the real
/// dialog does.
class FakeSettingsFileDialogs final : public cashier::SettingsFileDialogs {
 public:
  std::optional<QString> chosenPath;

  [[nodiscard]] const std::vector<std::string>& openings() const { return m_openings; }

  QCoro::Task<std::optional<QString>> chooseSavePath(QString title, QString suggestedName,
                                                     QString extension) override;
  QCoro::Task<std::optional<QByteArray>> chooseFileToOpen(QString title,
                                                          QString extension) override;

 private:
  std::vector<std::string> m_openings;
};

}  // namespace test_support
