/*
 * Words the reports screen: its section names, metric captions, empty states and the paged list of
 * orders with their statuses and re-print action. Some texts stand alone and some are fragments to
 * be joined with a value, which shows in a space at their start or end. The four forms are
 * positional, in the order English, Russian, Uzbek Latin, Uzbek Cyrillic, and a swapped pair would
 * still compile. The retry and refresh words are shared with the rest of the application through
 * commonTexts.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the reports screen, its sections and its orders tab.
namespace cashier::reportTexts {

inline constexpr LocalizedText kTitle{"Reports", "Отчёты", "Hisobotlar", "Ҳисоботлар"};
inline constexpr LocalizedText kOverall{"Overall", "Общее", "Umumiy", "Умумий"};
inline constexpr LocalizedText kEmployees{"Employees", "Сотрудники", "Xodimlar", "Ходимлар"};
inline constexpr LocalizedText kCategories{"Categories", "Категории", "Kategoriyalar",
                                           "Категориялар"};
inline constexpr LocalizedText kProducts{"Products", "Товары", "Mahsulotlar", "Маҳсулотлар"};
inline constexpr LocalizedText kOrders{"Orders", "Заказы", "Buyurtmalar", "Буюртмалар"};
// The export dialog's title has the same English and Russian words but a different Uzbek verb
// ("eksport qilish" there, "chiqarish" here), so the two constants are not interchangeable.
inline constexpr LocalizedText kExport{"Export report", "Экспорт отчёта", "Hisobot chiqarish",
                                       "Ҳисобот чиқариш"};
inline constexpr LocalizedText kOwnScope{"Your own sales only", "Только ваши продажи",
                                         "Faqat sizning savdoyingiz", "Фақат сизнинг савдойингиз"};
inline constexpr LocalizedText kNoShiftLine{
    "Reports are shown for the current shift. Open a shift first.",
    "Отчёты показываются по текущей смене. Откройте смену.",
    "Hisobotlar joriy smena bo'yicha ko'rsatiladi. Smenani oching.",
    "Ҳисоботлар жорий смена бўйича кўрсатилади. Сменани очинг."};
using commonTexts::kRetry;

// Metrics and row captions.
inline constexpr LocalizedText kRevenue{"Revenue", "Выручка", "Daromad", "Даромад"};
inline constexpr LocalizedText kAvgCheck{"Avg. check", "Средний чек", "O'rtacha chek",
                                         "Ўртача чек"};
inline constexpr LocalizedText kGuests{"Guests", "Гости", "Mehmonlar", "Меҳмонлар"};
// Caption of a figure, hence the neuter "Отменено" in Russian. The status of a single order is
// kStatusCancelled, whose "Отменён" agrees with the masculine "заказ". English and Uzbek look
// alike in both, so a mix-up shows in Russian only.
inline constexpr LocalizedText kCancelled{"Cancelled", "Отменено", "Bekor qilingan",
                                          "Бекор қилинган"};
inline constexpr LocalizedText kQuantity{"Quantity", "Количество", "Miqdor", "Миқдор"};
// The bracket fixes which sum belongs here: with 100 sold and 10 of it refunded, the caption fits
// 100, not 90.
inline constexpr LocalizedText kGrossSales{
    "Gross sales (before refunds)", "Валовые продажи (до возвратов)",
    "Yalpi savdo (qaytarishdan oldin)", "Ялпи савдо (қайтаришдан олдин)"};
// Employees, categories and products each have a full sentence rather than one pattern with the
// section name filled in. The noun is inflected inside it: the Russian section is "Сотрудники",
// but the sentence needs "сотрудникам".
inline constexpr LocalizedText kNoEmployees{"No employee data found for this period",
                                            "За этот период данные по сотрудникам не найдены",
                                            "Bu davrda xodimlar bo'yicha ma'lumot topilmadi",
                                            "Бу даврда ходимлар бўйича маълумот топилмади"};
inline constexpr LocalizedText kNoCategories{"No category data found for this period",
                                             "За этот период данные по категориям не найдены",
                                             "Bu davrda kategoriyalar bo'yicha ma'lumot topilmadi",
                                             "Бу даврда категориялар бўйича маълумот топилмади"};
inline constexpr LocalizedText kNoProducts{"No product data found for this period",
                                           "За этот период данные по товарам не найдены",
                                           "Bu davrda mahsulotlar bo'yicha ma'lumot topilmadi",
                                           "Бу даврда маҳсулотлар бўйича маълумот топилмади"};
// A dash reads the same in each language, so one plain string is enough. It differs from a zero:
// it says that there is no value, not that the value is 0.
inline constexpr const char* kNoValue = "—";

// The orders tab.
inline constexpr LocalizedText kPreviousPage{"Previous page", "Предыдущая страница",
                                             "Oldingi sahifa", "Олдинги саҳифа"};
inline constexpr LocalizedText kNextPage{"Next page", "Следующая страница", "Keyingi sahifa",
                                         "Кейинги саҳифа"};
using commonTexts::kRefresh;
// Speaks of a day, where the empty texts of the sections above speak of a period.
inline constexpr LocalizedText kNoOrders{"No orders for this day", "Нет заказов за этот день",
                                         "Bu kun uchun buyurtma yo'q", "Бу кун учун буюртма йўқ"};
// An opening for the reason of the failure, which follows directly after the built-in colon and
// space.
inline constexpr LocalizedText kLoadFailed{
    "Failed to load orders: ", "Не удалось загрузить заказы: ", "Buyurtmalarni yuklab bo'lmadi: ",
    "Буюртмаларни юклаб бўлмади: "};
// The leading space is needed because the count comes directly before it: 5 gives "5 items". This
// is a suffix without %1, unlike queueBoardTexts::kItems, so filling a placeholder here would
// leave the number out.
inline constexpr LocalizedText kItems{" items", " позиций", " ta mahsulot", " та маҳсулот"};
inline constexpr LocalizedText kReprint{"Re-print receipt", "Повторная печать чека",
                                        "Chekni qayta chop etish", "Чекни қайта чоп этиш"};
inline constexpr LocalizedText kCompleted{"Completed", "Завершён", "Yakunlangan", "Якунланган"};
inline constexpr LocalizedText kStatusCancelled{"Cancelled", "Отменён", "Bekor qilingan",
                                                "Бекор қилинган"};
inline constexpr LocalizedText kOtherStatus{"Other", "Другой", "Boshqa", "Бошқа"};
// Claims only that the request went out, not that a receipt was printed.
inline constexpr LocalizedText kReprintSent{
    "Re-print requested", "Запрос на повторную печать отправлен",
    "Qayta chop etish so'rovi yuborildi", "Қайта чоп этиш сўрови юборилди"};

}  // namespace cashier::reportTexts
