#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the kitchen's ready notices.
namespace cashier::kitchenReadyTexts {

inline constexpr LocalizedText kTable{"Table ", "Стол ", "Stol ", "Стол "};
inline constexpr LocalizedText kOrderReady{"Order is ready", "Заказ готов", "Buyurtma tayyor",
                                           "Буюртма тайёр"};
// Russian puts the word before the count: these are the words around it.
inline constexpr LocalizedText kBeforeCount{" · ", " · готово ", " · ", " · "};
inline constexpr LocalizedText kAfterCount{" ready", "", " tayyor", " тайёр"};
inline constexpr LocalizedText kIsReady{" is ready", " готово", " tayyor", " тайёр"};

}  // namespace cashier::kitchenReadyTexts
