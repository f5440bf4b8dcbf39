/*
 * Supplies the words of the manual address dialog as compile-time constants, their entries running
 * English, Russian, Uzbek Latin, Uzbek Cyrillic.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the dialog that takes a server's address by hand.
namespace cashier::manualUrlTexts {

inline constexpr LocalizedText kTitle{"Manual connection", "Ручное подключение", "Manual ulanish",
                                      "Қўлбола уланиш"};
inline constexpr LocalizedText kServerUrl{"Server URL", "URL сервера", "Server URL", "Сервер URL"};
inline constexpr LocalizedText kBranchId{"Branch ID (optional)", "Branch ID (необязательно)",
                                         "Branch ID (ixtiyoriy)", "Branch ID (ихтиёрий)"};
// The reconnecting screen's button has the same English word but other translations ("Подключить"
// here, "Подключиться" there), so one constant can't serve both.
inline constexpr LocalizedText kConnect{"Connect", "Подключить", "Ulash", "Улаш"};
inline constexpr LocalizedText kInvalidUrl{"Invalid URL format", "Неверный формат URL",
                                           "Noto'g'ri URL formati", "Нотўғри URL формати"};

}  // namespace cashier::manualUrlTexts
