#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include "core/models/user.h"
#include "ui_kit/icons.h"

class QLabel;
class QPushButton;

namespace ui_kit {
class Numpad;
class Spinner;
}  // namespace ui_kit

namespace cashier {

class Consumer;
class ProviderContainer;

/// What the approval dialog asks for.
struct ManagerApproval {
  QString title;
  /// What is being approved, in the caller's words.
  QString message;
  ui_kit::Icon icon = ui_kit::Icon::shield;
  /// The key the approver must hold; without one the approver must be an
  /// administrator.
  std::optional<std::string> permission = std::nullopt;
};

/// The dialog in which an entitled colleague types a four-digit PIN on the
/// spot. The server checks the PIN; whether the employee it names may approve
/// is decided here. The keypad is the only input, a tap outside does not close
/// it, and it closes with the approver or, by "Cancel", with nothing.
class ManagerApprovalModal : public QWidget {
 public:
  ManagerApprovalModal(Consumer& consumer, ManagerApproval request, QWidget* parent = nullptr);

  /// Opens the dialog on the navigator of `context` and waits for it.
  static QCoro::Task<std::optional<core::User>> open(QWidget* context, ProviderContainer& container,
                                                     ManagerApproval request);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void typeDigit(const QString& digit);
  void removeDigit();
  void clearDigits();
  QCoro::Task<> validate();
  void refuse(QString error);
  void close(const core::User& approver);
  void render();

  Consumer& m_consumer;
  ManagerApproval m_request;
  QString m_pin;
  std::optional<QString> m_error;
  bool m_busy = false;
  qreal m_width = 0;
  qreal m_radius = 0;

  QLabel* m_title;
  QLabel* m_message;
  QWidget* m_dots;
  QWidget* m_errorRow;
  QLabel* m_errorLine;
  ui_kit::Numpad* m_numpad;
  QWidget* m_busyRow;
  QPushButton* m_cancel;
};

}  // namespace cashier

Q_DECLARE_METATYPE(core::User)
