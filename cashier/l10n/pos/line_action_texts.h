#pragma once

#include "cashier/l10n/app_localizations.h"

namespace cashier::line_action_text {

// The titles and refusals of what the cashier does to one line of the order.

inline constexpr LocalizedText kRemoveFailed{
    "Failed to remove product", "Не удалось удалить продукт", "Mahsulotni o'chirib bo'lmadi",
    "Маҳсулотни ўчириб бўлмади"};
inline constexpr LocalizedText kQuantityFailed{
    "Failed to change quantity", "Не удалось изменить количество", "Miqdorni o'zgartirib bo'lmadi",
    "Миқдорни ўзгартириб бўлмади"};
inline constexpr LocalizedText kRemoveTitle{"Remove item", "Удалить позицию",
                                            "Mahsulotni o'chirish", "Маҳсулотни ўчириш"};
inline constexpr LocalizedText kConfirmRemoval{
    "Confirm item removal", "Подтвердите удаление позиции", "Mahsulotni o'chirishni tasdiqlang",
    "Маҳсулотни ўчиришни тасдиқланг"};

}  // namespace cashier::line_action_text
