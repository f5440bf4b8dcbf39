/*
 * Words an interim report that is printed while the shift stays open. Besides the hint and the
 * button there are two refusals, one for a missing shift and one for a missing printer, and a
 * success text that speaks of sending, not of finished paper.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the X-report panel and its print action.
namespace cashier::xReportTexts {

// Neighbouring literals are joined with nothing between them, so the space before each inner
// closing quote keeps two words apart. The commas alone separate the languages: dropping one would
// fuse two translations and shift those after it.
inline constexpr LocalizedText kHint{
    "The shift is NOT closed — an interim snapshot is printed. The actual cash in the drawer is "
    "not counted.",
    "Смена НЕ ЗАКРЫВАЕТСЯ — печатается промежуточное состояние. Фактическая наличность в кассе "
    "не пересчитывается.",
    "Smena YOPILMAYDI — oraliq holat chop etiladi. Kassadagi haqiqiy naqd sanalmaydi.",
    "Смена ЁПИЛМАЙДИ — оралиқ ҳолат чоп этилади. Кассадаги ҳақиқий нақд саналмайди."};
inline constexpr LocalizedText kPrint{"Print X-report", "Напечатать X-отчёт",
                                      "X-hisobotni chop etish", "X-ҳисоботни чоп этиш"};
inline constexpr LocalizedText kNoShift{"No open shift", "Смена не открыта", "Smena ochiq emas",
                                        "Смена очиқ эмас"};
inline constexpr LocalizedText kNoPrinter{"Printer not connected", "Принтер не подключён",
                                          "Printer ulanmagan", "Принтер уланмаган"};
inline constexpr LocalizedText kSent{"X-report sent to the printer", "X-отчёт отправлен на принтер",
                                     "X-hisobot printerga yuborildi",
                                     "X-ҳисобот принтерга юборилди"};

}  // namespace cashier::xReportTexts
