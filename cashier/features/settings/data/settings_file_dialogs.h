#pragma once

#include <optional>

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace cashier {

/// The file dialogs of the settings file: the native ones in the till, a
/// fake with chosen paths in tests. `extension` is the one file extension
/// offered ("json").
class SettingsFileDialogs {
 public:
  virtual ~SettingsFileDialogs() = default;

  /// The path chosen to save to; none when cancelled.
  virtual QCoro::Task<std::optional<QString>> chooseSavePath(QString title, QString suggestedName,
                                                             QString extension) = 0;
  /// The contents of the one file chosen to open; none when cancelled or
  /// no file was picked. Fails when the file cannot be read.
  virtual QCoro::Task<std::optional<QByteArray>> chooseFileToOpen(QString title,
                                                                  QString extension) = 0;
};

/// The toolkit's file dialogs over `parent`, opened without a nested event
/// loop.
class QtSettingsFileDialogs final : public SettingsFileDialogs {
 public:
  explicit QtSettingsFileDialogs(QWidget* parent) : m_parent(parent) {}

  QCoro::Task<std::optional<QString>> chooseSavePath(QString title, QString suggestedName,
                                                     QString extension) override;
  QCoro::Task<std::optional<QByteArray>> chooseFileToOpen(QString title,
                                                          QString extension) override;

 private:
  QWidget* m_parent;
};

}  // namespace cashier
