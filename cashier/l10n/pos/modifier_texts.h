#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the modifier dialog.
namespace cashier::modifierTexts {

inline constexpr LocalizedText kAddToCart{"Add to cart", "Добавить в корзину", "Savatga qo'shish",
                                          "Саватга қўшиш"};
inline constexpr LocalizedText kMax{"Max: ", "Макс: ", "Maks: ", "Макс: "};

}  // namespace cashier::modifierTexts
