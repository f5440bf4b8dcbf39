/*
 * Gives the shift dialogs their fixed captions as table rows and builds one longer sentence in
 * code. The rows are turned into text by AppLocalizations, while branchShiftText asks it only for
 * the locale and returns a finished QString. The retry caption comes from the common table, so a
 * change there shows here too.
 */
#pragma once

#include <QString>

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The dialogs that settle which shift a signed-in employee works in, and closing it.
namespace cashier::shift_dialog_texts {

inline constexpr LocalizedText kLookupErrorTitle{
    "Could not check shift", "Не удалось проверить смену", "Smenani tekshirib bo‘lmadi",
    "Сменани текшириб бўлмади"};
using commonTexts::kRetry;
inline constexpr LocalizedText kBranchShiftTitle{
    "Shift open on another till", "Смена открыта на другой кассе", "Smena boshqa kassada ochiq",
    "Смена бошқа кассада очиқ"};
inline constexpr LocalizedText kJoin{"Join this shift", "Подключиться к смене",
                                     "Bu smenaga qo‘shilish", "Бу сменага қўшилиш"};
inline constexpr LocalizedText kHandoverTitle{"A shift is already open", "Есть открытая смена",
                                              "Ochiq smena mavjud", "Очиқ смена мавжуд"};
inline constexpr LocalizedText kHandoverReason{
    "Close shift and open a new one", "Закрыть смену и открыть новую",
    "Smenani yopib, yangisini ochish", "Сменани ёпиб, янгисини очиш"};
inline constexpr LocalizedText kCloseRefused{
    "You are not allowed to close the shift", "У вас нет прав закрывать смену",
    "Smenani yopish huquqingiz yo'q", "Сменани ёпиш ҳуқуқингиз йўқ"};

/// The branch-shift sentence, joined per language around its variable parts.
[[nodiscard]] inline QString branchShiftText(const AppLocalizations& l10n, const QString& name,
                                             const QString& number, const QString& start) {
  // Branching on the locale lets each language put name, number and start in its own order, which
  // one row of fixed pieces could not do.
  const AppLocale locale = l10n.locale();
  if (locale.languageCode == "ru") {
    return u"Смена " + number + u" сотрудника " + name + u" открыта с " + start +
           u" на другой кассе. Сначала закройте её.";
  }
  // Has to come before the plain "uz" test, which would also match the Cyrillic locale. A locale
  // without a script compares unequal to "Cyrl" and falls through to the Latin sentence.
  if (locale.languageCode == "uz" && locale.scriptCode == "Cyrl") {
    return name + u"нинг " + number + u" сменаси " + start +
           u"дан бери бошқа кассада очиқ. Аввал уни ёпинг.";
  }
  if (locale.languageCode == "uz") {
    // Endings attach to the values without a space: name Ali, number 5 and start 09:00 give
    // "Alining 5 smenasi 09:00dan beri boshqa kassada ochiq."
    return name + u"ning " + number + u" smenasi " + start +
           u"dan beri boshqa kassada ochiq. Avval uni yoping.";
  }
  // English serves "en" and any language not matched above. The three values go in exactly as
  // passed, so number and time must already be formatted.
  return name + u"'s shift " + number + u" is open since " + start +
         u" on another till. Close it first.";
}

}  // namespace cashier::shift_dialog_texts
