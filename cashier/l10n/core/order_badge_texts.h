#pragma once

#include <array>

#include "cashier/l10n/app_localizations.h"

// The words of an order's fiscal badge.
namespace cashier::orderBadgeTexts {

// In the order of FiscalBadgeState.
inline constexpr std::array<LocalizedText, 6> kFiscalStates{{
    {"Fiscal ✓", "Фискал ✓", "Fiskal ✓", "Фискал ✓"},
    {"Fiscal queued", "Фискал в очереди", "Fiskal navbatda", "Фискал навбатда"},
    {"No fiscal", "Без фискала", "Fiskalsiz", "Фискалсиз"},
    {"Fiscal refunded", "Фискальный возврат", "Fiskal qaytarilgan", "Фискал қайтарилган"},
    {"Partially refunded", "Частичный возврат", "Qisman qaytarilgan", "Қисман қайтарилган"},
    {"", "", "", ""},
}};

}  // namespace cashier::orderBadgeTexts
