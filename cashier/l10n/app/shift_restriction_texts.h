/*
 * Bundles the title, message and button caption of a blocking screen into one constant, so that
 * picking a single RestrictionTexts keeps the three in step. The rows differ in what the employee
 * can do: the waiter can only wait and refresh, while the other two lead to opening a shift.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The screens that keep an employee out of the till until a shift is open.
namespace cashier::shift_restriction_texts {

/// What one restriction says.
struct RestrictionTexts {
  // The rows below fill the fields by position and all three have the same type, so reordering
  // them would still compile and put texts in the wrong place.
  LocalizedText title;
  LocalizedText message;
  // Caption of the action that leads out of the restriction: Refresh in kWaiter, kOpenShift in the
  // other two.
  LocalizedText primary;
};

// Must stay above kNotOpen and kClosed, which copy it at compile time.
inline constexpr LocalizedText kOpenShift{"Open shift", "Открыть смену", "Smena ochish",
                                          "Смена очиш"};
// Kept outside the rows, since RestrictionTexts has room for one caption, though the message of
// kClosed also offers logging out.
inline constexpr LocalizedText kLogOut{"Log out", "Выйти", "Chiqish", "Чиқиш"};

inline constexpr RestrictionTexts kWaiter{
    {"Cashier shift not open", "Смена кассира не открыта", "Kassir smenasi ochilmagan",
     "Кассир сменаси очилмаган"},
    {"You cannot take orders until the cashier opens a shift. Please wait for the cashier or "
     "refresh.",
     "Вы не можете принимать заказы, пока кассир не откроет смену. Подождите кассира или "
     "обновите.",
     "Kassir smenani ochmaguncha buyurtma qabul qila olmaysiz. Kassir kelishini kuting yoki "
     "qayta tekshiring.",
     "Кассир сменани очмагунча буюртма қабул қила олмайсиз. Кассир келишини кутинг ёки қайта "
     "текширинг."},
    {"Refresh", "Обновить", "Qayta tekshirish", "Қайта текшириш"}};
inline constexpr RestrictionTexts kNotOpen{
    {"Shift not open", "Смена не открыта", "Smena ochilmagan", "Смена очилмаган"},
    {"You need to open a shift before using the POS terminal.",
     "Чтобы пользоваться POS-терминалом, сначала откройте смену.",
     "POS terminaldan foydalanish uchun avval smena ochish kerak.",
     "POS терминалдан фойдаланиш учун аввал смена очиш керак."},
    kOpenShift};
inline constexpr RestrictionTexts kClosed{
    {"Shift closed", "Смена закрыта", "Smena yopiq", "Смена ёпиқ"},
    {"Your shift is closed. Open a new shift to continue or log out.",
     "Ваша смена закрыта. Откройте новую смену или выйдите.",
     "Smenangiz yopildi. Davom etish uchun yangi smena oching yoki chiqing.",
     "Сменангиз ёпилди. Давом этиш учун янги смена очинг ёки чиқинг."},
    kOpenShift};

}  // namespace cashier::shift_restriction_texts
