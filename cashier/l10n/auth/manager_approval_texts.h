#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the manager's approval.
namespace cashier::managerApprovalTexts {

// %1 is the employee's name, %2 the employee's role.
inline constexpr LocalizedText kOnlyAdmin{
    "Only admin can approve (%1 — %2)", "Подтвердить может только администратор (%1 — %2)",
    "Faqat admin tasdiqlashi mumkin (%1 — %2)", "Фақат админ тасдиқлаши мумкин (%1 — %2)"};
// %1 is the employee's name.
inline constexpr LocalizedText kLacksKey{"%1 does not have permission to approve this action",
                                         "У %1 нет прав для подтверждения этого действия",
                                         "%1 ushbu amalni tasdiqlash huquqiga ega emas",
                                         "%1 ушбу амални тасдиқлаш ҳуқуқига эга эмас"};

}  // namespace cashier::managerApprovalTexts
