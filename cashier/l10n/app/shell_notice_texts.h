/*
 * Holds constant rows of shell text, several of them fragments that only make sense once a value
 * is joined on. A name goes before a tail such as " connected", a number goes after "(#", and the
 * resumed-shift sentence is cut into three pieces around a number and a start time. The columns
 * follow the field order of LocalizedText: English, Russian, Uzbek Latin, Uzbek Cyrillic. Choosing
 * the column is left to AppLocalizations.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The notices the shell shows for the server's, the printers' and the shift watchdog's events.
namespace cashier::shell_notice_texts {

// The leading space parts the word from the name put in front of it; without it the two run
// together.
inline constexpr LocalizedText kConnected{" connected", " подключено", " ulandi", " уланди"};
inline constexpr LocalizedText kDisconnected{" disconnected", " отключено", " uzildi", " узилди"};
// Stops after an open "(#" in all four columns, so the number and the closing bracket have to be
// added when the notice is built.
inline constexpr LocalizedText kPrinted{"🖨️ Printed (#", "🖨️ Напечатано (#",
                                        "🖨️ Chop etildi (#", "🖨️ Чоп этилди (#"};
inline constexpr LocalizedText kPrintError{"Print error (#", "Ошибка печати (#",
                                           "Chop etishda xato (#", "Чоп этишда хато (#"};
// Starts in lower case in every column, so it can stand in for a missing reason inside a longer
// message.
inline constexpr LocalizedText kUnknownError{"unknown error", "неизвестная ошибка", "noma'lum xato",
                                             "номаълум хато"};
// Neighbouring literals are joined into one string, so the space at the end of "and " keeps the
// words apart. A comma between the two halves would make a fifth initializer and fail to compile.
inline constexpr LocalizedText kShiftClosedNotice{
    "The shift is closed — the sale was not recorded. The cart is kept: open a shift and "
    "continue.",
    "Смена закрыта — продажа не записана. Корзина сохранена: откройте смену и продолжите.",
    "Smena yopilgan — sotuv yozilmadi. Savat saqlandi: smenani oching va davom eting.",
    "Смена ёпилган — сотув ёзилмади. Сават сақланди: сменани очинг ва давом этинг."};
inline constexpr LocalizedText kDataResetNotice{
    "The administrator reset the data. Please sign in again.",
    "Администратор очистил данные. Войдите заново.",
    "Administrator ma'lumotlarni tozaladi. Qaytadan kiring.",
    "Администратор маълумотларни тозалади. Қайтадан киринг."};
inline constexpr LocalizedText kBranchChangedNotice{
    "The server was switched to another branch. The shift and cart were cleared. Please sign in "
    "again.",
    "Сервер переключён на другой филиал. Смена и корзина очищены — войдите заново.",
    "Server boshqa filialga o'tkazildi. Smena va savat tozalandi — qaytadan kiring.",
    "Сервер бошқа филиалга ўтказилди. Смена ва сават тозаланди — қайтадан киринг."};
// The resumed-shift sentence: before the number, between number and start, after the start.
inline constexpr LocalizedText kResumedBeforeNumber{"Continuing the earlier shift ",
                                                    "Продолжается ранее открытая смена ",
                                                    "Avval ochilgan ", "Аввал очилган "};
// Word order differs by language, which is why the number and the start stand between pieces. With
// number 12 and start 09:00, English gives "Continuing the earlier shift 12 (open since 09:00)."
// and Uzbek Latin "Avval ochilgan 12 smena davom etmoqda (09:00dan beri ochiq)."
inline constexpr LocalizedText kResumedBeforeStart{
    " (open since ", " (открыта с ", " smena davom etmoqda (", " смена давом этмоқда ("};
// The Uzbek columns begin with a case ending that attaches to the time, so no space may be put
// before them. This piece also closes the bracket opened by kResumedBeforeStart.
inline constexpr LocalizedText kResumedAfterStart{
    "). Close it when you finish work.", "). Закройте её, когда закончите работу.",
    "dan beri ochiq). Ishni tugatgach uni yoping.", "дан бери очиқ). Ишни тугатгач уни ёпинг."};

}  // namespace cashier::shell_notice_texts
