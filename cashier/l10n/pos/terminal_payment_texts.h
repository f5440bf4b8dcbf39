/*
 * Words the two refusals, a missing right and a missing open shift, and the printing notice.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

namespace cashier::terminal_payment_text {

// The refusals and notices of taking payment at the terminal.

inline constexpr LocalizedText kNotAllowed{
    "You are not allowed to take payments", "У вас нет прав принимать оплату",
    "Sizda to'lov qabul qilish huquqi yo'q", "Сизда тўлов қабул қилиш ҳуқуқи йўқ"};
// Unlike kNotAllowed, names something that can be put right: opening a shift.
inline constexpr LocalizedText kOpenShiftFirst{"Open a shift first", "Сначала откройте смену",
                                               "Avval smena oching", "Аввал сменани очинг"};
// Starts in lower case in all four languages, so it reads as the continuation of a line.
inline constexpr LocalizedText kReceiptSent{"receipt sent to printer", "чек отправлен на печать",
                                            "chek chop etishga yuborildi",
                                            "чек чоп этишга юборилди"};

}  // namespace cashier::terminal_payment_text
