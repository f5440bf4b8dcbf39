/*
 * Supplies the receipt column with constant four-language labels, some complete and some only the
 * beginning of a line that the caller finishes. Words shared with other screens are pulled in from
 * commonTexts, while the rest are defined here and can be reworded without touching those screens.
 * Capitals, spaces and brackets are part of the texts, so code that joins them must not add its
 * own.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the desktop receipt column: its lines, combo blocks, money and buttons.
namespace cashier::receiptTexts {

// The trailing space is part of the label in every language, so a number can follow directly:
// "GUEST " and 2 make "GUEST 2".
inline constexpr LocalizedText kGuest{"GUEST ", "ГОСТЬ ", "MEHMON ", "МЕҲМОН "};
using commonTexts::kTakeaway;
inline constexpr LocalizedText kCartEmpty{"Cart is empty", "Корзина пуста", "Savat bo'sh",
                                          "Сават бўш"};
inline constexpr LocalizedText kTapProduct{
    "Tap a product to add it", "Нажмите на продукт, чтобы добавить",
    "Mahsulot qo'shish uchun bosing", "Маҳсулот қўшиш учун босинг"};
inline constexpr LocalizedText kDineIn{"Dine in", "В зале", "Zalda", "Залда"};
using commonTexts::kDelivery;
inline constexpr LocalizedText kFree{"Free", "Бесплатно", "Bepul", "Бепул"};
inline constexpr LocalizedText kOrderRow{"Order", "Заказ", "Buyurtma", "Буюртма"};
// Ends with an open bracket, so the caller has to add the content and the closing one, as in
// "Service charge (" + "10%" + ")". Use kServiceCharge where nothing stands in brackets.
inline constexpr LocalizedText kServiceChargeOpen{"Service charge (", "Сервисный сбор (",
                                                  "Xizmat haqi (", "Хизмат ҳақи ("};
inline constexpr LocalizedText kTakeawayServiceCharge{
    "Takeaway service charge", "Сервисный сбор за вынос", "Olib ketish xizmat haqi",
    "Олиб кетиш хизмат ҳақи"};
inline constexpr LocalizedText kDiscount{"Discount", "Скидка", "Chegirma", "Чегирма"};
inline constexpr LocalizedText kServiceCharge{"Service charge", "Сервисный сбор", "Xizmat haqi",
                                              "Хизмат ҳақи"};
inline constexpr LocalizedText kSubtotal{"Subtotal", "Промежуточная", "Oraliq jami", "Оралиқ жами"};
inline constexpr LocalizedText kTotal{"TOTAL", "ИТОГО", "JAMI", "ЖАМИ"};
inline constexpr LocalizedText kSaving{"Saving...", "Сохраняется...", "Saqlanmoqda...",
                                       "Сақланмоқда..."};
using commonTexts::kSave;
inline constexpr LocalizedText kSaved{"Saved", "Сохранено", "Saqlangan", "Сақланган"};
// The English says that the bill is opened again, while the other three languages say simply
// "open".
inline constexpr LocalizedText kReopen{"Reopen", "Открыть", "Ochish", "Очиш"};
inline constexpr LocalizedText kBill{"Bill", "Счёт", "Hisob", "Ҳисоб"};
inline constexpr LocalizedText kPay{"Pay", "Оплатить", "To'lash", "Тўлаш"};
inline constexpr LocalizedText kComboCount{"Combo count", "Количество комбо", "Combo soni",
                                           "Комбо сони"};

}  // namespace cashier::receiptTexts
