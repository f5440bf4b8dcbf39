/*
 * Labels the actions of the header and the overflow menu with constant texts in four languages.
 * The using lines bring in commonTexts objects under this namespace, so those words stay equal to
 * the ones on other screens. The labels defined here are independent objects, even where another
 * header has the same wording.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the terminal's header actions and its overflow menu.
namespace cashier::terminalActionTexts {

inline constexpr LocalizedText kMoreActions{"More actions", "Другие действия", "Boshqa amallar",
                                            "Бошқа амаллар"};
// Names the discount alone; kDiscountMarkup is the label for an action that can also raise the
// price, so the two are not interchangeable.
inline constexpr LocalizedText kDiscount{"Discount", "Скидка", "Chegirma", "Чегирма"};
inline constexpr LocalizedText kSplit{"Split", "Разделить", "Bo'lish", "Бўлиш"};
// Kept apart from kComment: Russian and both Uzbek forms use different words for the two, so
// merging them would change what those users read.
inline constexpr LocalizedText kNote{"Note", "Примечание", "Eslatma", "Эслатма"};
inline constexpr LocalizedText kDetails{"Details", "Детали", "Tafsilot", "Тафсилот"};
inline constexpr LocalizedText kMoveTable{"Move table", "Перенести стол", "Stolni ko'chirish",
                                          "Столни кўчириш"};
inline constexpr LocalizedText kWaiter{"Waiter", "Официант", "Ofitsant", "Официант"};
inline constexpr LocalizedText kCustomer{"Customer", "Клиент", "Mijoz", "Мижоз"};
using commonTexts::kCancel;
using commonTexts::kPrint;
inline constexpr LocalizedText kComment{"Comment", "Комментарий", "Izoh", "Изоҳ"};
using commonTexts::kTakeaway;
inline constexpr LocalizedText kDiscountMarkup{"Discount / Markup", "Скидка / Наценка",
                                               "Chegirma / Ustama", "Чегирма / Устама"};
inline constexpr LocalizedText kGuestCount{"Guest count", "Количество гостей", "Mehmonlar soni",
                                           "Меҳмонлар сони"};
using commonTexts::kClear;
inline constexpr LocalizedText kScan{"Scan", "Сканировать", "Skan", "Скан"};
inline constexpr LocalizedText kShift{"Shift", "Смена", "Smena", "Смена"};
inline constexpr LocalizedText kMenuSettings{"Menu settings", "Настройки меню", "Menyu sozlamalari",
                                             "Меню созламалари"};
inline constexpr LocalizedText kCloseShift{"Close shift", "Закрыть смену", "Smenani yopish",
                                           "Сменани ёпиш"};
// terminal_exit_text::kLogOut has the same four words but is a separate object, so a new wording
// has to be made in both for the menu and the question to agree.
inline constexpr LocalizedText kLogOut{"Log out", "Выйти", "Chiqish", "Чиқиш"};

}  // namespace cashier::terminalActionTexts
