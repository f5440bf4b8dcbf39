#pragma once

#include "cashier/l10n/app_localizations.h"

// The words that many screens show alike on their buttons and states, and the
// order kinds every list and receipt names; a screen's own table aliases them.
namespace cashier::commonTexts {

inline constexpr LocalizedText kRetry{"Retry", "Повторить", "Qayta urinish", "Қайта уриниш"};
inline constexpr LocalizedText kBack{"Back", "Назад", "Orqaga", "Орқага"};
inline constexpr LocalizedText kCancel{"Cancel", "Отмена", "Bekor qilish", "Бекор қилиш"};
/// The cancel of the narrow forms, which leave no room for the full word.
inline constexpr LocalizedText kCancelShort{"Cancel", "Отмена", "Bekor", "Бекор"};
inline constexpr LocalizedText kClose{"Close", "Закрыть", "Yopish", "Ёпиш"};
inline constexpr LocalizedText kConfirm{"Confirm", "Подтвердить", "Tasdiqlash", "Тасдиқлаш"};
inline constexpr LocalizedText kNotReady{
    "Server connection is not ready yet", "Подключение к серверу ещё не готово",
    "Server bilan ulanish hali tayyor emas", "Сервер билан уланиш ҳали тайёр эмас"};
inline constexpr LocalizedText kSending{"Sending...", "Отправка...", "Yuborilmoqda...",
                                        "Юборилмоқда..."};

inline constexpr LocalizedText kSave{"Save", "Сохранить", "Saqlash", "Сақлаш"};
inline constexpr LocalizedText kClear{"Clear", "Очистить", "Tozalash", "Тозалаш"};
inline constexpr LocalizedText kApply{"Apply", "Применить", "Qo'llash", "Қўллаш"};
inline constexpr LocalizedText kPrint{"Print", "Печать", "Chop etish", "Чоп этиш"};
inline constexpr LocalizedText kRefresh{"Refresh", "Обновить", "Yangilash", "Янгилаш"};
/// The order kinds.
inline constexpr LocalizedText kTakeaway{"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"};
inline constexpr LocalizedText kDelivery{"Delivery", "Доставка", "Yetkazib berish",
                                         "Етказиб бериш"};

}  // namespace cashier::commonTexts
