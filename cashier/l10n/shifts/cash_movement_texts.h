/*
 * Two kinds of constant live here. The cash warnings are LocalizedText and follow the interface
 * language, while the screen and dialog use plain C strings that need no language lookup. Several
 * strings hold an emoji or a long dash, so they have to be decoded as UTF-8 and not as Latin-1
 * when turned into a QString.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the cash movements screen, the record dialog and the cash
// warning. Those of the screen and the dialog are spoken in Uzbek in every
// language.
namespace cashier::cashMovementTexts {

// A prefix for the case where the amount is known; the amount follows the colon and space.
inline constexpr LocalizedText kWarningWithAmount{
    "⚠️ Cash in drawer exceeded the threshold: ",
    "⚠️ Наличные в кассе превысили порог: ",
    "⚠️ Kassadagi naqd chegaradan oshdi: ",
    "⚠️ Кассадаги нақд чегарадан ошди: "};
// The complete message for when there is no amount to show. It ends in an instruction to hand the
// cash over, which the variant with an amount lacks.
inline constexpr LocalizedText kWarningWithoutAmount{
    "⚠️ Cash in drawer exceeded the threshold — hand it to the manager",
    "⚠️ Наличные в кассе превысили порог — сдайте "
    "менеджеру",
    "⚠️ Kassadagi naqd chegaradan oshdi — menejerga topshiring",
    "⚠️ Кассадаги нақд чегарадан ошди — менежерга "
    "топширинг"};

inline constexpr const char* kScreenTitle = "Kirim / Chiqim";
inline constexpr const char* kRefresh = "Yangilash";
inline constexpr const char* kAdd = "Kirim / chiqim qo'shish";
// A prefix: the reason for the failure is joined after the colon.
inline constexpr const char* kLoadFailed = "Amaliyotlarni olib bo'lmadi: ";
inline constexpr const char* kRetry = "Qayta urinish";
inline constexpr const char* kDepositTotal = "Jami kirim";
inline constexpr const char* kWithdrawalTotal = "Jami chiqim";
inline constexpr const char* kNoMovements = "Bu smenada kirim-chiqim amaliyoti yo'q";
inline constexpr const char* kDeposit = "Kassaga kirim";
inline constexpr const char* kWithdrawal = "Kassadan chiqim";

inline constexpr const char* kModalTitle = "Kassa harakati";
// A tail that starts with a full stop, so the text placed before it must not end with one. It
// tells the cashier that the cause is the server connection and not a setting.
inline constexpr const char* kTypesUnavailableTail =
    ". Bu sozlama emas — server bilan aloqani tekshiring.";
inline constexpr const char* kTypesFailed =
    "Turlar ro'yxatini olib bo'lmadi — server bilan aloqani tekshiring";
// Differs from kTypesFailed in the remedy: here the server did answer, but with an empty list, so
// the cashier is sent to the back office to add types instead of checking the connection.
inline constexpr const char* kTypesEmpty =
    "Server javob berdi, lekin kassa harakati turlari ro'yxati bo'sh — back-office'da qo'shing";
inline constexpr const char* kType = "Turi";
inline constexpr const char* kAmount = "Summa";
inline constexpr const char* kNote = "Izoh";
// Marks the note as optional, which is why there are prompts for a missing type and a missing
// amount below but none for a missing note.
inline constexpr const char* kNoteHint = "Ixtiyoriy";
inline constexpr const char* kCancel = "Bekor qilish";
inline constexpr const char* kSave = "Saqlash";
inline constexpr const char* kChooseType = "Kassa harakati turini tanlang";
inline constexpr const char* kEnterAmount = "Summani kiriting";

}  // namespace cashier::cashMovementTexts
