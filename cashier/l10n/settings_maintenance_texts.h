/*
 * Constants for the settings cards and the versions page, each one a LocalizedText whose four
 * strings stand in the order English, Russian, Uzbek in Latin script, Uzbek in Cyrillic. No code
 * runs here: a caller picks a constant and the language is resolved elsewhere, as standInTitle
 * does with AppLocalizations::text. Some constants are whole sentences, others are fragments that
 * end or begin with a space because a value is joined to them. The strings are matched to
 * languages by position alone, so two swapped strings still compile and show the wrong language.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the versions page and of the settings page's fiscal, open
// sessions, updates, about and diagnostics cards.
namespace cashier::maintenanceTexts {

inline constexpr LocalizedText kVersionsTitle{"App versions", "Версии приложения",
                                              "Ilova versiyalari", "Илова версиялари"};
// Shown in place of the list, so it is a full message with no colon or slot for an error detail.
inline constexpr LocalizedText kVersionsFailed{
    "Could not load versions", "Не удалось загрузить версии", "Versiyalarni yuklab bo'lmadi",
    "Версияларни юклаб бўлмади"};
// The label on one version's entry; the shorter kSwitch is the answer to the question that
// follows.
inline constexpr LocalizedText kSwitchToThis{"Switch to this version",
                                             "Переключиться на эту версию", "Shu versiyaga o'tish",
                                             "Шу версияга ўтиш"};
inline constexpr LocalizedText kSwitchTitle{"Switch version", "Смена версии",
                                            "Versiyani almashtirish", "Версияни алмаштириш"};
// The question is the text before the version, the version, then the text
// after it; Uzbek puts the version first.
inline constexpr LocalizedText kSwitchBefore{"Switch to version ", "Переключиться на версию ", "",
                                             ""};
// Spacing and punctuation differ by language because the version sits in a different place. With
// 2.4.0 the English reads "Switch to version 2.4.0? The app will restart.", while the Uzbek, whose
// first part is empty, reads "2.4.0 versiyasiga o'tilsinmi? ...". The leading space in the Uzbek
// strings keeps the version apart from the next word, and the English and Russian ones start with
// the question mark directly.
inline constexpr LocalizedText kSwitchAfter{"? The app will restart.",
                                            "? Приложение перезапустится.",
                                            " versiyasiga o'tilsinmi? Ilova qayta ishga tushadi.",
                                            " версиясига ўтилсинми? Илова қайта ишга тушади."};
// A reference to the shared text, not a copy, so a change to commonTexts::kCancelShort shows here
// as well.
inline constexpr const LocalizedText& kCancel = commonTexts::kCancelShort;
inline constexpr LocalizedText kSwitch{"Switch", "Переключить", "O'tish", "Ўтиш"};
inline constexpr LocalizedText kSwitchFailed{"Could not switch version",
                                             "Не удалось переключить версию",
                                             "Versiyaga o'tib bo'lmadi", "Версияга ўтиб бўлмади"};

inline constexpr LocalizedText kFiscalCard{"Fiscal module", "Фискальный модуль", "Fiskal modul",
                                           "Фискал модул"};
// A complete sentence with no slot for a value. The abbreviation changes with the language: MXIK
// in English and Latin Uzbek, ИКПУ in Russian, МХИК in Cyrillic Uzbek, so a search for one form
// misses the others.
inline constexpr LocalizedText kFiscalText{
    "MXIK and fiscal integration are enabled. Settings are managed on the server.",
    "ИКПУ и фискальная интеграция включены. Настройки управляются на сервере.",
    "MXIK va fiskal integratsiya yoqilgan. Sozlamalar server tomonida boshqariladi.",
    "МХИК ва фискал интеграция ёқилган. Созламалар сервер томонида бошқарилади."};

// Holds the same four strings as shiftTexts::kSessionsTitle but is a separate constant; rewording
// one leaves the other as it was.
inline constexpr LocalizedText kSessionsCard{"Open sessions", "Открытые смены", "Ochiq smenalar",
                                             "Очиқ сменалар"};
// Also the message of the approval.
inline constexpr LocalizedText kSessionsDescription{
    "Force-close open sessions on other terminals",
    "Принудительное закрытие смен на других терминалах",
    "Boshqa terminallardagi ochiq smenalarni majburiy yopish",
    "Бошқа терминаллардаги очиқ сменаларни мажбурий ёпиш"};
inline constexpr LocalizedText kSessionsButton{"Manage open sessions", "Управление сменами",
                                               "Ochiq smenalarni boshqarish",
                                               "Очиқ сменаларни бошқариш"};
// The title that goes with kSessionsDescription as its message. shiftTexts::kForceCloseTitle
// repeats these words in its own constant, so keep the two in step if the question changes.
inline constexpr LocalizedText kApprovalTitle{"Close anyway?", "Всё равно закрыть?",
                                              "Baribir yopilsinmi?", "Барибир ёпилсинми?"};

inline constexpr LocalizedText kUpdatesCard{"Updates", "Обновления", "Yangilanishlar",
                                            "Янгиланишлар"};
// Stands alone, so it has no trailing space, unlike kDownloading.
inline constexpr LocalizedText kChecking{"Checking...", "Проверка...", "Tekshirilmoqda...",
                                         "Текширилмоқда..."};
// The trailing space separates the progress that is joined on after it.
inline constexpr LocalizedText kDownloading{"Downloading... ", "Загрузка... ",
                                            "Yuklab olinmoqda... ", "Юклаб олинмоқда... "};
// A prefix: the version follows the colon and space, as in "New version ready: 2.4.0".
inline constexpr LocalizedText kReady{"New version ready: ", "Новая версия готова: ",
                                      "Yangi versiya tayyor: ", "Янги версия тайёр: "};
// Kept apart from kUpToDate because a failed check says nothing about whether a newer version
// exists.
inline constexpr LocalizedText kCheckFailed{"Check failed", "Не удалось проверить",
                                            "Tekshirib bo'lmadi", "Текшириб бўлмади"};
// The Russian and Uzbek strings say "no updates" rather than "up to date"; the outcome they report
// is the same.
inline constexpr LocalizedText kUpToDate{"Up to date", "Обновлений нет", "Yangilanish yo'q",
                                         "Янгиланиш йўқ"};
// The label itself announces the restart, so the cashier learns of it before pressing.
inline constexpr LocalizedText kApply{"Update and restart", "Обновить и перезапустить",
                                      "Yangilash va qayta ishga tushirish",
                                      "Янгилаш ва қайта ишга тушириш"};
inline constexpr LocalizedText kCheck{"Check for updates", "Проверить обновления",
                                      "Yangilanishni tekshirish", "Янгиланишни текшириш"};

inline constexpr LocalizedText kAboutCard{"About", "О приложении", "Dastur haqida",
                                          "Дастур ҳақида"};
inline constexpr LocalizedText kAppLabel{"App", "Приложение", "Ilova", "Илова"};
// The product name stays in Latin letters in all four strings; only the word after the dash is
// translated.
inline constexpr LocalizedText kProduct{"Ravelt POS — Cashier", "Ravelt POS — Кассир",
                                        "Ravelt POS — Kassir", "Ravelt POS — Кассир"};
inline constexpr LocalizedText kVersionLabel{"Version", "Версия", "Versiya", "Версия"};
// Neighbouring literals with no comma between them are joined into one string, so this still holds
// four strings although three of them span two lines. The space before the closing quote of the
// first half is needed, or "via" and "REST" would run together. A comma added at such a break
// would split one language in two and push the later ones out of place.
inline constexpr LocalizedText kDescription{
    "This app is the POS terminal for the restaurant cashier. It communicates with the server via "
    "REST + WebSocket.",
    "Это POS-терминал для кассира ресторана. Связь с сервером через REST + WebSocket.",
    "Bu dastur restoran kassiri uchun mo'ljallangan POS terminal. Server bilan REST + WebSocket "
    "orqali aloqa qiladi.",
    "Бу дастур ресторан кассири учун мўлжалланган POS терминал. Сервер билан REST + WebSocket "
    "орқали алоқа қилади."};

inline constexpr LocalizedText kDiagnosticsCard{"Diagnostics", "Диагностика", "Diagnostika",
                                                "Диагностика"};
inline constexpr LocalizedText kOpenLogs{"Open logs folder", "Открыть папку логов",
                                         "Log papkasini ochish", "Лог папкасини очиш"};

}  // namespace cashier::maintenanceTexts
