/*
 * Provides the constant words for the header, its bill controls and its tools in four languages.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

namespace cashier::terminal_header_text {

// The words of the terminal's header and its mobile bar.

inline constexpr LocalizedText kMenu{"Menu", "Меню", "Menyu", "Меню"};
inline constexpr LocalizedText kWorkspace{"Workspace", "Рабочий стол", "Ish stoli", "Иш столи"};
inline constexpr LocalizedText kLock{"Lock", "Заблокировать", "Bloklash", "Блоклаш"};
// The short form, without "new"; kNewBill carries the full phrase, so choosing between them
// depends on whether the place already makes the meaning clear.
inline constexpr LocalizedText kNewBillCell{"Bill", "Счёт", "Hisob", "Ҳисоб"};
inline constexpr LocalizedText kNewBill{"New bill", "Новый счёт", "Yangi hisob", "Янги ҳисоб"};
inline constexpr LocalizedText kBills{"Bills", "Счета", "Hisoblar", "Ҳисоблар"};
inline constexpr LocalizedText kToolComment{"Comment", "Комментарий", "Izoh", "Изоҳ"};
// Russian names this tool and kToolMove with nouns, not commands, unlike the English.
inline constexpr LocalizedText kToolDelete{"Delete", "Удаление", "O'chirish", "Ўчириш"};
inline constexpr LocalizedText kToolMove{"Move", "Перенос", "Ko'chirish", "Кўчириш"};

}  // namespace cashier::terminal_header_text
