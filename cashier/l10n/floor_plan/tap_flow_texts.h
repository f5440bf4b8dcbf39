/*
 * Supplies the words for what follows a tap on a table: the choices for a reserved one, the offer
 * to free one whose order can't be found, and the failures. Buttons and titles are mostly in four
 * languages, while the longer messages are Uzbek only. Many are pieces to be joined with a table
 * number or an error's details, so their outer spaces matter.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of what a tap on a hall's table asks and tells.
namespace cashier::tapFlowTexts {

inline constexpr LocalizedText kTable{"Table ", "Стол ", "Stol ", "Стол "};
// Follows `kTable` and the number: "Table 5 — reserved".
inline constexpr LocalizedText kReservedAfter{" — reserved", " — бронь", " — bron", " — брон"};
inline constexpr LocalizedText kFreeTable{"Free the table", "Освободить стол", "Stolni bo'shatish",
                                          "Столни бўшатиш"};
inline constexpr LocalizedText kCreateOrder{"Create order", "Создать заказ", "Buyurtma yaratish",
                                            "Буюртма яратиш"};
inline constexpr LocalizedText kLoadFailed{"Failed to load order: ", "Не удалось загрузить заказ: ",
                                           "Buyurtma yuklab bo'lmadi: ", "Буюртма юклаб бўлмади: "};
inline constexpr const LocalizedText& kCancel = commonTexts::kCancelShort;

// Shown as they are in every language.
inline constexpr const char* kReservedInfo =
    "Bu stol bron qilingan. Avval rezervatsiyani bekor qiling yoki boshqa stolni tanlang.";
inline constexpr const char* kSeatFailed = "Bron holatini yangilashda xato: ";
inline constexpr const char* kFreeFailed = "Bronni bekor qilishda xato: ";
inline constexpr const char* kLookupFailed = "Buyurtmani topishda xato: ";
inline constexpr const char* kOrphanTitle = "Stol holati";
inline constexpr const char* kOrphanBefore = "Stol #";
// Table 5 gives "Stol #5 'band' deb belgilangan…": it is marked occupied, no open order was found,
// and the user is asked whether to free it.
inline constexpr const char* kOrphanAfter =
    " 'band' deb belgilangan, lekin ochiq buyurtma topilmadi. Stolni bo'shatib yangi buyurtma "
    "uchun tayyorlaymizmi?";
inline constexpr const char* kOrphanConfirm = "Ha, bo'shatish";
// Holds a dash outside ASCII, so the bytes have to be read as UTF-8.
inline constexpr const char* kNoServer = "Server ulanmadi — adminni chaqiring.";
inline constexpr const char* kReleased = "Stol bo'shatildi — endi qayta tanlashingiz mumkin.";
inline constexpr const char* kReleaseFailed = "Bo'shatish muvaffaqiyatsiz: ";

/// What follows the guest and the time in the reserved table's question,
/// Uzbek in every language.
inline constexpr const char* kReservedAtQuestion = " da bron qilingan.\nNima qilamiz?";

}  // namespace cashier::tapFlowTexts
