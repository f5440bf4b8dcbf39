#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the move to guest dialog.
namespace cashier::moveToGuestTexts {

inline constexpr LocalizedText kTitle{"Move to guest", "Перенести на гостя", "Mehmonga ko'chirish",
                                      "Меҳмонга кўчириш"};
inline constexpr LocalizedText kGuest{"GUEST ", "ГОСТЬ ", "MEHMON ", "МЕҲМОН "};
using commonTexts::kTakeaway;

}  // namespace cashier::moveToGuestTexts
