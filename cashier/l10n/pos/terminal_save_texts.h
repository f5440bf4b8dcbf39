/*
 * Covers the outcome of a save and the question asked when payment is started with unsaved items.
 * kCartEmpty is longer than the text of that name in receiptTexts, since it also tells the cashier
 * what to do next.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

namespace cashier::terminal_save_text {

// The notices and the question of the terminal's saves.

inline constexpr LocalizedText kCartEmpty{"Cart is empty — pick a product from the menu first",
                                          "Корзина пуста — сначала выберите продукт из меню",
                                          "Savat bo'sh — avval menyudan mahsulot tanlang",
                                          "Сават бўш — аввал менюдан маҳсулот танланг"};
inline constexpr LocalizedText kSentToKitchen{"Sent to kitchen", "Отправлено на кухню",
                                              "Oshxonaga yuborildi", "Ошхонага юборилди"};
// The question is answered with kSaveAndPay or kCancel; there is no text here for paying without
// saving.
inline constexpr LocalizedText kUnsavedBody{
    "This order has unsaved items added. Save them before payment?",
    "В этот заказ добавлены несохранённые позиции. Сохранить их перед оплатой?",
    "Ushbu buyurtmaga saqlanmagan mahsulotlar qo'shilgan. To'lovdan oldin ularni saqlaymizmi?",
    "Ушбу буюртмага сақланмаган маҳсулотлар қўшилган. Тўловдан олдин уларни сақлаймизми?"};
inline constexpr const LocalizedText& kCancel = commonTexts::kCancelShort;
// Names both steps in the order they happen, the save before the payment.
inline constexpr LocalizedText kSaveAndPay{"Save and pay", "Сохранить и оплатить", "Saqlab to'lash",
                                           "Сақлаб тўлаш"};

}  // namespace cashier::terminal_save_text
