/*
 * Words the life of a table reservation: finding it in the list, following its status, reading its
 * details and filling in the form for a new one. Texts in four languages are LocalizedText, and
 * the rest are single plain strings, so the two kinds need different handling by the caller.
 * Several constants are fragments whose leading or trailing space joins them to a name, a count or
 * an error. The form's refusals are separate texts per cause, so that the user learns which field
 * to change.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the reservation list, the new-reservation form and the
// reservation details. Those kept as plain texts are said in Uzbek in every
// language.
namespace cashier::reservationTexts {

// The list.
inline constexpr LocalizedText kTitle{"Reservations", "Брони", "Rezervatsiyalar", "Резервациялар"};
inline constexpr LocalizedText kSubtitle{"Table reservations", "Бронирование столов",
                                         "Stol rezervatsiyalari", "Стол резервациялари"};
inline constexpr LocalizedText kAdd{"Add reservation", "Добавить бронь", "Bron qo'shish",
                                    "Брон қўшиш"};
inline constexpr LocalizedText kSearchHint{"Search (name, phone)...", "Поиск (имя, телефон)...",
                                           "Qidirish (ism, telefon)...",
                                           "Қидириш (исм, телефон)..."};
inline constexpr LocalizedText kEmpty{"No reservations found", "Брони не найдены",
                                      "Rezervatsiya topilmadi", "Резервация топилмади"};
inline constexpr LocalizedText kLoadError{
    "Load error: ", "Ошибка загрузки: ", "Yuklash xatosi: ", "Юклаш хатоси: "};
inline constexpr LocalizedText kStatTotal{"Total", "Всего", "Jami", "Жами"};
// Pending and confirmed are worded only here, among the figures. The status group below starts
// with arrival and has no constants for these two.
inline constexpr LocalizedText kStatPending{"Pending", "Ожидает", "Kutilmoqda", "Кутилмоқда"};
inline constexpr LocalizedText kStatConfirmed{"Confirmed", "Подтверждено", "Tasdiqlangan",
                                              "Тасдиқланган"};
inline constexpr LocalizedText kFilterToday{"Today", "Сегодня", "Bugun", "Бугун"};
inline constexpr LocalizedText kFilterTomorrow{"Tomorrow", "Завтра", "Ertaga", "Эртага"};
inline constexpr LocalizedText kFilterAll{"All dates", "Все даты", "Barcha kunlar", "Барча кунлар"};
inline constexpr LocalizedText kFilterPick{"Pick a date...", "Другая дата...", "Boshqa sana...",
                                           "Бошқа сана..."};
inline constexpr LocalizedText kCreated{
    "Reservation created: ", "Бронь создана: ", "Bron yaratildi: ", "Брон яратилди: "};
// The three badges follow the clock: the reserved time is near, has come, or has passed too long
// ago.
inline constexpr LocalizedText kBadgeSoon{"Soon", "Скоро", "Yaqinlashdi", "Яқинлашди"};
inline constexpr LocalizedText kBadgeDue{"Time is up", "Время пришло", "Vaqti keldi",
                                         "Вақти келди"};
inline constexpr LocalizedText kBadgeExpired{"Expired", "Срок истёк", "Muddati o'tdi",
                                             "Муддати ўтди"};

// The kStatus texts say what has become of a reservation, the kAction texts what a button does to
// it.
inline constexpr LocalizedText kStatusArrived{"Arrived", "Прибыл", "Kelgan", "Келган"};
inline constexpr LocalizedText kStatusCompleted{"Completed", "Завершено", "Yakunlangan",
                                                "Якунланган"};
inline constexpr LocalizedText kStatusCancelled{"Cancelled", "Отменено", "Bekor qilingan",
                                                "Бекор қилинган"};
inline constexpr LocalizedText kStatusNoShow{"No-show", "Не пришёл", "Kelmadi", "Келмади"};
// Same as kStatusArrived in English and Russian, but Uzbek tells them apart: "Kelgan" describes a
// guest who is here, "Keldi" reports the arrival. That is why the pair is not one constant.
inline constexpr LocalizedText kActionArrived{"Arrived", "Прибыл", "Keldi", "Келди"};
inline constexpr LocalizedText kActionComplete{"Complete", "Завершить", "Yakunlash", "Якунлаш"};
inline constexpr LocalizedText kActionCancel{"Cancel", "Отменить", "Bekor qilish", "Бекор қилиш"};

// The details.
inline constexpr LocalizedText kRowDate{"Date", "Дата", "Sana", "Сана"};
inline constexpr LocalizedText kRowTime{"Time", "Время", "Vaqt", "Вақт"};
// Carries its own colon, which the date, time and phone captions do not. A row that adds a colon
// to its caption would show two here.
inline constexpr LocalizedText kRowGuests{"Guests:", "Гости:", "Mehmonlar:", "Меҳмонлар:"};
// Follows the count directly: 4 gives "4 people". The shortened Russian "чел." spares the choice
// between case endings that the full word would need for 1, 2 or 5.
inline constexpr LocalizedText kGuestsValue{" people", " чел.", " kishi", " киши"};
inline constexpr LocalizedText kRowPhone{"Phone", "Телефон", "Telefon", "Телефон"};
inline constexpr LocalizedText kPrepayment{"Prepayment", "Предоплата", "Oldindan to'lov",
                                           "Олдиндан тўлов"};
inline constexpr const char* kRowTables = "Stollar";
// Follows a count, as in "2 ta stol". Uzbek keeps the noun in the singular after a number, so one
// form serves 1 and 12 alike.
inline constexpr const char* kTableCount = " ta stol";
inline constexpr const char* kNoServer = "Server bilan ulanish yo'q";

// The form.
inline constexpr LocalizedText kFormTitle{"New reservation", "Новая бронь", "Yangi bron",
                                          "Янги брон"};
using commonTexts::kSave;
inline constexpr LocalizedText kName{"Customer name", "Имя клиента", "Mijoz ismi", "Мижоз исми"};
// For an empty field; kPhoneIncomplete below is for a number that was begun but is too short.
inline constexpr LocalizedText kPhoneMissing{"Enter a phone number", "Введите номер телефона",
                                             "Telefon raqamini kiriting",
                                             "Телефон рақамини киритинг"};
// The nine digits are those after the country code. In kPhoneHint, "90 123 45 67" has 2 + 3 + 2 +
// 2 = 9; counting the 998 as well would make 12.
inline constexpr LocalizedText kPhoneIncomplete{
    "Number is incomplete — 9 digits required", "Номер неполный — нужно 9 цифр",
    "Raqam to'liq emas — 9 ta raqam kerak", "Рақам тўлиқ эмас — 9 та рақам керак"};
inline constexpr LocalizedText kDeposit{"Deposit (optional)", "Предоплата (необязательно)",
                                        "Oldindan to'lov (ixtiyoriy)", "Олдиндан тўлов (ихтиёрий)"};
inline constexpr LocalizedText kNote{"Note (optional)", "Примечание (необязательно)",
                                     "Izoh (ixtiyoriy)", "Изоҳ (ихтиёрий)"};
// Tells of a clash at the time being booked, whereas kBusyNow is about the present moment. A table
// can be occupied now and still be free for tomorrow, so the two must not be swapped.
inline constexpr LocalizedText kBusyAtTime{"busy at this time", "занят в это время",
                                           "shu vaqtda band", "шу вақтда банд"};
inline constexpr LocalizedText kBusyNow{"busy now", "сейчас занят", "hozir band", "ҳозир банд"};
inline constexpr LocalizedText kReservedNow{"reserved", "бронь", "bron", "брон"};
// The trailing space separates the code from the first digits, giving the same grouping as
// kPhoneHint.
inline constexpr const char* kPhonePrefix = "+998 ";
inline constexpr const char* kPhoneHint = "+998 90 123 45 67";
inline constexpr const char* kFormSubtitle = "Stol rezervatsiyasi";
inline constexpr const char* kSectionCustomer = "Mijoz ma'lumotlari";
inline constexpr const char* kSectionWhen = "Sana va vaqt";
inline constexpr const char* kSectionPayment = "To'lov va stollar";
inline constexpr const char* kSectionExtra = "Qo'shimcha";
inline constexpr const char* kPickerTables = "Stollar";
// The same sentence as kNoTableChosen with an asterisk added, the usual mark of a required field.
inline constexpr const char* kPickerNone = "Kamida bitta stol tanlang *";
// A suffix for a bare number, as in "6 o'rin", with its own leading space.
inline constexpr const char* kSeats = " o'rin";
inline constexpr const char* kOtherRoom = "Boshqa";
inline constexpr const char* kNoTables = "Stol topilmadi";
inline constexpr const char* kTablesFailed = "Stollar yuklanmadi: ";
// Concerns the day alone; kPastTime covers a day that is acceptable with an hour that is gone. At
// 12:00, yesterday fits this text and 10:00 today fits the other.
inline constexpr const char* kPastDate =
    "O'tgan sana uchun reservation yarataolmaysiz — kelajak sanani tanlang";
inline constexpr const char* kPastTime =
    "O'tgan vaqtga bron yaratib bo'lmaydi — kelasi vaqtni tanlang";
inline constexpr const char* kNoTableChosen = "Kamida bitta stol tanlang";
// The capacity refusal: "Tanlangan stollar sig'imi (6 o'rin) mehmonlar soniga (7) yetmaydi".
inline constexpr const char* kCapacityStart = "Tanlangan stollar sig'imi (";
// Already contains the seat unit and closes the first bracket before opening the second. Only bare
// numbers go between the parts: start, 6, middle, 7, end. Adding kSeats after the 6 would say
// "o'rin" twice.
inline constexpr const char* kCapacityMiddle = " o'rin) mehmonlar soniga (";
inline constexpr const char* kCapacityEnd = ") yetmaydi";
inline constexpr const char* kNetworkError = "Tarmoq xatosi";

}  // namespace cashier::reservationTexts
