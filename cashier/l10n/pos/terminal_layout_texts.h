/*
 * Supplies the frame and footer labels, repeating several words of receiptTexts as separate
 * objects. Apart from kSave, which both take from commonTexts, a changed wording has to be made in
 * both places to stay the same.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

namespace cashier::terminal_layout_text {

// The words of the terminal's frames, receipt column and mobile footer.

inline constexpr LocalizedText kTotal{"TOTAL", "ИТОГО", "JAMI", "ЖАМИ"};
inline constexpr LocalizedText kReopen{"Reopen", "Открыть", "Ochish", "Очиш"};
inline constexpr LocalizedText kSaving{"Saving...", "Сохраняется...", "Saqlanmoqda...",
                                       "Сақланмоқда..."};
using commonTexts::kSave;
inline constexpr LocalizedText kSaved{"Saved", "Сохранено", "Saqlangan", "Сақланган"};
inline constexpr LocalizedText kBill{"Bill", "Счёт", "Hisob", "Ҳисоб"};
inline constexpr LocalizedText kPay{"Pay", "Оплатить", "To'lash", "Тўлаш"};
// Ends with the colon and no space, so the caller adds the gap before the number.
inline constexpr LocalizedText kGuests{"Guests:", "Гости:", "Mehmonlar:", "Меҳмонлар:"};

}  // namespace cashier::terminal_layout_text
