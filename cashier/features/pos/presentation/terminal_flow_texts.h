#pragma once

#include "cashier/l10n/app_localizations.h"

namespace cashier {

// The fallback texts that several of the terminal's flows share.

inline constexpr LocalizedText kServerNotReady{
    "Server connection not ready yet", "Подключение к серверу ещё не готово",
    "Server bilan ulanish hali tayyor emas", "Сервер билан уланиш ҳали тайёр эмас"};

inline constexpr LocalizedText kFailedToConfirm{
    "Failed to confirm order", "Не удалось подтвердить заказ", "Buyurtmani tasdiqlab bo'lmadi",
    "Буюртмани тасдиқлаб бўлмади"};

}  // namespace cashier
