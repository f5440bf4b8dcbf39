#pragma once

#include "cashier/l10n/app_localizations.h"

// The guest count dialog's texts.
namespace cashier::guestCountTexts {

inline constexpr LocalizedText kTable{"Table ", "Стол ", "Stol ", "Стол "};
inline constexpr LocalizedText kCapacity{
    " • Capacity: ", " • Вместимость: ", " • Sig'imi: ", " • Сиғими: "};
inline constexpr LocalizedText kGuestCount{"Guest count", "Количество гостей", "Mehmonlar soni",
                                           "Меҳмонлар сони"};
inline constexpr LocalizedText kCancel{"Cancel", "Отмена", "Bekor", "Бекор"};
inline constexpr LocalizedText kConfirm{"Confirm", "Подтвердить", "Tasdiqlash", "Тасдиқлаш"};

}  // namespace cashier::guestCountTexts
