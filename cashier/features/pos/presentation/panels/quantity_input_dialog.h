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

/// A keypad for a whole number from 1 to `max`, opened with `initial`; the
/// first digit typed replaces it. Answers the number, or nothing when
/// dismissed.
///
/// Keys: "quantity-input-dialog", "quantity-input-value", the keypad's
/// "numpad-key-<digit>" and "numpad-key-backspace", "quantity-input-cancel",
/// "quantity-input-confirm".
QCoro::Task<std::optional<int64_t>> showQuantityInputDialog(QWidget* context,
                                                            const AppLocalizations& l10n,
                                                            int64_t initial,
                                                            QuantityInputOptions options = {});

}  // namespace cashier
