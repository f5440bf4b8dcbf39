/*
 * Constant rows for the states of the server connection, from a first attempt to a lost link. All
 * are complete texts except kReconnect, which needs a number after it.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the offline bar.
namespace cashier::offlineBannerTexts {

inline constexpr LocalizedText kOffline{
    "Offline. Orders are stored locally.", "Offline. Заказы сохраняются локально.",
    "Offline. Buyurtmalar lokal saqlanadi.", "Offline. Буюртмалар локал сақланади."};
inline constexpr LocalizedText kConnecting{"Connecting to server…", "Подключение к серверу…",
                                           "Server bilan ulanmoqda…", "Сервер билан уланмоқда…"};
// Ends in "#" with no space, so a number joins directly: 3 gives "Reconnect #3".
inline constexpr LocalizedText kReconnect{"Reconnect #", "Переподключение #", "Qayta ulanish #",
                                          "Қайта уланиш #"};
// Goes further than kOffline by promising that stored orders will sync once the connection
// returns.
inline constexpr LocalizedText kNoConnection{
    "No server connection. Orders are stored locally and will sync when reconnected.",
    "Нет связи с сервером. Заказы сохраняются локально и синхронизируются при восстановлении "
    "связи.",
    "Server bilan ulanish yo'q. Buyurtmalar lokal saqlanadi va qayta ulanganda sinxronlanadi.",
    "Сервер билан уланиш йўқ. Буюртмалар локал сақланади ва қайта уланганда синхронланади."};

}  // namespace cashier::offlineBannerTexts
