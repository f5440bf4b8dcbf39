/*
 * Keeps the panel's two captions and a list of short working tips for cashiers, all constant and
 * in four languages. The tips form a plain array of LocalizedText, so a screen can take one by
 * index and pass it to AppLocalizations like any other row. They describe how the till behaves,
 * for instance that an unprinted receipt stays queued and that a moved order keeps its discount,
 * so a change in that behaviour calls for a change of wording here in all four columns.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the PIN step's side panel, its tips and support card.
namespace cashier::pinChromeTexts {

// Reads as a heading for the tips; it is a complete text with nothing to join on.
inline constexpr LocalizedText kUsefulForYou{"Useful for you", "Полезно для вас",
                                             "Siz uchun foydali", "Сиз учун фойдали"};
// Caption only: it holds no phone number or other contact detail, so those have to come from
// elsewhere.
inline constexpr LocalizedText kSupportCaption{
    "Contact the support centre", "Связь с центром поддержки",
    "Qo'llab-quvvatlash markazi bilan aloqa", "Қўллаб-қувватлаш маркази билан алоқа"};
// The array takes its length from its rows, so code that walks or picks tips should use std::size
// rather than a fixed number. Long tips are split into neighbouring literals that the compiler
// joins, and each break needs its own space. A comma lost between two languages would join them
// into one column, shift the later ones and leave uzCyrl null, and it would still compile. The
// tips on debt and takeaway orders quote the names of a payment type and a button, so they must
// follow those names if they change.
inline constexpr LocalizedText kTips[] = {
    {"Your PIN is personal. Don't share it — every action is recorded under your name.",
     "PIN-код личный. Не передавайте его коллеге: каждое действие записывается на вас.",
     "PIN — shaxsiy. Uni hamkasbingizga bermang: har bir amal sizning nomingizga yoziladi.",
     "PIN — шахсий. Уни ҳамкасбингизга берманг: ҳар бир амал сизнинг номингизга ёзилади."},
    {"Start the day by opening a shift: enter the opening cash amount accurately.",
     "Начинайте день с открытия смены: точно укажите начальную наличность в кассе.",
     "Kunni smena ochishdan boshlang: kassadagi boshlang'ich naqd pulni to'g'ri kiriting.",
     "Кунни смена очишдан бошланг: кассадаги бошланғич нақд пулни тўғри киритинг."},
    {"One table can hold several bills: each guest pays their own.",
     "На одном столе может быть несколько счетов: каждый гость платит свой отдельно.",
     "Bitta stolda bir nechta hisob bo'lishi mumkin: har mehmon o'z hisobini alohida to'laydi.",
     "Битта столда бир нечта ҳисоб бўлиши мумкин: ҳар меҳмон ўз ҳисобини алоҳида тўлайди."},
    {"For a weighed product you enter WEIGHT in kilograms, not a piece count.",
     "Для весового товара вводится не количество, а ВЕС — в килограммах.",
     "Tarozili mahsulotda dona emas, VAZN kiritiladi — kilogrammda.",
     "Тарозили маҳсулотда дона эмас, ВАЗН киритилади — килограммда."},
    {"Cancelling a dish already sent to the kitchen may ask for a manager PIN — that is "
     "expected.",
     "При отмене блюда, уже отправленного на кухню, может запрашиваться PIN менеджера — это "
     "нормально.",
     "Oshxonaga yuborilgan taomni bekor qilishda menejer PIN'i so'ralishi mumkin — bu normal "
     "holat.",
     "Ошхонага юборилган таомни бекор қилишда менежер PIN'и сўралиши мумкин — бу нормал ҳолат."},
    {"An order can be moved to another table: the bill, discount and kitchen status move with "
     "it.",
     "Заказ можно перенести на другой стол: счёт, скидка и статус кухни переезжают вместе с ним.",
     "Buyurtmani boshqa stolga ko'chirish mumkin: hisob, chegirma va oshxona holati u bilan birga "
     "ketadi.",
     "Буюртмани бошқа столга кўчириш мумкин: ҳисоб, чегирма ва ошхона ҳолати у билан бирга "
     "кетади."},
    {"If a receipt doesn't print, don't panic — it stays queued. Check the paper first, then the "
     "cable.",
     "Если чек не печатается — не спешите: он остаётся в очереди. Проверьте сначала бумагу, потом "
     "кабель.",
     "Chek chop etilmasa vahima qilmang — u navbatda saqlanadi. Avval qog'ozni, keyin kabelni "
     "tekshiring.",
     "Чек чоп этилмаса ваҳима қилманг — у навбатда сақланади. Аввал қоғозни, кейин кабелни "
     "текширинг."},
    {"Lock the terminal when you step away: anything done on an unlocked one stays under your "
     "name.",
     "Уходя от терминала — блокируйте его: всё, что сделают на открытом терминале, останется на "
     "вас.",
     "Terminaldan ketayotganda uni qulflang: ochiq terminalda qilingan har amal sizning nomingizda "
     "qoladi.",
     "Терминалдан кетаётганда уни қулфланг: очиқ терминалда қилинган ҳар амал сизнинг номингизда "
     "қолади."},
    {"Close an order given on credit with the \"Debt\" payment type — repayment then shows in the "
     "ledger.",
     "Заказ в долг закрывайте способом оплаты «Долг» — возврат средств будет виден в книге "
     "долгов.",
     "Qarzga berilgan buyurtmani \"Qarz\" to'lov turi bilan yoping — qaytarilishi daftarda "
     "ko'rinadi.",
     "Қарзга берилган буюртмани \"Қарз\" тўлов тури билан ёпинг — қайтарилиши дафтарда "
     "кўринади."},
    {"After handing a takeaway order to the guest, tap \"Complete\" — otherwise it stays open.",
     "Заказ «на вынос» после выдачи гостю закрывайте кнопкой «Завершить» — иначе он останется "
     "открытым.",
     "\"Olib ketish\" buyurtmasini mijozga topshirgach \"Yakunlash\" tugmasini bosing — aks holda "
     "u ochiq qolaveradi.",
     "\"Олиб кетиш\" буюртмасини мижозга топширгач \"Якунлаш\" тугмасини босинг — акс ҳолда у "
     "очиқ қолаверади."},
    {"While a waiter is editing an order, the cashier cannot close it — wait until they finish.",
     "Пока официант редактирует заказ, кассир не может его закрыть — дождитесь, пока он "
     "закончит.",
     "Buyurtmani ofitsiant tahrirlayotgan bo'lsa, kassir uni yopa olmaydi — u tugatishini kuting.",
     "Буюртмани офитсиант таҳрирлаётган бўлса, кассир уни ёпа олмайди — у тугатишини кутинг."},
};

}  // namespace cashier::pinChromeTexts
