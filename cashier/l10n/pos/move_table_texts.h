#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the move table dialog.
namespace cashier::moveTableTexts {

inline constexpr LocalizedText kFree{"FREE", "СВОБОДЕН", "BO'SH", "БЎШ"};
inline constexpr LocalizedText kOrder{"ORDER", "ЗАКАЗ", "BUYURTMA", "БУЮРТМА"};
inline constexpr LocalizedText kReserved{"RESERVED", "БРОНЬ", "BRON", "БРОН"};
// Spoken in Uzbek in every language.
inline constexpr const char* kTitle = "Stol ko'chirish";
inline constexpr const char* kFilterHint = "Stol raqami...";
inline constexpr const char* kAll = "Barchasi";
inline constexpr const char* kNoTable = "Stol topilmadi";
inline constexpr const char* kPersons = " kishi";
inline constexpr const char* kError = "Xato: ";

}  // namespace cashier::moveTableTexts
