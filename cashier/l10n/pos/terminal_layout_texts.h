#pragma once

#include "cashier/l10n/app_localizations.h"

namespace cashier::terminal_layout_text {

// The words of the terminal's frames, receipt column and mobile footer.

inline constexpr LocalizedText kTotal{"TOTAL", "ИТОГО", "JAMI", "ЖАМИ"};
inline constexpr LocalizedText kReopen{"Reopen", "Открыть", "Ochish", "Очиш"};
inline constexpr LocalizedText kSaving{"Saving...", "Сохраняется...", "Saqlanmoqda...",
                                       "Сақланмоқда..."};
inline constexpr LocalizedText kSave{"Save", "Сохранить", "Saqlash", "Сақлаш"};
inline constexpr LocalizedText kSaved{"Saved", "Сохранено", "Saqlangan", "Сақланган"};
inline constexpr LocalizedText kBill{"Bill", "Счёт", "Hisob", "Ҳисоб"};
inline constexpr LocalizedText kPay{"Pay", "Оплатить", "To'lash", "Тўлаш"};
inline constexpr LocalizedText kGuests{"Guests:", "Гости:", "Mehmonlar:", "Меҳмонлар:"};

}  // namespace cashier::terminal_layout_text
