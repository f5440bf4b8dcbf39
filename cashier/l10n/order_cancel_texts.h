#pragma once

#include <string>

#include <QString>

#include "cashier/l10n/app_localizations.h"

namespace cashier {

/// The title of the approval that cancelling an order asks for, at the
/// terminal and in the overview alike.
inline constexpr LocalizedText kCancelOrderTitle{
    "Cancel order", "Отменить заказ", "Buyurtmani bekor qilish", "Буюртмани бекор қилиш"};
// %1: the short id of the order (`shortOrderId`).
inline constexpr LocalizedText kCancellingOrder{"Cancelling #%1", "Отмена #%1",
                                                "#%1 bekor qilinmoqda", "#%1 бекор қилинмоқда"};

/// The first eight characters of an order's id, as the approver sees it.
[[nodiscard]] inline QString shortOrderId(const std::string& id) {
  return QString::fromStdString(id.size() <= 8 ? id : id.substr(0, 8));
}

}  // namespace cashier
