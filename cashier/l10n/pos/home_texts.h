/*
 * Words three screens in one namespace and builds the one text that needs code, the start of the
 * shift. The labels are constants in English, Russian, Latin-script Uzbek and Cyrillic-script
 * Uzbek, and sinceText() looks up the kSince pattern through AppLocalizations and puts a
 * zero-padded time into it. The screens share one scope, so different wording for one idea needs
 * two names, as with kDelivery and kSheetDelivery. Some English words repeat where the other
 * languages differ, so an entry must be chosen by its place and not by its English text.
 */
#pragma once

#include <QLatin1Char>
#include <QString>

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"
#include "core/utils/date_time.h"

// The texts of the home dashboard, the new-order sheet and the cash desk. The
// count placeholder "—" and the missing average "-" read the same in every
// language and are no entries here.
namespace cashier::homeTexts {

// The dashboard's cards and rows.
inline constexpr LocalizedText kCash{"CASH", "КАССА", "KASSA", "КАССА"};
// The card headings are stored in capitals, so they show that way without a change of case at run
// time.
inline constexpr LocalizedText kGuests{"GUESTS", "ГОСТИ", "MEHMONLAR", "МЕҲМОНЛАР"};
inline constexpr LocalizedText kKitchen{"KITCHEN", "КУХНЯ", "OSHXONA", "ОШХОНА"};
inline constexpr LocalizedText kOrders{"ORDERS", "ЗАКАЗЫ", "BUYURTMALAR", "БУЮРТМАЛАР"};
inline constexpr LocalizedText kOpenOrders{"Open orders", "Открытые заказы", "Ochiq buyurtmalar",
                                           "Очиқ буюртмалар"};
// "Check" means a bill here, as the Russian and Uzbek strings show.
inline constexpr LocalizedText kQuickCheck{"Quick check", "Быстрый чек", "Tez chek", "Тез чек"};
inline constexpr LocalizedText kNoTable{"no table", "без стола", "stolsiz", "столсиз"};
using commonTexts::kDelivery;
using commonTexts::kTakeaway;
inline constexpr LocalizedText kClosedOrders{"Closed orders", "Закрытые заказы",
                                             "Yopilgan buyurtmalar", "Ёпилган буюртмалар"};
inline constexpr LocalizedText kDebts{"Debts", "Долги", "Qarzlar", "Қарзлар"};
inline constexpr LocalizedText kDineIn{"Dine in", "В зале", "Zalda", "Залда"};
// Begins with a space so that it can follow a count: 5 gives "5 free".
inline constexpr LocalizedText kFreeSuffix{" free", " свободно", " bo'sh", " бўш"};
inline constexpr LocalizedText kCashInOut{"Cash in / out", "Внесение / изъятие", "Kirim / Chiqim",
                                          "Кирим / Чиқим"};
inline constexpr LocalizedText kFloorPlan{"Floor plan", "Схема зала", "Zal sxemasi", "Зал схемаси"};
inline constexpr LocalizedText kBanquets{"Banquets & reservations", "Банкеты и резервы",
                                         "Bandlovlar", "Бандловлар"};
inline constexpr LocalizedText kReadyToServe{"Ready to serve", "Готово к выдаче", "Berishga tayyor",
                                             "Беришга тайёр"};
inline constexpr LocalizedText kCloseShift{"Close shift", "Закрыть смену", "Smenani yopish",
                                           "Сменани ёпиш"};
inline constexpr LocalizedText kShiftReports{"Shift reports", "Отчёты по смене",
                                             "Smena hisobotlari", "Смена ҳисоботлари"};
inline constexpr LocalizedText kSettings{"Settings", "Настройки", "Sozlamalar", "Созламалар"};
inline constexpr LocalizedText kLogOut{"Log out", "Выйти", "Chiqish", "Чиқиш"};
/// The start of a shift; %1 is its time.
inline constexpr LocalizedText kSince{"since %1", "с %1", "%1 dan beri", "%1 дан бери"};

/// "since 09:05": the hour and minute of `start` as it is held, in whatever
/// zone it came.
inline QString sinceText(const AppLocalizations& l10n, const core::DateTime& start) {
  // Read once into a local, so the hour and the minute come from the same reading.
  const core::CivilTime held = start.civil();
  // The clock text is built in its own string, so its %1 and %2 are used up before the result
  // fills the %1 of kSince. Each number gets width 2, base 10 and '0' as the fill: hour 9 and
  // minute 5 give "09:05", and in Uzbek "09:05 dan beri". Without the fill character arg() pads
  // with spaces, which would give " 9: 5". Midnight shows as "00:00", and seconds are left out.
  return l10n.text(kSince).arg(QStringLiteral("%1:%2")
                                   .arg(held.hour, 2, 10, QLatin1Char('0'))
                                   .arg(held.minute, 2, 10, QLatin1Char('0')));
}

// The new-order sheet.
inline constexpr LocalizedText kChooseOrderType{"Choose order type", "Выберите тип заказа",
                                                "Buyurtma turini tanlang",
                                                "Буюртма турини танланг"};
// Each hint explains one order type: this one belongs to kDineIn, kTakeawayHint to kTakeaway and
// kDeliveryHint to kSheetDelivery.
inline constexpr LocalizedText kDineInHint{
    "Serve inside the restaurant", "Обслуживание внутри ресторана",
    "Restoran ichida xizmat ko'rsatish", "Ресторан ичида хизмат кўрсатиш"};
inline constexpr LocalizedText kTakeawayHint{
    "Prepare for the customer to take away", "Приготовление для клиента с собой",
    "Mijoz olib ketishi uchun tayyorlash", "Мижоз олиб кетиши учун тайёрлаш"};
// Needs its own name because the using-declaration above already puts kDelivery into this
// namespace, and a second object of that name would not compile.
inline constexpr LocalizedText kSheetDelivery{"Delivery", "Доставка", "Yetkazish", "Етказиш"};
inline constexpr LocalizedText kDeliveryHint{
    "Deliver to the customer's address", "Доставка по адресу клиента",
    "Mijoz manziliga yetkazib berish", "Мижоз манзилига етказиб бериш"};

// The cash desk.
inline constexpr LocalizedText kCashDesk{"Cash desk", "Касса", "Kassa", "Касса"};
inline constexpr LocalizedText kRevenue{"Revenue", "Выручка", "Daromad", "Даромад"};
inline constexpr LocalizedText kMySales{"My sales", "Мои продажи", "Mening sotuvim",
                                        "Менинг сотувим"};
inline constexpr LocalizedText kShift{"Shift", "Смена", "Smena", "Смена"};
inline constexpr LocalizedText kCashier{"Cashier", "Кассир", "Kassir", "Кассир"};
// Has no colon or trailing space, unlike cartTexts::kWaiter, so a name joined to it needs a
// separator.
inline constexpr LocalizedText kWaiter{"Waiter", "Официант", "Ofitsiant", "Официант"};
inline constexpr LocalizedText kStatistics{"Statistics", "Статистика", "Statistika", "Статистика"};
inline constexpr LocalizedText kTotalOrders{"Total orders", "Всего заказов", "Jami buyurtmalar",
                                            "Жами буюртмалар"};
// Means payment in cash, not the till that kCash and kCashDesk name. English has "Cash" for both,
// so a mix-up with kCash is easy to miss there but shows the wrong word in the other three
// languages.
inline constexpr LocalizedText kCashSales{"Cash", "Наличные", "Naqd", "Нақд"};
inline constexpr LocalizedText kCardSales{"Card", "Карта", "Karta", "Карта"};
inline constexpr LocalizedText kAverageCheck{"Average check", "Средний чек", "O'rtacha chek",
                                             "Ўртача чек"};
inline constexpr LocalizedText kActions{"Actions", "Действия", "Amallar", "Амаллар"};
inline constexpr LocalizedText kMyOrders{"My orders", "Мои заказы", "Buyurtmalarim",
                                         "Буюртмаларим"};
inline constexpr LocalizedText kReservation{"Reservation", "Бронь", "Rezervatsiya", "Резервация"};

}  // namespace cashier::homeTexts
