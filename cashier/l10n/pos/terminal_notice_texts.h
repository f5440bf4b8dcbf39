/*
 * Tells the cashier to wait, with one text for a known holder of the lock and one for an unknown.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

namespace cashier::terminal_notice_text {

// Who holds the order's edit lock, as the cashier is told.

inline constexpr LocalizedText kLockedAnonymous{
    "Another cashier is editing this order. Please wait.",
    "Заказ редактирует другой кассир. Пожалуйста, подождите.",
    "Buyurtmani boshqa kassir tahrirlamoqda. Iltimos kuting.",
    "Буюртмани бошқа кассир таҳрирламоқда. Илтимос кутинг."};
// Needs a name for %1, which stands mid-sentence in Russian and Uzbek; without one, use
// kLockedAnonymous.
inline constexpr LocalizedText kLockedBy{
    "%1 is editing this order. Please wait.", "Заказ редактирует %1. Пожалуйста, подождите.",
    "Buyurtmani %1 tahrirlamoqda. Iltimos kuting.", "Буюртмани %1 таҳрирламоқда. Илтимос кутинг."};

}  // namespace cashier::terminal_notice_text
