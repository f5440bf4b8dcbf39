#pragma once

#include "cashier/l10n/app_localizations.h"

// The shell's moves between screens: the approvals behind a permission and an order that could not
// be opened.
namespace cashier::shell_navigation_texts {

inline constexpr LocalizedText kReportsTitle{"Reports", "Отчёты", "Hisobotlar", "Ҳисоботлар"};
inline constexpr LocalizedText kReportsReason{
    "An authorized employee must approve to continue",
    "Для продолжения требуется подтверждение уполномоченного сотрудника",
    "Davom etish uchun huquqli xodim tasdiqlashi kerak",
    "Давом этиш учун ҳуқуқли ходим тасдиқлаши керак"};
inline constexpr const char* kDebtsTitle = "Qarzlar";
inline constexpr const char* kDebtsReason = "Qarzlar ro'yxatini ko'rish uchun ruxsat kerak";
inline constexpr const char* kPaymentNotice = "To'lovni asosiy terminaldan bajaring.";

}  // namespace cashier::shell_navigation_texts
