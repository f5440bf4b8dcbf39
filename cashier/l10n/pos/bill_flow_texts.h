/*
 * Words the steps of opening, naming and switching between a table's bills, in English, Russian,
 * Latin Uzbek and Cyrillic Uzbek. When the current bill has unsaved changes, kUnsavedBody states
 * the problem and the two switch captions offer to drop or keep them. Save and cancel come from
 * the common texts.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

namespace cashier::bill_flow_text {

// The questions, titles and refusals of the bills of a table on the terminal.

inline constexpr LocalizedText kAddItemFirst{
    "Add an item to the current bill first", "Сначала добавьте позицию в текущий счёт",
    "Avval joriy hisobga taom qo'shing", "Аввал жорий ҳисобга таом қўшинг"};
inline constexpr LocalizedText kCreateFailed{"Failed to create order", "Не удалось создать заказ",
                                             "Buyurtma ochib bo'lmadi", "Буюртма очиб бўлмади"};
inline constexpr LocalizedText kUnsavedBody{
    "The current bill has unsaved changes.", "В текущем счёте есть несохранённые изменения.",
    "Joriy hisobda saqlanmagan o'zgarishlar bor.", "Жорий ҳисобда сақланмаган ўзгаришлар бор."};
// The Uzbek wording says outright that the changes are cancelled, so this choice must not be
// attached to an action that saves.
inline constexpr LocalizedText kSwitchWithoutSaving{
    "Switch without saving", "Перейти без сохранения", "Bekor qilib o'tish", "Бекор қилиб ўтиш"};
inline constexpr LocalizedText kSaveAndSwitch{"Save and switch", "Сохранить и перейти",
                                              "Saqlab o'tish", "Сақлаб ўтиш"};
inline constexpr LocalizedText kBillName{"Bill name", "Название счёта", "Hisob nomi", "Ҳисоб номи"};
inline constexpr LocalizedText kBillNameHint{"e.g. left side", "Например: левая сторона",
                                             "Masalan: chap tomon", "Масалан: чап томон"};
// A reference rather than a using-declaration, because the common text has another name,
// kCancelShort, and a using-declaration cannot rename. No copy is made.
inline constexpr const LocalizedText& kCancel = commonTexts::kCancelShort;
using commonTexts::kSave;

}  // namespace cashier::bill_flow_text
