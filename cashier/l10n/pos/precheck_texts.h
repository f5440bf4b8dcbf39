#pragma once

#include "cashier/l10n/app_localizations.h"

namespace cashier::precheck_text {

// The notices and the question of the terminal's pre-check and reopen.

inline constexpr LocalizedText kBillPrinted{"Bill printed", "Счёт напечатан", "Hisob chiqarildi",
                                            "Ҳисоб чиқарилди"};
// A till with neither its own printer nor a server link, as in demo mode.
inline constexpr LocalizedText kNoPrinter{
    "No printer is set up: the bill was not printed", "Принтер не настроен: счёт не напечатан",
    "Printer sozlanmagan: hisob chiqarilmadi", "Принтер созланмаган: ҳисоб чиқарилмади"};
inline constexpr LocalizedText kReopenTitle{"Reopen the bill", "Открыть счёт заново",
                                            "Hisobni qayta ochish", "Ҳисобни қайта очиш"};
inline constexpr LocalizedText kReopenBody{
    "The bill has already been handed to the guest. Editing the order needs approval.",
    "Счёт уже выдан гостю. Для изменения заказа нужно разрешение.",
    "Hisob cheki mijozga berilgan. Buyurtmani tahrirlash uchun ruxsat kerak.",
    "Ҳисоб чеки мижозга берилган. Буюртмани таҳрирлаш учун рухсат керак."};

}  // namespace cashier::precheck_text
