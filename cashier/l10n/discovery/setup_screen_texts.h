/*
 * Supplies the words of server setup, from the idle prompt through scanning to the found, not
 * found and failed outcomes, with the other ways to connect beside them. Entries run English,
 * Russian, Uzbek Latin, Uzbek Cyrillic. Texts that end in an open bracket or in a colon and a
 * space are beginnings that need a value after them.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the server setup screen.
namespace cashier::setupScreenTexts {

inline constexpr LocalizedText kTitle{"Connect to local server", "Подключение к локальному серверу",
                                      "Lokal serverga ulanish", "Локал серверга уланиш"};
inline constexpr LocalizedText kSubtitle{
    "We will automatically discover the Ravelt POS server on the network.",
    "Мы автоматически найдём сервер Ravelt POS в сети.",
    "Tarmoqdagi Ravelt POS serverini avtomatik qidiramiz.",
    "Тармоқдаги Ravelt POS серверини автоматик қидирамиз."};
inline constexpr LocalizedText kIdle{"Tap the button below to start the mDNS scan.",
                                     "Нажмите кнопку ниже, чтобы запустить mDNS-сканирование.",
                                     "mDNS skanerni boshlash uchun pastdagi tugmani bosing.",
                                     "mDNS сканерни бошлаш учун пастдаги тугмани босинг."};
// The five seconds are fixed words, not a placeholder, so the text doesn't count down. A scan of
// another length needs all four entries changed.
inline constexpr LocalizedText kScanning{"Scanning for server... (5s)", "Поиск сервера... (5с)",
                                         "Server qidirilmoqda... (5s)",
                                         "Сервер қидирилмоқда... (5с)"};
inline constexpr LocalizedText kNoServer{"No server found", "Сервер не найден", "Server topilmadi",
                                         "Сервер топилмади"};
// Points to the two other ways in, which carry the labels `kScanQr` and `kManualUrl`; keep the
// wording in step with them.
inline constexpr LocalizedText kNoServerHint{
    "Make sure you are on the same network, or connect via QR / manual URL.",
    "Проверьте, что вы в той же сети, или подключитесь через QR / ручной URL.",
    "Bir xil tarmoqda ekanligingizni tekshiring yoki QR/manual orqali ulaning.",
    "Бир хил тармоқда эканлигингизни текширинг ёки QR/қўлбола орқали уланинг."};
// With three servers the full line reads "Discovered servers (3)": the number and the closing
// bracket come after this piece.
inline constexpr LocalizedText kDiscovered{"Discovered servers (", "Найденные серверы (",
                                           "Topilgan serverlar (", "Топилган серверлар ("};
inline constexpr LocalizedText kUnknownError{"Unknown error", "Неизвестная ошибка", "Noma'lum xato",
                                             "Номаълум хато"};
inline constexpr LocalizedText kRescan{"Rescan", "Повторить поиск", "Qaytadan qidirish",
                                       "Қайтадан қидириш"};
inline constexpr LocalizedText kScanQr{"Scan QR code", "Сканировать QR", "QR-kodni skanerlash",
                                       "QR-кодни сканерлаш"};
inline constexpr LocalizedText kManualUrl{"Manual URL", "Ручной URL", "Manual URL", "Қўлбола URL"};
inline constexpr LocalizedText kDemoMode{"Demo mode", "Демо режим", "Demo rejim", "Демо режим"};
// The path is written out in each of the four entries, so a health check under another path means
// editing them all.
inline constexpr LocalizedText kNoResponse{
    "Server did not respond (/health)", "Сервер не ответил (/health)",
    "Server javob bermayapti (/health)", "Сервер жавоб бермаяпти (/health)"};
// The trailing space separates the error's details from the colon.
inline constexpr LocalizedText kConnectionError{
    "Connection error: ", "Ошибка подключения: ", "Ulanishda xatolik: ", "Уланишда хатолик: "};

}  // namespace cashier::setupScreenTexts
