#pragma once

#include "cashier/l10n/app_localizations.h"

// The words that sign-in, server setup, reservations and shifts all show on
// their buttons and states.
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

}  // namespace cashier::commonTexts
