#pragma once

// First: the records before any Qt header.
#include "core/models/shift.h"

#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

class QLabel;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class Consumer;
class ProviderContainer;

/// Closes another till's open session with a counted cash amount, carrying
/// its open orders into the next shift; no fiscal report and no printout.
/// Its frame is the box it is shown in (`forceCloseSessionBox`). Closes its
/// dialog with true once the server closed the session; a failure keeps it
/// open with the server's message and the typed amount.
///
/// Keys: "ForceCloseSessionDialog", "force_close_title", "force_close_dismiss",
/// the rows "force_close_cashier", "force_close_terminal",
/// "force_close_expected" (each with its "value"), "force_close_info",
/// "force_close_amount", "force_close_error", the keypad's "numpad-key-…",
/// "forceClose".
class ForceCloseSessionDialog : public QWidget {
  Q_OBJECT

 public:
  ForceCloseSessionDialog(Consumer& consumer, core::Shift session, QString managerName,
                          QWidget* parent = nullptr);

  /// The amount as typed, "0" when nothing is.
  [[nodiscard]] const QString& amountText() const { return m_amount; }
  [[nodiscard]] bool busy() const { return m_busy; }

 private:
  void press(const QString& key);
  void backspace();
  void showAmount();
  void setBusy(bool busy);
  void setError(const QString& text);
  QCoro::Task<> submit();

  Consumer& m_consumer;
  core::Shift m_session;
  QString m_managerName;
  QString m_amount = QStringLiteral("0");
  bool m_busy = false;
  QLabel* m_amountText;
  QLabel* m_error;
  ui_kit::PosButton* m_dismiss;
  ui_kit::PosButton* m_submit;
};

/// `dialog` in the box it is shown in: the modal card, 400 wide (scaled)
/// with 24 of padding around it.
///
/// Keys: "forceCloseBox".
[[nodiscard]] QWidget* forceCloseSessionBox(QWidget* context, QWidget* dialog);

/// Shows the force-close dialog of `session` in its box over `context`; a
/// tap outside closes it with no answer when `barrierDismissible`. True once
/// the session was closed, none otherwise.
QCoro::Task<std::optional<bool>> showForceCloseSessionDialog(QWidget* context,
                                                             ProviderContainer& container,
                                                             core::Shift session,
                                                             QString managerName,
                                                             bool barrierDismissible);

}  // namespace cashier
