/*
 * Wording for opening a shift, counting the cash at its close, confirming the count and reading
 * the final report. Many constants are fragments joined with amounts or durations, so their
 * leading and trailing spaces are part of the layout. Texts ending in a colon are prefixes for a
 * line, and those without one are labels whose value is shown separately.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the open-shift and close-shift dialogs.
namespace cashier::shiftModalTexts {

/// The fiscal notices and the Z-report mark, Uzbek in every language.
inline constexpr const char* kFiscalOpenFailed = "Fiskal smena ochilmadi: ";
inline constexpr const char* kFiscalZReportFailed = "Fiskal Z-Hisobot yuborilmadi: ";
// Starts with a space because it is added to the end of another text.
inline constexpr const char* kZReportMark = " (Z-Hisobot)";

inline constexpr LocalizedText kOpenShift{"Open shift", "Открыть смену", "Smena ochish",
                                          "Смена очиш"};
// A prefix for the amount carried over, which kConfirmCarry then asks the cashier to confirm or
// change.
inline constexpr LocalizedText kCarriedOver{
    "Left in the previous shift: ", "Оставлено в предыдущей смене: ",
    "Oldingi smenada qoldirilgan: ", "Олдинги сменада қолдирилган: "};
inline constexpr LocalizedText kConfirmCarry{
    "The amount must be confirmed — change it if needed",
    "Сумму нужно подтвердить — при необходимости измените",
    "Summa tasdiqlanishi shart — kerak bo'lsa o'zgartiring",
    "Сумма тасдиқланиши шарт — керак бўлса ўзгартиринг"};

inline constexpr LocalizedText kShiftReport{"Shift report", "Отчёт по смене", "Smena hisoboti",
                                            "Смена ҳисоботи"};
inline constexpr LocalizedText kOpenedAt{"Opened at", "Время открытия", "Ochilgan vaqti",
                                         "Очилган вақти"};
// Joined as hours, this unit, minutes, kMinutesUnit: 7 and 5 give "7h 5m" in English and "7s 5d"
// in Uzbek. The Uzbek "s" means hours, not seconds, and "d" means minutes, not days. The trailing
// space here is what separates the two parts.
inline constexpr LocalizedText kHoursUnit{"h ", "ч ", "s ", "с "};
inline constexpr LocalizedText kMinutesUnit{"m", "м", "d", "д"};
inline constexpr LocalizedText kCashCount{"Cash count", "Подсчёт кассы", "Kassani hisoblash",
                                          "Кассани ҳисоблаш"};
// The line form, with the colon and space for an amount; kExpectedCash is the bare label for the
// same figure.
inline constexpr LocalizedText kExpectedLine{
    "Expected cash: ", "Ожидаемая касса: ", "Kutilgan naqd: ", "Кутилган нақд: "};
inline constexpr LocalizedText kVarianceLine{"Variance: ", "Разница: ", "Farq: ", "Фарқ: "};
inline constexpr LocalizedText kLeftInDrawer{"Left in the drawer", "Остаётся в кассе",
                                             "Kassada qoldiriladi", "Кассада қолдирилади"};
// The rest is the counted cash less what stays in the drawer: 500 counted with 100 left gives 400
// handed over.
inline constexpr LocalizedText kRestHandedOver{
    "The rest is handed over: ", "Остальное сдаётся под отчёт: ",
    "Qolgani hisobdorlikka topshiriladi: ", "Қолгани ҳисобдорликка топширилади: "};
inline constexpr LocalizedText kCarryQuestion{
    "Carry unclosed orders to the next shift?", "Перенести незакрытые заказы на следующую смену?",
    "Yopilmagan buyurtmalar keyingi smenaga ko'chirilsinmi?",
    "Ёпилмаган буюртмалар кейинги сменага кўчирилсинми?"};
inline constexpr LocalizedText kCarryYes{"Yes, carry over", "Да, перенести", "Ha, ko'chirish",
                                         "Ҳа, кўчириш"};
// Declining does not mean the orders are dropped: the cashier undertakes to settle them before
// closing.
inline constexpr LocalizedText kCarryNo{"No, I'll settle them first", "Нет, сначала закрою",
                                        "Yo'q, avval yakunlayman", "Йўқ, аввал якунлайман"};
// An empty field does not count as zero, so an empty drawer has to be entered as 0. The Latin
// Uzbek here and in kCorrect uses the curly ‘ where other strings use a plain apostrophe, which
// matters when searching.
inline constexpr LocalizedText kCountHint{
    "Count the cash and enter the amount — if it is zero, enter 0",
    "Пересчитайте наличные и введите сумму — если ноль, введите 0",
    "Kassadagi naqdni sanab kiriting — 0 bo‘lsa ham 0 deb kiriting",
    "Кассадаги нақдни санаб киритинг — 0 бўлса ҳам 0 деб киритинг"};
inline constexpr LocalizedText kCloseShift{"Close shift", "Закрыть смену", "Smenani yopish",
                                           "Сменани ёпиш"};
// Leaving exactly the counted amount is allowed, and the rest is then 0; only a larger amount is
// refused.
inline constexpr LocalizedText kLeftTooMuch{
    "You cannot leave more than the counted cash", "Нельзя оставить больше пересчитанной суммы",
    "Sanalgan naqddan ko'p qoldirib bo'lmaydi", "Саналган нақддан кўп қолдириб бўлмайди"};
// The first of four pieces of one question: this, the counted amount, kExpectedPart, the expected
// amount, kDifferencePart, the difference, kCorrect. With 120 counted and 100 expected it reads
// "Counted 120, expected 100, difference 20. Correct?". The commas and the full stop belong to the
// later pieces, so nothing may be added between them.
inline constexpr LocalizedText kCounted{"Counted ", "Посчитано ", "Sanalgan ", "Саналган "};
inline constexpr LocalizedText kExpectedPart{", expected ", ", ожидается ", ", kutilgan ",
                                             ", кутилган "};
inline constexpr LocalizedText kDifferencePart{", difference ", ", разница ", ", farq ", ", фарқ "};
inline constexpr LocalizedText kCorrect{". Correct?", ". Верно?", ". To‘g‘rimi?", ". Тўғрими?"};
// The answer for a cashier who wants to change the count instead of confirming it.
inline constexpr LocalizedText kFix{"Fix", "Исправить", "Tuzatish", "Тузатиш"};
inline constexpr LocalizedText kShiftClosed{"Shift closed", "Смена закрыта", "Smena yopildi",
                                            "Смена ёпилди"};
inline constexpr LocalizedText kClosedAt{"Closed at", "Время закрытия", "Yopilgan vaqti",
                                         "Ёпилган вақти"};
inline constexpr LocalizedText kExpectedCash{"Expected cash", "Ожидаемая касса", "Kutilgan naqd",
                                             "Кутилган нақд"};
inline constexpr LocalizedText kActualCash{"Actual cash", "Фактическая касса", "Haqiqiy naqd",
                                           "Ҳақиқий нақд"};
// The Latin Uzbek string keeps the English term in brackets; the other three do not.
inline constexpr LocalizedText kVariance{"Variance", "Разница", "Farq (variance)", "Фарқ"};
inline constexpr LocalizedText kFinish{"Finish", "Завершить", "Yakunlash", "Якунлаш"};

}  // namespace cashier::shiftModalTexts
