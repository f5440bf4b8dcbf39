/*
 * Builds ordinary LocalizedText rows through uz(), so that the debt screens ask AppLocalizations
 * for text like any other screen and still get the same words in each language. Several rows are
 * fragments: a leading space marks a tail that follows a number, and a trailing ": " or "#" a
 * lead-in before a value. Retry, Cancel and the not-ready notice are written out again because the
 * rows of the common table would change with the language.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the debt screens: Uzbek (Latin) in every language, as the
// branch's debt ledger is kept.
namespace cashier::debtTexts {

// Stores the pointer four times and copies no characters, so the argument must outlive the row; a
// string literal does. uz("Naqd") gives "Naqd" in every column.
constexpr LocalizedText uz(const char* text) {
  return {text, text, text, text};
}

inline constexpr LocalizedText kTitle = uz("Qarzlar");
// Sits between a count of debtors and a sum: 3 and 50 000 give "3 qarzdor · joriy qarz 50 000".
inline constexpr LocalizedText kOpenSummary = uz(" qarzdor · joriy qarz ");
inline constexpr LocalizedText kSettledSummary = uz(" yopilgan · jami qaytarilgan ");
inline constexpr LocalizedText kOpenTab = uz("Ochiq qarzlar");
inline constexpr LocalizedText kSettledTab = uz("To'langan");
inline constexpr LocalizedText kSearchHint = uz("Qarzdor nomi bo'yicha qidirish");
inline constexpr LocalizedText kFrom = uz("Boshlanish sanasi");
inline constexpr LocalizedText kTo = uz("Tugash sanasi");
inline constexpr LocalizedText kClearPeriod = uz("Sana filtrini tozalash");
// Warns that the period only selects who borrowed in it, while the sum shown is the current debt.
inline constexpr LocalizedText kPeriodHint =
    uz("Tanlangan davrda qarz olganlar · summa joriy qarz");
inline constexpr LocalizedText kListFailed = uz("Qarzlar ro'yxatini olib bo'lmadi");
inline constexpr LocalizedText kRetry = uz("Qayta urinish");
inline constexpr LocalizedText kNotFound = uz("Topilmadi");
inline constexpr LocalizedText kNoSettled = uz("Yopilgan qarz yo'q");
// Explains that a debt stays listed here once repaid in full, with who closed it and when.
inline constexpr LocalizedText kNoSettledHint =
    uz("Qarz to'liq qaytarilganda shu yerda qoladi — kim va qachon yopgani bilan");
inline constexpr LocalizedText kNoDebtors = uz("Qarzdorlar yo'q");
inline constexpr LocalizedText kUnknownDebtor = uz("Noma'lum qarzdor");
inline constexpr LocalizedText kEmployee = uz("Xodim");
inline constexpr LocalizedText kCustomer = uz("Mijoz");
inline constexpr LocalizedText kNotGiven = uz("Ko'rsatilmagan");
// Follows a count of days past the due date: 3 gives "3 kun kechikdi".
inline constexpr LocalizedText kDaysLate = uz(" kun kechikdi");
inline constexpr LocalizedText kDaysAhead = uz(" kundan keyin");
// A complete text for the day itself, so unlike the two rows above it takes no count.
inline constexpr LocalizedText kDueToday = uz("Bugun to'lanadi");
inline constexpr LocalizedText kAccept = uz("Qabul qilish");

inline constexpr LocalizedText kCurrentDebt = uz("Joriy qarz: ");
inline constexpr LocalizedText kHistoryFailed = uz("Tarixni olib bo'lmadi: ");
inline constexpr LocalizedText kNoEntries = uz("Yozuv yo'q");
inline constexpr LocalizedText kCharge = uz("Qarz berildi");
inline constexpr LocalizedText kRepayment = uz("Qaytarildi");
inline constexpr LocalizedText kReversal = uz("Bekor qilindi");
// Means withheld from the monthly pay, worded apart from kRepayment so that the two kinds of entry
// can be told apart.
inline constexpr LocalizedText kPayroll = uz("Oyliqdan ushlandi");
// Says this terminal has not kept the order's contents, which is different from an order with
// nothing in it.
inline constexpr LocalizedText kNotKept = uz("Buyurtma tarkibi bu terminalda saqlanmagan");
inline constexpr LocalizedText kOrderNumber = uz("Buyurtma #");

inline constexpr LocalizedText kRepayTitle = uz("Qarzni qabul qilish");
inline constexpr LocalizedText kAmount = uz("Summa");
inline constexpr LocalizedText kAll = uz("Hammasi");
inline constexpr LocalizedText kRemaining = uz("Qolgan qarz: ");
inline constexpr LocalizedText kCash = uz("Naqd");
inline constexpr LocalizedText kCard = uz("Karta");
inline constexpr LocalizedText kNote = uz("Izoh");
inline constexpr LocalizedText kOptional = uz("Ixtiyoriy");
inline constexpr LocalizedText kCancel = uz("Bekor qilish");
inline constexpr LocalizedText kNotReady = uz("Server bilan ulanish hali tayyor emas");
inline constexpr LocalizedText kEnterAmount = uz("Summani kiriting");
// Says the sum must not exceed the debt; paying exactly the debt fits the wording, so against 50
// 000 it suits 50 001 but not 50 000.
inline constexpr LocalizedText kAboveDebt = uz("Summa qarzdan ko'p bo'lmasligi kerak");

inline constexpr LocalizedText kChooseEmployee = uz("Xodimni tanlang");
inline constexpr LocalizedText kSearchByName = uz("Ism bo'yicha qidirish");
inline constexpr LocalizedText kEmployeesFailed = uz("Xodimlar ro'yxatini olib bo'lmadi");
inline constexpr LocalizedText kNoEmployees = uz("Xodimlar yo'q");

}  // namespace cashier::debtTexts
