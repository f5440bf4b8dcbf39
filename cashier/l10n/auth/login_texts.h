/*
 * Constant rows for signing in by PIN: prompts, progress, refusals and the question asked before
 * changing the server. Most are complete texts, but kEmployeesCount is the tail of a bracketed
 * count and kLockedWait has a slot to fill. Refusals are split by cause, so that a wrong PIN, a
 * shared PIN, a lock and a network failure each tell the employee something different.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the sign-in screen.
namespace cashier::loginTexts {

inline constexpr LocalizedText kWhoIsWorking{"Who's working?", "Кто на смене?", "Kim ishlamoqda?",
                                             "Ким ишламоқда?"};
// Closes a bracket it does not open: "(" and the count go in front, so 7 gives "(7 employees)".
inline constexpr LocalizedText kEmployeesCount{" employees)", " сотрудников)", " xodim)",
                                               " ходим)"};
inline constexpr LocalizedText kSubtitle{
    "Cashier terminal — Professional POS", "Терминал кассира — Professional POS",
    "Kassir terminal — Professional POS", "Кассир терминал — Professional POS"};
// Offers a connection to another server, the step that kSwitchTitle and kSwitchBody ask to
// confirm.
inline constexpr LocalizedText kDisconnect{"Connect to a different server",
                                           "Подключиться к другому серверу",
                                           "Boshqa serverga ulanish", "Бошқа серверга уланиш"};
inline constexpr LocalizedText kEnterPinCode{"Enter PIN code", "Введите PIN-код",
                                             "PIN-kodni kiriting", "PIN-кодни киритинг"};
inline constexpr LocalizedText kEnterPin{"Enter PIN", "Введите PIN", "PIN kiriting",
                                         "PIN киритинг"};
// Promises that any 4 digits will do, so it is true only where the PIN is not really checked.
inline constexpr LocalizedText kDemoHint{"Demo: enter any 4 digits", "Демо: введите любые 4 цифры",
                                         "Demo: istalgan 4 raqamni kiriting",
                                         "Демо: исталган 4 рақамни киритинг"};
inline constexpr LocalizedText kVerifying{"Verifying...", "Проверка...", "Tekshirilmoqda...",
                                          "Текширилмоқда..."};
// Concerns the employee list, not the PIN, so it must not be shown for a refused sign-in.
inline constexpr LocalizedText kListFailed{
    "Failed to load employees", "Не удалось загрузить список сотрудников",
    "Xodimlar ro'yxati yuklanmadi", "Ходимлар рўйхати юкланмади"};
inline constexpr LocalizedText kNoServer{"No server connection", "Нет связи с сервером",
                                         "Serverga ulanish yo'q", "Серверга уланиш йўқ"};
// A PIN that fits several employees cannot tell who is signing in, and typing it again would not
// help; hence the text sends them to the manager.
inline constexpr LocalizedText kConflict{
    "This PIN matches more than one employee. Contact your manager.",
    "Этот PIN совпадает с несколькими сотрудниками. Обратитесь к менеджеру.",
    "Bu PIN bir nechta xodimga tegishli. Menejeringizga murojaat qiling.",
    "Бу PIN бир нечта ходимга тегишли. Менежерингизга мурожаат қилинг."};
inline constexpr LocalizedText kWrongPinCode{"Wrong PIN code", "Неверный PIN-код",
                                             "Noto'g'ri PIN-kod", "Нотўғри PIN-код"};
// Names no time, so it suits a lock whose remaining wait is unknown; kLockedWait needs the
// seconds.
inline constexpr LocalizedText kLockedLater{
    "Locked. Try again later", "Заблокировано. Попробуйте позже",
    "Bloklangan. Birozdan keyin urinib ko'ring", "Блокланган. Бироздан кейин уриниб кўринг"};
// %1 is the wait in whole seconds.
inline constexpr LocalizedText kLockedWait{"Locked. Wait %1s", "Заблокировано. Ждите %1с",
                                           "Bloklangan. %1s kuting", "Блокланган. %1с кутинг"};
// Blames a server that does not answer, where kNoServer says there is no connection at all.
inline constexpr LocalizedText kNetwork{
    "Network error — server is not responding", "Ошибка сети — сервер не отвечает",
    "Tarmoq xatosi — server javob bermayapti", "Тармоқ хатоси — сервер жавоб бермаяпти"};
inline constexpr LocalizedText kSwitchTitle{"Switch server?", "Сменить сервер?",
                                            "Boshqa serverga ulanish?", "Бошқа серверга уланиш?"};
// Warns that the present server configuration is lost and a new address or QR code is needed, so
// it has to be read before the configuration is cleared.
inline constexpr LocalizedText kSwitchBody{
    "The current server configuration will be cleared. You will need to enter a new server IP "
    "or scan a QR code.",
    "Текущая конфигурация сервера будет удалена. Вам нужно будет ввести новый IP-адрес сервера "
    "или отсканировать QR-код.",
    "Joriy server konfiguratsiyasi o'chiriladi. Yangi server IP yoki QR kodini kiritishingiz "
    "kerak bo'ladi.",
    "Жорий сервер конфигурацияси ўчирилади. Янги сервер IP ёки QR кодини киритишингиз керак "
    "бўлади."};
// Russian and Uzbek use the same word here as for logging out in the shift restriction screens;
// only English tells the two apart.
inline constexpr LocalizedText kExit{"Exit", "Выйти", "Chiqish", "Чиқиш"};

}  // namespace cashier::loginTexts
