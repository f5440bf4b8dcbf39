#pragma once

#include "cashier/l10n/app_localizations.h"

// The bar that says the till cannot save.
namespace cashier::saveFailureTexts {

inline constexpr LocalizedText kCannotSave{
    "The till cannot save its data: orders are not being kept",
    "Касса не может сохранить данные: заказы не сохраняются",
    "Kassa ma'lumotlarni saqlay olmayapti: buyurtmalar saqlanmayapti",
    "Касса маълумотларни сақлай олмаяпти: буюртмалар сақланмаяпти",
};

}  // namespace cashier::saveFailureTexts
