#pragma once

#include <QFrame>
#include <QString>
#include <cstdint>

#include "core/models/restaurant_table.h"

class QLabel;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class AppLocalizations;

/// How many guests sit down at a table: digits on a keypad, never more than
/// the table seats; Confirm closes the dialog with the number (from 1 up).
/// Its parts are "guest-dialog-value", "guest-dialog-cancel" and
/// "guest-dialog-confirm", the keypad's keys "numpad-key-" + key.
class GuestCountDialog : public QFrame {
  Q_OBJECT

 public:
  GuestCountDialog(const AppLocalizations& l10n, const core::RestaurantTable& table,
                   QString roomLabel, bool compact, QWidget* parent = nullptr);

  /// The digits typed so far.
  [[nodiscard]] const QString& entry() const { return m_entry; }
  [[nodiscard]] QSize sizeHint() const override;

 private:
  void typeDigit(const QString& digit);
  void showEntry();

  core::RestaurantTable m_table;
  bool m_compact;
  QString m_entry;
  QLabel* m_value;
  ui_kit::PosButton* m_confirm;
};

}  // namespace cashier
