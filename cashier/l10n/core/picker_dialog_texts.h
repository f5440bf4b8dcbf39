#pragma once

#include "cashier/l10n/app_localizations.h"

// The buttons of a picker dialog.
namespace cashier::pickerDialogTexts {

inline constexpr LocalizedText kCancel{"Cancel", "Отмена", "Bekor qilish", "Бекор қилиш"};
inline constexpr LocalizedText kOk{"OK", "ОК", "OK", "ОК"};

}  // namespace cashier::pickerDialogTexts
