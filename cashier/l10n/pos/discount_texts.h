/*
 * Words a dialog that takes a discount as a percent, a fixed amount or a promo code and can ask
 * for a manager's approval. Percent and amount exclude each other: kExclusive states the rule, and
 * kPercentMode or kPriceMode names the one in force. Input errors have their own entries, for a
 * text that is no number, a percent out of range and an amount above the subtotal. Two entries
 * hold a "%1" marker, which the caller fills with an amount.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the discount dialog.
namespace cashier::discountTexts {

inline constexpr LocalizedText kTitle{"Discount", "Скидка", "Chegirma", "Чегирма"};
inline constexpr LocalizedText kStandard{"Standard", "Обычная", "Odatiy", "Одатий"};
inline constexpr LocalizedText kPromoCode{"Promo code", "Промокод", "Promo kod", "Промо код"};
inline constexpr LocalizedText kPromoHint{"ENTER PROMO CODE", "ВВЕДИТЕ ПРОМОКОД",
                                          "PROMO KODNI KIRITING", "ПРОМО КОДНИ КИРИТИНГ"};
// A verb here, for testing the promo code. It is not the bill that homeTexts also calls a check in
// English, and the other languages use different words for the two.
inline constexpr LocalizedText kCheck{"Check", "Проверить", "Tekshirish", "Текшириш"};
inline constexpr LocalizedText kPromoNotFound{"Promo code not found", "Промокод не найден",
                                              "Promo kod topilmadi", "Промо код топилмади"};
inline constexpr LocalizedText kPercentHint{"Enter percent (0-100)", "Введите процент (0-100)",
                                            "Foizni kiriting (0-100)", "Фоизни киритинг (0-100)"};
inline constexpr LocalizedText kPriceHint{"Enter amount", "Введите сумму", "Summani kiriting",
                                          "Суммани киритинг"};
// With one field cleared by the other, at most one of percent and amount is left to apply.
inline constexpr LocalizedText kExclusive{"Only one field applies — the other is cleared",
                                          "Применяется только одно поле — второе очищается",
                                          "Faqat bitta maydon qo'llanadi — ikkinchisi tozalanadi",
                                          "Фақат битта майдон қўлланади — иккинчиси тозаланади"};
// Covers input that cannot be read as a number. kPercentLimit and kOverSubtotal need a number to
// compare, so they can only follow once this case is ruled out.
inline constexpr LocalizedText kInvalid{"Invalid number", "Неверное число", "Raqam noto'g'ri",
                                        "Рақам нотўғри"};
// The bounds are written into the four strings and not passed in, so a change of the accepted
// range means editing each of them.
inline constexpr LocalizedText kPercentLimit{
    "Percent must be between 1 and 100", "Процент должен быть от 1 до 100",
    "Foiz 1 dan 100 gacha bo'lishi kerak", "Фоиз 1 дан 100 гача бўлиши керак"};
// "%1" is the subtotal.
inline constexpr LocalizedText kOverSubtotal{"Discount cannot exceed the bill total (%1)",
                                             "Скидка не может превышать сумму счёта (%1)",
                                             "Chegirma hisob summasidan (%1) katta bo'lmasin",
                                             "Чегирма ҳисоб суммасидан (%1) катта бўлмасин"};
// Kept apart from kTitle for its colon. No space follows the colon, so a value joined to it needs
// one.
inline constexpr LocalizedText kDiscountColon{"Discount:", "Скидка:", "Chegirma:", "Чегирма:"};
inline constexpr LocalizedText kPercentMode{
    "Percentage discount applies", "Применяется скидка в процентах", "Foiz chegirmasi qo'llanadi",
    "Фоиз чегирмаси қўлланади"};
inline constexpr LocalizedText kPriceMode{
    "Fixed-amount discount applies", "Применяется скидка суммой", "Summa chegirmasi qo'llanadi",
    "Сумма чегирмаси қўлланади"};
inline constexpr LocalizedText kNeedsApproval{
    "Requires manager approval", "Требуется подтверждение менеджера", "Menejer tasdiqlashi kerak",
    "Менежер тасдиқлаши керак"};
using commonTexts::kApply;
inline constexpr LocalizedText kRemove{"Remove discount", "Отменить скидку",
                                       "Chegirmani bekor qilish", "Чегирмани бекор қилиш"};
inline constexpr LocalizedText kManagerApproval{"Manager approval", "Подтверждение менеджера",
                                                "Manager tasdiqi", "Менежер тасдиқи"};
// "%1" is the amount.
inline constexpr LocalizedText kApprovalLine{"%1 discount", "Скидка %1", "%1 chegirma",
                                             "%1 чегирма"};

}  // namespace cashier::discountTexts
