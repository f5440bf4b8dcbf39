/*
 * Constant four-language rows for a locked session, worded by whether somebody is still signed in:
 * one subtitle asks for the PIN or a change of user, the other for a new login.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the lock screen.
namespace cashier::lockScreenTexts {

inline constexpr LocalizedText kLocked{"Session locked", "Сессия заблокирована",
                                       "Sessiya bloklangan", "Сессия блокланган"};
inline constexpr LocalizedText kSubtitleSignedIn{
    "Enter your PIN or switch user", "Введите PIN или смените пользователя",
    "PIN kiriting yoki boshqa kassirga o'ting", "PIN киритинг ёки бошқа кассирга ўтинг"};
inline constexpr LocalizedText kSubtitleNobody{"Please log in again", "Пожалуйста, войдите снова",
                                               "Iltimos, qayta login qiling",
                                               "Илтимос, қайта логин қилинг"};
// Both Uzbek columns say "another cashier" rather than "user", in line with kSubtitleSignedIn;
// change the two together.
inline constexpr LocalizedText kSwitchUser{"Switch user", "Сменить пользователя", "Boshqa kassir",
                                           "Бошқа кассир"};
// Gives the same advice as kSubtitleNobody but names the cause first, so it can stand alone as an
// error.
inline constexpr LocalizedText kNoSession{
    "No session — please log in again", "Сессия не найдена — войдите снова",
    "Sessiya yo'q — qayta login qiling", "Сессия йўқ — қайта логин қилинг"};

}  // namespace cashier::lockScreenTexts
