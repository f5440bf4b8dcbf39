/*
 * Holds the fixed wording of the desktop chrome as compile-time constants, each in English,
 * Russian, Uzbek in Latin letters and Uzbek in Cyrillic letters. The position alone tells the
 * language, so two swapped texts still compile and show up only on the screen. As inline constants
 * they can be included in many sources and stay one object each.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The titles and tabs of the desktop chrome around the working screens.
namespace cashier::desktop_chrome_texts {

inline constexpr LocalizedText kWorkspace{"Workspace", "Рабочий стол", "Ish stoli", "Иш столи"};
inline constexpr LocalizedText kChooseAction{"Choose an action", "Выберите действие",
                                             "Amalni tanlang", "Амални танланг"};
inline constexpr LocalizedText kHallTitle{"Floor plan", "План столов", "Stollar rejasi",
                                          "Столлар режаси"};
inline constexpr LocalizedText kHallSubtitle{
    "Pick a table and start the order", "Выберите стол и начните заказ",
    "Stolni tanlang va buyurtmani boshlang", "Столни танланг ва буюртмани бошланг"};
inline constexpr LocalizedText kShiftOrders{"Shift orders", "Заказы смены", "Smena buyurtmalari",
                                            "Смена буюртмалари"};
inline constexpr LocalizedText kListSubtitle{
    "View and manage orders", "Просмотр и управление заказами",
    "Buyurtmalarni ko'rish va boshqarish", "Буюртмаларни кўриш ва бошқариш"};
inline constexpr LocalizedText kMyTables{"My tables", "Мои столы", "Mening stollarim",
                                         "Менинг столларим"};
// The Uzbek texts say "my" by the ending alone, while kMyTables also spells the word out.
inline constexpr LocalizedText kMyOrders{"My orders", "Мои заказы", "Buyurtmalarim",
                                         "Буюртмаларим"};
inline constexpr LocalizedText kReports{"Reports", "Отчёты", "Hisobotlar", "Ҳисоботлар"};
inline constexpr LocalizedText kReadyToServe{"Ready to serve", "Готово к подаче", "Berishga tayyor",
                                             "Беришга тайёр"};
inline constexpr LocalizedText kLock{"Lock", "Заблокировать", "Bloklash", "Блоклаш"};
// Holds the whole label, the word for locking included, so a new wording of kLock has to be
// repeated here.
inline constexpr LocalizedText kLockWithSettings{
    "Lock · long-press: table settings", "Заблокировать · долгое нажатие: настройки столов",
    "Bloklash · uzoq bosing: stol sozlamalari", "Блоклаш · узоқ босинг: стол созламалари"};
// Equal to kHallTitle in English only; the other three languages word the tab differently, so one
// constant cannot serve both.
inline constexpr LocalizedText kHallTab{"Floor plan", "Схема зала", "Zal sxemasi", "Зал схемаси"};
inline constexpr LocalizedText kAllTablesTab{"All tables", "Все столы", "Barcha stollar",
                                             "Барча столлар"};
inline constexpr LocalizedText kQueueTab{"Queue", "Очередь", "Navbat", "Навбат"};
inline constexpr LocalizedText kByStaffTab{"By staff", "По сотрудникам", "Xodimlar bo'yicha",
                                           "Ходимлар бўйича"};
inline constexpr LocalizedText kQuickCheckTab{"Quick check", "Быстрый чек", "Tez chek", "Тез чек"};

}  // namespace cashier::desktop_chrome_texts
