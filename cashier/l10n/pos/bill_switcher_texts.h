#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the sheet that switches between the bills of a table.
namespace cashier::billSwitcherTexts {

inline constexpr LocalizedText kBills{"Bills", "Счета", "Hisoblar", "Ҳисоблар"};
inline constexpr LocalizedText kNewBill{"New bill", "Новый счёт", "Yangi hisob", "Янги ҳисоб"};
inline constexpr LocalizedText kItems{" items", " шт", " ta", " та"};
inline constexpr LocalizedText kBillNumber{"Bill %1", "Счёт %1", "Hisob %1", "Ҳисоб %1"};

}  // namespace cashier::billSwitcherTexts
