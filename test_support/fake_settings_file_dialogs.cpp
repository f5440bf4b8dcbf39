/*
 * Answers both dialogs from chosenPath without showing anything, after recording the opening, so
 * cancelled ones are recorded too. Saving only returns the path and writes no file.
 */
#include "test_support/fake_settings_file_dialogs.h"

#include <stdexcept>

#include <QFile>

namespace test_support {

QCoro::Task<std::optional<QString>> FakeSettingsFileDialogs::chooseSavePath(QString title,
                                                                            QString suggestedName,
                                                                            QString extension) {
  m_openings.push_back("save " + title.toStdString() + " " + suggestedName.toStdString() + " " +
                       extension.toStdString());
  co_return std::optional<QString>(chosenPath);
}

QCoro::Task<std::optional<QByteArray>> FakeSettingsFileDialogs::chooseFileToOpen(
    QString title, QString extension) {
  m_openings.push_back("open " + title.toStdString() + " " + extension.toStdString());
  if (!chosenPath) co_return std::nullopt;
  QFile file(*chosenPath);
  // A path that cannot be opened throws, while a cancel gives nullopt and an empty file gives
  // empty bytes.
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the chosen file");
  co_return file.readAll();
}

}  // namespace test_support
