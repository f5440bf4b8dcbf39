/*
 * Supplies the words for how far the kitchen is with a table's order, from pending to all ready,
 * in four languages.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The kitchen row of a desk table card.
namespace cashier::tableCardTexts {

inline constexpr LocalizedText kPending{"Pending", "Ожидает", "Kutilmoqda", "Кутилмоқда"};
inline constexpr LocalizedText kCooking{"Cooking", "Готовится", "Tayyorlanmoqda", "Тайёрланмоқда"};
// Starts with a space because it follows a count, as in "2 ready"; `kAllReady` stands alone.
inline constexpr LocalizedText kPartlyReady{" ready", " готово", " tayyor", " тайёр"};
inline constexpr LocalizedText kAllReady{"All ready", "Всё готово", "Hammasi tayyor",
                                         "Ҳаммаси тайёр"};

}  // namespace cashier::tableCardTexts
