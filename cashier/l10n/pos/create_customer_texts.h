#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the new customer sheet, spoken in Uzbek in every language.
namespace cashier::createCustomerTexts {
// Spoken in Uzbek in every language.
inline constexpr const char* kTitle = "Yangi mijoz";
inline constexpr const char* kNameLabel = "Ism va familiya *";
inline constexpr const char* kNameHint = "Aziz Rahimov";
inline constexpr const char* kNameMissing = "Ism va familiyani kiriting";
inline constexpr const char* kNameShort = "Juda qisqa";
inline constexpr const char* kPhoneLabel = "Telefon *";
inline constexpr const char* kPhoneHint = "+998 90 123 45 67";
inline constexpr const char* kPhoneMissing = "Telefon raqamini kiriting";
inline constexpr const char* kPhoneWrong = "Telefon raqami noto'g'ri";
inline constexpr const char* kAddressLabel = "Manzil";
inline constexpr const char* kAddressHint = "Yetkazib berish manzili";
inline constexpr const char* kCancel = "Bekor qilish";
inline constexpr const char* kSave = "Saqlash";
inline constexpr const char* kNoConnection = "Server bilan ulanish yo'q";
inline constexpr const char* kNetworkError = "Tarmoq xatosi";

}  // namespace cashier::createCustomerTexts
