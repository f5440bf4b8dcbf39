/*
 * Holds compile-time constants of four strings each, in the order English, Russian, Latin Uzbek,
 * Cyrillic Uzbek. Entries whose wording differs by language spell out all four; the rest go
 * through uzOnly, which puts one string in all four places. Nothing here picks a language or joins
 * texts together, so code that includes the header does that. The constants depend on nothing at
 * run time and need no order of setup.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

/// The texts of an order's action sheet. Most exist in Uzbek (Latin) only and
/// are shown so in every language.
namespace cashier::orderActionTexts {

// Fills all four language slots with the same pointer, so the choice of language makes no
// difference to the text. The constants below are constexpr, so the argument must have static
// storage, as a string literal does.
constexpr LocalizedText uzOnly(const char* text) {
  return {text, text, text, text};
}

constexpr LocalizedText kCourierPickedUp{"Courier picked up", "Курьер забрал", "Kuryer olib ketdi",
                                         "Курьер олиб кетди"};
constexpr LocalizedText kPlatformSettles{"Uzum settles the payment — no cash enters the till.",
                                         "Оплату проводит Uzum — в кассу деньги не поступают.",
                                         "To'lovni Uzum qiladi — kassaga pul tushmaydi.",
                                         "Тўловни Uzum қилади — кассага пул тушмайди."};
constexpr LocalizedText kPlatformNumber{"Uzum number", "Номер Uzum", "Uzum raqami", "Uzum рақами"};
// The trailing space belongs to the text, so a value can follow it directly.
constexpr LocalizedText kCourierAt{"Courier: ", "Курьер: ", "Kuryer: ", "Курьер: "};
constexpr LocalizedText kCourierPhone{"Courier phone", "Телефон курьера", "Kuryer telefoni",
                                      "Курьер телефони"};

constexpr LocalizedText kDineIn = uzOnly("Zalda");
constexpr LocalizedText kTakeaway = uzOnly("Olib ketish");
constexpr LocalizedText kDelivery = uzOnly("Yetkazish");
constexpr LocalizedText kKiosk = uzOnly("Kiosk");
// Carries its own space on both sides of the dot; the parts it joins need none.
constexpr LocalizedText kTitleSeparator = uzOnly(" · ");
constexpr LocalizedText kPrint = uzOnly("Chop etish");
constexpr LocalizedText kNoItems = uzOnly("Taom yo‘q");
constexpr LocalizedText kTotal = uzOnly("Jami");
// Says that reading the payment state failed and completing the order is blocked: an unknown state
// is not treated as paid.
constexpr LocalizedText kPaidUnreadable =
    uzOnly("To‘lov holatini olishda xato — yakunlash bloklandi.");
constexpr LocalizedText kComplete = uzOnly("Yakunlash");
constexpr LocalizedText kGoToPayment = uzOnly("To‘lovga o‘tish");
constexpr LocalizedText kPayFirst = uzOnly("Avval to‘lov qilinishi kerak.");
constexpr LocalizedText kCancel = uzOnly("Bekor qilish");
constexpr LocalizedText kEdit = uzOnly("Tahrirlash");
constexpr LocalizedText kClose = uzOnly("Yopish");

constexpr LocalizedText kPaidCancelTitle = uzOnly("To‘langan buyurtmani bekor qilish");
// Tells the cashier that a refund receipt comes first and that the order is not cancelled without
// it.
constexpr LocalizedText kRefundFirstBody = uzOnly(
    "Bu buyurtma to‘langan. Davom etsangiz avval QAYTARISH CHEKI rasmiylashtiriladi — usiz "
    "buyurtma bekor qilinmaydi.");
// The counterpart for a branch with no fiscal refund set up: the cashier returns the money by hand
// and is asked whether to go on.
constexpr LocalizedText kHandRefundBody = uzOnly(
    "Bu buyurtma to‘langan, lekin bu filialda fiskal qaytarish sozlanmagan. Pulni mijozga "
    "QO‘LDA qaytaring. Davom etilsinmi?");
constexpr LocalizedText kNo = uzOnly("Yo‘q");
constexpr LocalizedText kGoToRefund = uzOnly("Qaytarishga o‘tish");
constexpr LocalizedText kYesCancel = uzOnly("Ha, bekor qil");
constexpr LocalizedText kRefundNotDone =
    uzOnly("Qaytarish rasmiylashtirilmadi — buyurtma bekor QILINMADI.");

constexpr LocalizedText kCompleted = uzOnly("Yakunlandi");
constexpr LocalizedText kCancelled = uzOnly("Bekor qilindi");
constexpr LocalizedText kChangedElsewhere =
    uzOnly("Buyurtma boshqa joyda o‘zgargan. Qayta oching.");
constexpr LocalizedText kActionFailed = uzOnly("Amal bajarilmadi");
// Here the refund did go through and only the cancelling failed, the reverse of kRefundNotDone.
// The trailing space leaves room for a reason.
constexpr LocalizedText kRefundedNotCancelled =
    uzOnly("Qaytarish BAJARILDI, lekin buyurtma bekor qilinmadi. ");
// The change waits in the outbox and goes out once the server is reached.
constexpr LocalizedText kKeptForLater =
    uzOnly("Aloqa yo‘q — o‘zgarish saqlandi, aloqa tiklanganda yuboriladi.");
constexpr LocalizedText kReprintSent = uzOnly("Chek chop etishga yuborildi");
constexpr LocalizedText kNoPrinter = uzOnly("Printer ulanmagan");

}  // namespace cashier::orderActionTexts
