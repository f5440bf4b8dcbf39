#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace cashier {

class AppLocalizations;

struct QuantityInputOptions {
  QString itemName{};
  int64_t max = 9999;
  std::optional<QString> title{};
};

/// What the keypad holds: the digits typed so far and whether the next key
/// replaces them. Pure, so that every key can be checked without a dialog.
struct QuantityKeypadState {
  QString input;
  bool replace = true;
  int64_t max = 9999;

  static QuantityKeypadState opened(int64_t initial, int64_t max);
  /// A key "0" to "9" or "00"; a key that would go past `max` (in digits or
  /// in value) is ignored, though it still ends the replacing.
  void press(const QString& key);
  void backspace();
  /// The digits as a number, 0 when they do not read as one.
  [[nodiscard]] int64_t value() const;
  /// Above 0 and at most `max`.
  [[nodiscard]] bool valid() const;
};

/// A keypad for a whole number from 1 to `max`, opened with `initial`; the
/// first key replaces it. It takes no keyboard input, only taps. Answers the
/// number, or nothing when cancelled or dismissed by a tap outside.
///
/// Keys: "numpad-panel", "numpad-caption", "numpad-name", "numpad-display-box",
/// "qty-display", "numpad-key-<key>" with its "numpad-key-label-<key>",
/// "numpad-key-backspace", "numpad-cancel", "numpad-apply".
QCoro::Task<std::optional<int64_t>> showQuantityInputDialog(QWidget* context,
                                                            const AppLocalizations& l10n,
                                                            int64_t initial,
                                                            QuantityInputOptions options = {});

}  // namespace cashier
