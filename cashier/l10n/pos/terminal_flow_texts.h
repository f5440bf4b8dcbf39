/*
 * Defines texts directly in the cashier namespace, so code in any nested namespace can use them
 * unqualified. A nested constant of the same name would hide the one here.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

namespace cashier {

// The fallback texts that several of the terminal's flows share.

inline constexpr LocalizedText kServerNotReady{
    "Server connection not ready yet", "Подключение к серверу ещё не готово",
    "Server bilan ulanish hali tayyor emas", "Сервер билан уланиш ҳали тайёр эмас"};

// %1 takes the name of the order's holder. Uzbek keeps its possessive ending as a separate word
// after the placeholder, so the name goes in unchanged.
inline constexpr LocalizedText kViewOnly{"%1's order — view only", "Заказ %1 — только просмотр",
                                         "%1 ning buyurtmasi — faqat ko'rish",
                                         "%1 нинг буюртмаси — фақат кўриш"};

// Only the frame is translated; the status put in for %1 must already be in the same language.
inline constexpr LocalizedText kTableStatus{"Table status: %1", "Статус стола: %1",
                                            "Stol statusi: %1", "Стол статуси: %1"};

// Says nothing of what is unsaved, so the body has to, as terminal_save_text::kUnsavedBody does
// for items before payment.
inline constexpr LocalizedText kUnsavedTitle{"Unsaved changes", "Несохранённые изменения",
                                             "Saqlanmagan o'zgarishlar", "Сақланмаган ўзгаришлар"};

inline constexpr LocalizedText kFailedToConfirm{
    "Failed to confirm order", "Не удалось подтвердить заказ", "Buyurtmani tasdiqlab bo'lmadi",
    "Буюртмани тасдиқлаб бўлмади"};

}  // namespace cashier
