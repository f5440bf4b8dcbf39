/*
 * Supplies the fixed wording of the overview as compile-time constants, with four strings each in
 * the order English, Russian, Latin Uzbek, Cyrillic Uzbek. They cover the search field, the status
 * tabs, the staff and shift filters, and what is shown when there is nothing to list. Some names
 * also occur in other text namespaces with different wording, so qualify them where several such
 * headers are included.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

/// The texts of the desktop orders overview.
namespace cashier::ordersOverviewTexts {

constexpr LocalizedText kSearchHint{
    "Search: order #, staff, item", "Поиск: № заказа, сотрудник, блюдо",
    "Qidiruv: buyurtma №, xodim, taom", "Қидирув: буюртма №, ходим, таом"};
constexpr LocalizedText kTabAll{"All", "Все", "Hammasi", "Ҳаммаси"};
constexpr LocalizedText kTabActive{"Open", "Открыт", "Faol", "Фаол"};
constexpr LocalizedText kTabPaymentWaiting{"Awaiting payment", "Ожидает оплаты",
                                           "To'lov kutilmoqda", "Тўлов кутилмоқда"};
constexpr LocalizedText kTabCompleted{"Closed", "Закрыт", "Yakunlangan", "Якунланган"};
constexpr LocalizedText kTabCancelled{"Cancelled", "Отменён", "Bekor", "Бекор"};
constexpr LocalizedText kByStaff{"By staff", "По сотрудникам", "Xodimlar bo'yicha",
                                 "Ходимлар бўйича"};
constexpr LocalizedText kAllStaff{"All staff", "Все сотрудники", "Barcha xodimlar",
                                  "Барча ходимлар"};
// A choice of its own beside kAllStaff: this one names orders without a staff member, not the
// absence of a staff filter.
constexpr LocalizedText kUnassigned{"Unassigned", "Без сотрудника", "Biriktirilmagan",
                                    "Бириктирилмаган"};
constexpr LocalizedText kThisShift{"This shift", "Текущая смена", "Joriy smena", "Жорий смена"};
constexpr LocalizedText kAllShifts{"All shifts", "Все смены", "Barcha smenalar", "Барча сменалар"};
constexpr LocalizedText kNoOrders{"No orders", "Заказов нет", "Buyurtma yo'q", "Буюртма йўқ"};
// Blames the filter for the empty list, while kNoOrders makes no mention of one; showing the wrong
// one would mislead about whether orders exist.
constexpr LocalizedText kNoMatch{"No orders match this filter", "По этому фильтру заказов нет",
                                 "Bu filtr bo'yicha buyurtma topilmadi",
                                 "Бу филтр бўйича буюртма топилмади"};
constexpr LocalizedText kLoadFailed{"Couldn't load orders", "Не удалось загрузить заказы",
                                    "Buyurtmalarni yuklab bo'lmadi", "Буюртмаларни юклаб бўлмади"};
constexpr LocalizedText kRetry{"Retry", "Повторить", "Qayta urinish", "Қайта уриниш"};

}  // namespace cashier::ordersOverviewTexts
