/*
 * Follows a report export from the choice of section and file format, through the approval
 * request, to its outcome: saved, sent to print or failed. Most texts are complete, while kSavedTo
 * and kError are openings that expect a tail. The cancel and print words are the common constants,
 * and kNoPrintLink is a plain C string that has no other language to fall back on.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the report export dialog and its notices.
namespace cashier::reportExportTexts {

inline constexpr LocalizedText kTitle{"Export report", "Экспорт отчёта", "Hisobotni eksport qilish",
                                      "Ҳисоботни экспорт қилиш"};
// This section name and the four after it up to kOrders repeat the words of reportTexts as
// separate constants. A rewording has to be made in both namespaces if dialog and screen are to
// agree.
inline constexpr LocalizedText kOverall{"Overall", "Общее", "Umumiy", "Умумий"};
inline constexpr LocalizedText kEmployees{"Employees", "Сотрудники", "Xodimlar", "Ходимлар"};
inline constexpr LocalizedText kCategories{"Categories", "Категории", "Kategoriyalar",
                                           "Категориялар"};
inline constexpr LocalizedText kProducts{"Products", "Товары", "Mahsulotlar", "Маҳсулотлар"};
inline constexpr LocalizedText kOrders{"Orders", "Заказы", "Buyurtmalar", "Буюртмалар"};
// Format names stay the same in each language, yet fill all four places so that they can be used
// like the translated choices.
inline constexpr LocalizedText kExcel{"Excel", "Excel", "Excel", "Excel"};
inline constexpr LocalizedText kPdf{"PDF", "PDF", "PDF", "PDF"};
using commonTexts::kCancel;
using commonTexts::kPrint;
inline constexpr LocalizedText kExport{"Export", "Экспорт", "Eksport", "Экспорт"};
inline constexpr LocalizedText kApproval{
    "An authorized employee must approve to continue",
    "Для продолжения требуется подтверждение уполномоченного сотрудника",
    "Davom etish uchun huquqli xodim tasdiqlashi kerak",
    "Давом этиш учун ҳуқуқли ходим тасдиқлаши керак"};
inline constexpr LocalizedText kNoServer{"Server not connected", "Сервер не подключён",
                                         "Server ulanmagan", "Сервер уланмаган"};
inline constexpr LocalizedText kReady{"Report ready", "Отчёт готов", "Hisobot tayyor",
                                      "Ҳисобот тайёр"};
// The trailing space belongs to the text: joined with "report.pdf" it gives "Saved to:
// report.pdf".
inline constexpr LocalizedText kSavedTo{"Saved to: ", "Сохранено: ", "Saqlandi: ", "Сақланди: "};
inline constexpr LocalizedText kOpenFolder{"Open folder", "Открыть папку", "Papkani ochish",
                                           "Папкани очиш"};
inline constexpr LocalizedText kError{
    "Export error: ", "Ошибка экспорта: ", "Eksport xatosi: ", "Экспорт хатоси: "};
inline constexpr LocalizedText kNoPrintService{
    "Printer service unavailable", "Служба принтера недоступна", "Printer xizmati mavjud emas",
    "Принтер хизмати мавжуд эмас"};
inline constexpr LocalizedText kJobTitle{"REPORT", "ОТЧЁТ", "HISOBOT", "ҲИСОБОТ"};
// In Uzbek only, as the print service words the same failure.
inline constexpr const char* kNoPrintLink = "Server ulanmagan — chek jo'natilmadi";

}  // namespace cashier::reportExportTexts
