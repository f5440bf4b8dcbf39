#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the PIN entry.
namespace cashier::pinEntryTexts {

inline constexpr LocalizedText kWrongPin{"Wrong PIN", "Неверный PIN", "PIN noto'g'ri",
                                         "PIN нотўғри"};
// %1 is the wait in whole seconds.
inline constexpr LocalizedText kLockedWait{"Locked. Wait %1s.", "Заблокировано. Ждите %1с.",
                                           "Bloklangan. %1s kuting.", "Блокланган. %1с кутинг."};

}  // namespace cashier::pinEntryTexts
