/*
 * Provides three alternative explanations for a paid order that is still queued, each in English,
 * Russian, Latin Uzbek and Cyrillic Uzbek. The first permits additions, while the other two rule
 * out editing and differ in what they say about handing over. The code that shows them chooses
 * which one applies; no condition is tested here.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// What the cashier is told about an order already paid.
namespace cashier::settledOrderTexts {

// Additions are allowed because the guest can pay the difference; a reduction would mean giving
// money back, so it is sent through completion and the refund dialog.
inline constexpr LocalizedText kMayAddItems{
    "The order is paid and queued. You may add items — collect the difference. To reduce it, "
    "complete the order and use the Refund dialog.",
    "Заказ оплачен и стоит в очереди. Позицию добавить можно — разницу возьмёте с гостя. Чтобы "
    "уменьшить, завершите заказ и используйте окно «Возврат».",
    "Buyurtma to‘langan va navbatda. Pozitsiya qo‘shish mumkin — jami oshsa farqni undirasiz. "
    "Kamaytirish uchun buyurtmani yakunlab, «Qaytarish» oynasidan foydalaning.",
    "Буюртма тўланган ва навбатда. Позиция қўшиш мумкин — жами ошса фарқни ундирасиз. Камайтириш "
    "учун буюртмани якунлаб, «Қайтариш» ойнасидан фойдаланинг."};
inline constexpr LocalizedText kHandOverWhenReady{
    "The order is paid and in the queue — it cannot be edited. Mark it handed over once it is "
    "ready.",
    "Заказ оплачен и находится в очереди — редактировать нельзя. После готовности отметьте "
    "«Выдан».",
    "Buyurtma to‘langan va navbatda — uni tahrirlab bo‘lmaydi. Tayyor bo‘lgach “Topshirildi” "
    "qiling.",
    "Буюртма тўланган ва навбатда — уни таҳрирлаб бўлмайди. Тайёр бўлгач “Топширилди” қилинг."};
// Used in place of kHandOverWhenReady where a table is involved: it explains that payment alone
// does not free the table, handing over does.
inline constexpr LocalizedText kTableFreedOnHandOver{
    "The order is paid and in the queue — it cannot be edited. The table is freed once it is "
    "handed over.",
    "Заказ оплачен и находится в очереди — редактировать нельзя. Стол освободится после статуса "
    "«Выдан».",
    "Buyurtma to‘langan va navbatda — uni tahrirlab bo‘lmaydi. “Topshirildi” bo‘lgach stol "
    "bo‘shaydi.",
    "Буюртма тўланган ва навбатда — уни таҳрирлаб бўлмайди. “Топширилди” бўлгач стол бўшайди."};

}  // namespace cashier::settledOrderTexts
