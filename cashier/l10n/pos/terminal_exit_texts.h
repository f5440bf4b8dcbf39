/*
 * Gives the wording for three ways out of an order or the terminal: clearing the cart, leaving a
 * draft whose items are already saved, and logging out. Each has a title and a body, with the
 * answers defined beside them as separate texts. None of the texts has a placeholder, so they can
 * be shown as they stand.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

namespace cashier::terminal_exit_text {

// The questions and refusals of giving an order up and leaving the terminal.

inline constexpr LocalizedText kCancelFailed{"Failed to cancel order", "Не удалось отменить заказ",
                                             "Buyurtmani bekor qilib bo'lmadi",
                                             "Буюртмани бекор қилиб бўлмади"};
// %1: the name of the order's waiter.
inline constexpr LocalizedText kClearTitle{"Clear the order", "Очистить заказ",
                                           "Buyurtmani tozalash", "Буюртмани тозалаш"};
// Warns of both effects, the cancelled order and the emptied cart, and is phrased as a yes or no
// question to suit kYes and kNo.
inline constexpr LocalizedText kClearBody{
    "Are you sure you want to cancel this order? Every item in the cart will be removed.",
    "Вы действительно хотите отменить заказ? Все блюда из корзины будут удалены.",
    "Rostan ham buyurtmani bekor qilmoqchimisiz? Savatdagi barcha taomlar o'chiriladi.",
    "Ростан ҳам буюртмани бекор қилмоқчимисиз? Саватдаги барча таомлар ўчирилади."};
inline constexpr LocalizedText kNo{"No", "Нет", "Yo'q", "Йўқ"};
inline constexpr LocalizedText kYes{"Yes", "Да", "Ha", "Ҳа"};
inline constexpr LocalizedText kSavedDraftTitle{
    "Bill has saved items", "В счёте есть сохранённые позиции", "Hisobda saqlangan qatorlar bor",
    "Ҳисобда сақланган қаторлар бор"};
// Each language is split over two literals that the compiler joins into one. The space before the
// closing quote keeps the words apart, and the commas separate the languages: a comma put between
// two halves would shift every later slot.
inline constexpr LocalizedText kSavedDraftBody{
    "This bill's items are already saved on the server, but the order is still a draft — it will "
    "not appear in reports or in Back Office. Confirm it to keep it, or cancel the order.",
    "Позиции этого счёта уже сохранены на сервере, но заказ ещё черновик — он не попадёт ни в "
    "отчёты, ни в Back Office. Подтвердите его либо отмените заказ.",
    "Bu hisobning qatorlari serverga saqlangan, lekin buyurtma hamon qoralama — u na hisobotlarda, "
    "na Back Office'da ko'rinadi. Tasdiqlab qoldiring yoki buyurtmani bekor qiling.",
    "Бу ҳисобнинг қаторлари серверга сақланган, лекин буюртма ҳамон қоралама — у на "
    "ҳисоботларда, на Back Office'да кўринади. Тасдиқлаб қолдиринг ёки буюртмани бекор қилинг."};
// Takes neither of the two decisions that kSavedDraftBody asks for, confirming the order or
// cancelling it.
inline constexpr LocalizedText kBack{"Back", "Назад", "Ortga", "Ортга"};
// Spelled out in full because a bare "Cancel" could be read as closing the question, and here it
// means giving up the order.
inline constexpr LocalizedText kCancelTheOrder{"Cancel the order", "Отменить заказ",
                                               "Buyurtmani bekor qilish", "Буюртмани бекор қилиш"};
inline constexpr LocalizedText kConfirmAndLeave{"Confirm and leave", "Подтвердить и выйти",
                                                "Tasdiqlab chiqish", "Тасдиқлаб чиқиш"};
inline constexpr LocalizedText kLogoutTitle{"Confirm logout", "Подтвердите выход",
                                            "Chiqishni tasdiqlash", "Чиқишни тасдиқлаш"};
// Speaks of unsaved changes only; items already saved in a draft are the subject of
// kSavedDraftBody.
inline constexpr LocalizedText kLogoutBody{
    "Log out of the system? Unsaved changes will be lost.",
    "Выйти из системы? Несохраненные изменения будут потеряны.",
    "Tizimdan chiqasizmi? Saqlanmagan o'zgarishlar yo'qoladi.",
    "Тизимдан чиқасизми? Сақланмаган ўзгаришлар йўқолади."};
// A reference, not a copy: it names the same object as commonTexts::kCancelShort, so rewording
// that one changes this button as well.
inline constexpr const LocalizedText& kCancel = commonTexts::kCancelShort;
inline constexpr LocalizedText kLogOut{"Log out", "Выйти", "Chiqish", "Чиқиш"};

}  // namespace cashier::terminal_exit_text
