/*
 * Shows Qt file dialogs as awaitable tasks, for saving and for opening one file. Both methods
 * build a dialog through dialogFor, set its mode and await chosenFile, which also disposes of the
 * dialog. Saving ends with the path alone, while opening goes on to read the file's contents.
 */
#include "cashier/features/settings/data/settings_file_dialogs.h"

#include <stdexcept>

#include <QCoroSignal>
#include <QFile>
#include <QFileDialog>
#include <QPointer>

namespace cashier {
namespace {

// Shows `dialog` and ends with its one chosen file; none when cancelled.
QCoro::Task<std::optional<QString>> chosenFile(QFileDialog* dialog) {
  // The parent owns the dialog and can delete it during the wait; the guard then turns null, and
  // the dialog must not be touched.
  QPointer<QFileDialog> guard(dialog);
  dialog->open();
  const int result = co_await qCoro(dialog, &QFileDialog::finished);
  if (!guard) co_return std::nullopt;
  const QStringList files = dialog->selectedFiles();
  // Deletion is left to the event loop, since this code may be running inside the dialog's own
  // finished signal. The selection is read before it.
  dialog->deleteLater();
  if (result != QDialog::Accepted || files.isEmpty()) co_return std::nullopt;
  co_return QString(files.front());
}

QFileDialog* dialogFor(QWidget* parent, const QString& title, const QString& extension) {
  auto* dialog = new QFileDialog(parent, title);
  dialog->setNameFilter(QStringLiteral("*.") + extension);
  // With no default suffix the dialog returns the name as typed; PosSettingsIo adds ".json"
  // itself.
  dialog->setDefaultSuffix(QString());
  return dialog;
}

}  // namespace

QCoro::Task<std::optional<QString>> QtSettingsFileDialogs::chooseSavePath(QString title,
                                                                          QString suggestedName,
                                                                          QString extension) {
  QFileDialog* dialog = dialogFor(m_parent, title, extension);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->selectFile(suggestedName);
  co_return co_await chosenFile(dialog);
}

QCoro::Task<std::optional<QByteArray>> QtSettingsFileDialogs::chooseFileToOpen(QString title,
                                                                               QString extension) {
  QFileDialog* dialog = dialogFor(m_parent, title, extension);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  const std::optional<QString> path = co_await chosenFile(dialog);
  if (!path) co_return std::nullopt;
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("cannot read " + path->toStdString() + ": " +
                             file.errorString().toStdString());
  }
  co_return file.readAll();
}

}  // namespace cashier
