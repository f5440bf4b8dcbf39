/*
 * Names the states a badge can show, in two separate groups: progress in the kitchen, from pending
 * through cooking to ready, and standing in the cloud, from absent through present to reconciled.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the kitchen and cloud badges of the receipt's lines.
namespace cashier::kitchenBadgeTexts {

inline constexpr LocalizedText kReady{"Ready", "Готово", "Tayyor", "Тайёр"};
inline constexpr LocalizedText kCooking{"Cooking", "Готовится", "Tayyorlanmoqda", "Тайёрланмоқда"};
inline constexpr LocalizedText kPending{"Pending", "Ожидает", "Kutilmoqda", "Кутилмоқда"};
// Starts with a space and a small letter to follow a count: 2 gives "2 ready". kReady is the form
// that stands alone.
inline constexpr LocalizedText kReadySuffix{" ready", " готово", " tayyor", " тайёр"};
inline constexpr LocalizedText kAllReady{"All ready", "Всё готово", "Hammasi tayyor",
                                         "Ҳаммаси тайёр"};
inline constexpr LocalizedText kNotInCloud{"Not in cloud", "Не в облаке", "Bulutda emas",
                                           "Булутда эмас"};
inline constexpr LocalizedText kInCloud{"In cloud", "В облаке", "Bulutda", "Булутда"};
inline constexpr LocalizedText kReconciled{"Reconciled", "Сверено", "Tasdiqlangan", "Тасдиқланган"};

}  // namespace cashier::kitchenBadgeTexts
