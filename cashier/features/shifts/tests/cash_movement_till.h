#pragma once

// The shell's till with a session's cash movements screen open, and what the
// cash movement view suites do on it; made in cash_movement_till.cpp, so that
// each suite's file stays small to compile.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "cashier/app/tests/shell_till.h"

class QWidget;

namespace cashier {

class CashMovementsScreen;
class RecordCashMovementModal;

/// Three movement types as the server lists them: a deposit, a withdrawal
/// and an inactive withdrawal.
extern const char* const kCashMovementTypes;
/// The server's answer to a recorded deposit of 5000 in session "s1".
extern const char* const kRecordedMovement;

/// A cashier "u1" who may record cash movements, and `more`.
core::User mover(std::vector<std::string> more = {});
/// The text of the label `key` inside `root`, empty without one.
QString textOf(QWidget* root, const char* key);
/// The sum shown on the total card `card`.
QString amountOf(QWidget* root, const char* card);
/// Clicks the enabled button `key` inside `root`.
void tap(QWidget* root, const char* key);
/// Picks the type at `index` in the dialog's picker.
void choose(QWidget* modal, int index);
/// Types `keys` into the dialog's cleared amount field.
void typeAmount(QWidget* modal, const QString& keys);

/// The shell's till signed in with shift "s1", its movements screen open;
/// the list of "s1" answers `movements` with `status`.
class MovementsTill {
 public:
  explicit MovementsTill(std::string movements, core::User user = mover(), int status = 200);

  void list(std::string movements, int status = 200);
  [[nodiscard]] CashMovementsScreen* screen() const;
  /// Whether the page `key` of the screen is shown.
  [[nodiscard]] bool shows(const char* key) const;
  /// How often the list of "s1" was asked for.
  [[nodiscard]] std::size_t listed() const;
  /// Whether a reload that `act` sets going came back.
  bool reloadsAfter(const std::function<void()>& act);
  bool waitForList();
  /// Taps the add button and waits for the dialog and its picker.
  RecordCashMovementModal* openModal();

  ShellTill till;
};

}  // namespace cashier
