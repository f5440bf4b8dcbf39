#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The buttons of a picker dialog.
namespace cashier::pickerDialogTexts {

using commonTexts::kCancel;
inline constexpr LocalizedText kOk{"OK", "ОК", "OK", "ОК"};

}  // namespace cashier::pickerDialogTexts
