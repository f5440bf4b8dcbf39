#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the split bill dialog.
namespace cashier::splitBillTexts {

inline constexpr LocalizedText kTitle{"Split bill", "Разделить счёт", "Hisobni bo'lish",
                                      "Ҳисобни бўлиш"};
inline constexpr LocalizedText kTotal{"Total: ", "Итого: ", "Jami: ", "Жами: "};
inline constexpr LocalizedText kPeople{" people", " чел.", " kishi", " киши"};
using commonTexts::kConfirm;
// The count prompt exists in one form, shown in every language.
inline constexpr const char* kPromptTitle = "Necha kishiga bo'linsin?";
inline constexpr const char* kPromptHint = "2\u20131000";
inline constexpr const char* kPromptCancel = "Bekor";
inline constexpr const char* kPromptOk = "OK";
// The name each person starts with, the same in every language.
inline constexpr const char* kPersonSuffix = "-kishi";

}  // namespace cashier::splitBillTexts
