/*
 * Words the menu side from normal browsing to the states in which it cannot be used. An empty menu
 * has its own path: kEmptyHint explains it, kSyncButton offers the pull, kSyncing covers the wait,
 * and kSyncDone or kSyncError reports the end. Patterns with markers are filled through
 * QString::arg(), lowest number first; the others are shown as they stand.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the terminal's menu side: its search, dish counts, loading
// failures, the empty-menu diagnostic with its sync, and the frozen bill.
namespace cashier::menuAreaTexts {

inline constexpr LocalizedText kSearchHint{"Search products...", "Поиск продукта...",
                                           "Mahsulot qidirish...", "Маҳсулот қидириш..."};
inline constexpr LocalizedText kDishes{"%1 dishes", "%1 блюд", "%1 ta taom", "%1 та таом"};
inline constexpr LocalizedText kNoCategories{"No categories", "Категорий нет", "Kategoriyalar yo'q",
                                             "Категориялар йўқ"};
inline constexpr LocalizedText kCategoriesFailed{
    "Could not load categories", "Не удалось загрузить категории",
    "Kategoriyalarni yuklab bo'lmadi", "Категорияларни юклаб бўлмади"};
// Takes the reason as %1, unlike kCategoriesFailed, which has no marker: arg() called on that one
// would insert nothing and log a warning.
inline constexpr LocalizedText kProductsFailed{
    "Failed to load products: %1", "Ошибка загрузки продуктов: %1", "Mahsulot yuklash xatosi: %1",
    "Маҳсулот юклаш хатоси: %1"};
// The zeros are part of the text, so it fits only when both counts are zero. 'Resync' stays in
// English in all four strings because it names what to look for in the server app. Adjacent
// literals join without a separator, so each break keeps its space inside the quotes.
inline constexpr LocalizedText kEmptyHint{
    "Server local DB has 0 categories / 0 products. Open the server app and run 'Resync', or "
    "check the cloud connection.",
    "В локальной БД сервера 0 категорий / 0 товаров. Запустите ‘Resync’ в серверном "
    "приложении или проверьте подключение к облаку.",
    "Server lokal bazasida 0 kategoriya / 0 mahsulot bor. Avval server ilovasida ‘Resync’ "
    "tugmasini bosing yoki cloud bilan ulanishni tekshiring.",
    "Сервер локал базасида 0 категория / 0 маҳсулот бор. Сервер иловасида ‘Resync’ тугмасини "
    "босинг ёки клоуд билан уланишни текширинг."};
inline constexpr LocalizedText kSyncError{"Menu sync error: %1", "Ошибка синхронизации меню: %1",
                                          "Menyu sync xatosi: %1", "Меню синхронизация хатоси: %1"};
inline constexpr LocalizedText kSyncButton{"Re-pull menu", "Подтянуть меню", "Menyuni qayta tort",
                                           "Менюни қайта торт"};
inline constexpr LocalizedText kSyncing{"Syncing…", "Синхронизация…", "Sinxronlanmoqda…",
                                        "Синхронланмоқда…"};
// Categories go in first and products second: 12 and 140 give "Sync done: 12 categories, 140
// products". Swapped counts would still compile and read plausibly.
inline constexpr LocalizedText kSyncDone{"Sync done: %1 categories, %2 products",
                                         "Синхронизация завершена: %1 категорий, %2 товаров",
                                         "Sinxron yakunlandi: %1 kategoriya, %2 mahsulot",
                                         "Синхронизация якунланди: %1 категория, %2 маҳсулот"};
// Quotes the button by its label in each language, so a new label on that button must be carried
// over into these strings.
inline constexpr LocalizedText kFrozen{
    "The bill is printed — the order is frozen. Press “Reopen” to change it.",
    "Счёт распечатан — заказ заморожен. Нажмите «Открыть», чтобы изменить.",
    "Hisob cheki chiqarilgan — buyurtma muzlagan. O'zgartirish uchun «Ochish» tugmasini bosing.",
    "Ҳисоб чеки чиқарилган — буюртма музлаган. Ўзгартириш учун «Очиш» тугмасини босинг."};

}  // namespace cashier::menuAreaTexts
