/*
 * Wording for showing the current shift, handing over or force-closing one, and warning about one
 * left open too long. Unlike the fragments of the shift dialogs, values here go into numbered
 * markers inside whole sentences, so each language can place them where its grammar needs them. A
 * translation must keep the same markers as its neighbours, since the caller fills them without
 * knowing the language.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the shift chip, its information dialog, the handover dialog,
// the stale-shift banner, the open-sessions screen and the force-close
// dialog. "%1" and "%2" stand for the parts filled in with QString::arg.
namespace cashier::shiftTexts {

inline constexpr LocalizedText kChipLabel{"Shift", "Смена", "Smena", "Смена"};
// The marker moves with the language: 09:00 gives "since 09:00" in English and "09:00 dan beri" in
// Uzbek.
inline constexpr LocalizedText kSince{"since %1", "с %1", "%1 dan beri", "%1 дан бери"};
inline constexpr LocalizedText kInfoTitle{"Shift active", "Смена открыта", "Smena ochiq",
                                          "Смена очиқ"};
inline constexpr LocalizedText kCashier{"Cashier", "Кассир", "Kassir", "Кассир"};
inline constexpr LocalizedText kDuration{"Duration", "Длительность", "Davomiyligi", "Давомийлиги"};
// Hours go into %1 and minutes into %2, so 3 and 7 give "3h 7m", or "3s 7d" in Uzbek. The letter
// straight after a marker is safe from being read as part of it, because QString::arg takes only
// digits as the marker's number.
inline constexpr LocalizedText kDurationValue{"%1h %2m", "%1ч %2м", "%1s %2d", "%1с %2д"};
inline constexpr LocalizedText kTotalOrders{"Total orders", "Всего заказов", "Jami buyurtmalar",
                                            "Жами буюртмалар"};
inline constexpr LocalizedText kOpeningCash{"Opening cash", "Касса на начало", "Boshlang'ich kassa",
                                            "Бошланғич касса"};
inline constexpr LocalizedText kRevenue{"Revenue", "Выручка", "Daromad", "Даромад"};
inline constexpr LocalizedText kMySales{"My sales", "Мои продажи", "Mening sotuvim",
                                        "Менинг сотувим"};
inline constexpr LocalizedText kNoShift{"No open shift", "Нет открытой смены", "Ochiq smena yo'q",
                                        "Очиқ смена йўқ"};

inline constexpr LocalizedText kHandoverTitle{"A shift is already open", "Есть открытая смена",
                                              "Ochiq smena mavjud", "Очиқ смена мавжуд"};
// %1 is the name of the employee whose shift is open. The Uzbek sentences keep a space between the
// name and the possessive ending, so a name of any form fits.
inline constexpr LocalizedText kHandoverExplanation{
    "%1's shift is open on this device. Close it before opening a new one.",
    "На этом устройстве открыта смена сотрудника %1. Чтобы открыть новую, сначала закройте её.",
    "Bu qurilmada %1 ning smenasi ochiq. Yangi smena ochish uchun avval uni yopish kerak.",
    "Бу қурилмада %1 нинг сменаси очиқ. Янги смена очиш учун аввал уни ёпиш керак."};
// Names both steps in the order they must happen: the old shift is closed first, then the new one
// is opened.
inline constexpr LocalizedText kHandoverConfirm{
    "Close shift and open a new one", "Закрыть смену и открыть новую",
    "Smenani yopib, yangisini ochish", "Сменани ёпиб, янгисини очиш"};

// %1 is the shift and %2 the time it was opened. QString::arg replaces the lowest-numbered marker
// left, so chained calls must pass the shift first. In Uzbek the ending is attached directly to
// %2, with no space: 09:00 gives "09:00dan beri".
inline constexpr LocalizedText kStaleBanner{
    "Shift %1 has been open since %2. Close it.", "Смена %1 открыта с %2. Закройте её.",
    "%1 smena %2dan beri ochiq. Uni yoping.", "%1 смена %2дан бери очиқ. Уни ёпинг."};

inline constexpr LocalizedText kSessionsTitle{"Open sessions", "Открытые смены", "Ochiq smenalar",
                                              "Очиқ сменалар"};
inline constexpr LocalizedText kSessionsFailed{
    "Could not load sessions", "Не удалось загрузить смены", "Smenalarni yuklab bo'lmadi",
    "Сменаларни юклаб бўлмади"};
using commonTexts::kRetry;
inline constexpr LocalizedText kNoSessions{"No open sessions", "Нет открытых смен",
                                           "Ochiq smena yo'q", "Очиқ смена йўқ"};
inline constexpr LocalizedText kTerminal{"Terminal", "Терминал", "Terminal", "Терминал"};
// The Russian wording differs from that of shiftModalTexts::kExpectedCash, so the two constants
// are not interchangeable.
inline constexpr LocalizedText kExpectedCash{"Expected cash", "Ожидаемая наличность",
                                             "Kutilgan naqd", "Кутилган нақд"};
inline constexpr LocalizedText kForceClose{"Force-close", "Закрыть принудительно",
                                           "Majburiy yopish", "Мажбурий ёпиш"};
inline constexpr LocalizedText kForceCloseTitle{"Close anyway?", "Всё равно закрыть?",
                                                "Baribir yopilsinmi?", "Барибир ёпилсинми?"};
// Tells the manager that open orders move on to the next shift. It is a statement, whereas the
// ordinary close asks about this through shiftModalTexts::kCarryQuestion.
inline constexpr LocalizedText kCarryInfo{
    "Open orders carry to the next shift — none are orphaned.",
    "Открытые заказы перейдут на следующую смену — ничего не теряется.",
    "Ochiq buyurtmalar keyingi smenaga o'tkaziladi — yetim qolmaydi.",
    "Очиқ буюртмалар кейинги сменага ўтказилади — етим қолмайди."};
// The Russian and Uzbek labels add an instruction to count the cash, so they are clearly longer
// than the English one and need more room.
inline constexpr LocalizedText kCountedCash{"Counted cash", "Фактическая наличность (пересчитайте)",
                                            "Haqiqiy naqd (sanab kiriting)",
                                            "Ҳақиқий нақд (санаб киритинг)"};
using commonTexts::kNotReady;

/// Sent to the server as the close's notes, before the manager's name, in
/// every language.
inline constexpr const char* kForceCloseNotes = "Force-close (orphan) — manager: ";

}  // namespace cashier::shiftTexts
