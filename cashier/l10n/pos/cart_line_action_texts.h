/*
 * Defines the wording as compile-time constants that hold one string for each of four languages.
 * The order inside an entry is English, Russian, Uzbek in Latin script, Uzbek in Cyrillic script.
 * It goes by position alone, so two swapped strings still compile and show the wrong language.
 * Entries brought in from commonTexts are shared, so their wording is changed there and not here.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of a cart line's actions, the cancel reason and the quantity keypad.
namespace cashier::lineActionTexts {

inline constexpr LocalizedText kEnterQuantity{"Enter quantity", "Ввести количество",
                                              "Miqdorni kiritish", "Миқдорни киритиш"};
inline constexpr LocalizedText kMoveToGuest{"Move to guest", "Перенести на гостя",
                                            "Mehmonga ko'chirish", "Меҳмонга кўчириш"};
using commonTexts::kTakeaway;
inline constexpr LocalizedText kNote{"Note", "Примечание", "Eslatma", "Эслатма"};
inline constexpr LocalizedText kDelete{"Delete", "Удалить", "O'chirish", "Ўчириш"};
// The weight entry is named alike in every language.
inline constexpr LocalizedText kWeight{"Vazn / narx kiritish", "Vazn / narx kiritish",
                                       "Vazn / narx kiritish", "Vazn / narx kiritish"};
// Heads the cancel reason, not the line's menu of actions, despite the general name.
inline constexpr LocalizedText kTitle{"Cancellation reason", "Причина отмены",
                                      "Bekor qilish sababi", "Бекор қилиш сабаби"};
inline constexpr LocalizedText kHint{"Shown on the kitchen ticket", "Отображается на кухонном чеке",
                                     "Oshxona chekida ko'rsatiladi", "Ошхона чекида кўрсатилади"};
inline constexpr LocalizedText kFieldHint{
    "Enter a reason (optional)", "Укажите причину (необязательно)", "Sababni kiriting (ixtiyoriy)",
    "Сабабни киритинг (ихтиёрий)"};
using commonTexts::kCancel;
using commonTexts::kConfirm;
// A row is one reason and its four strings are the languages. The bound comes from the list, so a
// further row needs no count changed here.
inline constexpr LocalizedText kPresets[] = {
    {"Customer cancelled", "Клиент отменил", "Mijoz bekor qildi", "Мижоз бекор қилди"},
    {"Wrong order", "Неверный заказ", "Xato buyurtma", "Хато буюртма"},
    {"Out of stock", "Нет в наличии", "Mahsulot tugadi", "Маҳсулот тугади"},
    {"Price/qty error", "Ошибка цены/кол-ва", "Narx/miqdor xato", "Нарх/миқдор хато"},
};

}  // namespace cashier::lineActionTexts
