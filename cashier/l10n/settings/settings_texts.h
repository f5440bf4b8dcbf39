/*
 * Words a settings page card by card: appearance, keyboard, notifications, note suggestions,
 * language, printer and weighing scale. Many captions have a longer companion with the same stem
 * and the ending Note, which explains the setting beneath it. Position alone tells the four forms
 * apart, so an added text must keep the order English, Russian, Uzbek Latin, Uzbek Cyrillic.
 * Technical terms repeat one form four times to stay the same type. Shared button words come from
 * commonTexts, by using-declaration where the name is kept and by reference where it changes.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the settings page and of its preference, printer and scale
// cards.
namespace cashier::settingsTexts {

inline constexpr LocalizedText kTitle{"Settings", "Настройки", "Sozlamalar", "Созламалар"};

// Starts the appearance card, which runs from kiosk mode to the table settings.
inline constexpr LocalizedText kAppearance{"Appearance", "Внешний вид", "Ko'rinish", "Кўриниш"};
inline constexpr LocalizedText kKiosk{"Kiosk mode (fullscreen)", "Режим киоска (полный экран)",
                                      "Kiosk rejim (butun ekran)", "Киоск режим (бутун экран)"};
// Names F11 in all four forms, so moving the shortcut to another key means editing each of them.
inline constexpr LocalizedText kKioskNote{
    "Hides the window frame and fills the whole screen. F11 toggles it.",
    "Скрывает рамку окна и занимает весь экран. F11 — быстрое переключение.",
    "Oyna ramkasini yashirib, butun ekranni egallaydi. F11 — tezkor almashtirish.",
    "Ойна рамкасини яшириб, бутун экранни эгаллайди. F11 — тезкор алмаштириш."};

// Heads the choices of size, photos, menu and tables that follow, each with its own caption and
// note.
inline constexpr LocalizedText kCustomization{"Interface customization", "Настройка интерфейса",
                                              "Interfeysni sozlash", "Интерфейсни созлаш"};
inline constexpr LocalizedText kCustomizationNote{
    "Text size, colours and layout — make it yours.",
    "Размер текста, цвета и расположение — под себя.",
    "Matn o'lchami, ranglar va joylashuvni o'zingizga moslang.",
    "Матн ўлчами, ранглар ва жойлашувни ўзингизга мосланг."};
inline constexpr LocalizedText kInterfaceSize{"Interface size", "Размер интерфейса",
                                              "Interfeys o'lchami", "Интерфейс ўлчами"};
inline constexpr LocalizedText kInterfaceSizeNote{
    "Size of text, buttons and cards", "Размер текста, кнопок и карточек",
    "Matn, tugma va kartochkalar kattaligi", "Матн, тугма ва карточкалар катталиги"};
// The four steps are declared in order of size, and the default is the second, not the first.
// Despite the shared prefix they have nothing to do with kScale, kScaleNote and kScaleEnabled,
// which belong to the weighing scale.
inline constexpr LocalizedText kScaleSmall{"Small", "Мелкий", "Kichik", "Кичик"};
inline constexpr LocalizedText kScaleDefault{"Default", "Обычный", "Standart", "Стандарт"};
inline constexpr LocalizedText kScaleLarge{"Large", "Крупный", "Katta", "Катта"};
inline constexpr LocalizedText kScaleExtraLarge{"Extra large", "Очень крупный", "Juda katta",
                                                "Жуда катта"};
inline constexpr LocalizedText kMenuPhotos{"Menu photos", "Фото в меню", "Menyu rasmlari",
                                           "Меню расмлари"};
inline constexpr LocalizedText kMenuPhotosNote{
    "Product cards show a photo", "На карточках блюд показываются фото",
    "Taom kartochkalarida rasm ko'rsatiladi", "Таом карточкаларида расм кўрсатилади"};
// Opens settings with several groups of their own, unlike kMenuPhotos above, which names a single
// property of the product cards.
inline constexpr LocalizedText kMenuSettings{"Menu settings", "Настройки меню", "Menyu sozlamalari",
                                             "Меню созламалари"};
inline constexpr LocalizedText kMenuSettingsNote{
    "Categories, products, cart and colours", "Категории, товары, корзина и цвета",
    "Kategoriya, mahsulot, savat va ranglar", "Категория, маҳсулот, сават ва ранглар"};
inline constexpr LocalizedText kTableSettings{"Table settings", "Настройки столов",
                                              "Stol sozlamalari", "Стол созламалари"};
inline constexpr LocalizedText kTableSettingsNote{
    "How table cards look on the floor plan", "Вид карточек столов на схеме зала",
    "Zal sxemasidagi stol kartalari ko'rinishi", "Зал схемасидаги стол карталари кўриниши"};

// Starts the keyboard card. kKeyboardPhoneNote explains the absence of the feature on phones, so
// it does not suit a tablet or desktop.
inline constexpr LocalizedText kKeyboard{"Virtual keyboard", "Виртуальная клавиатура",
                                         "Virtual klaviatura", "Виртуал клавиатура"};
inline constexpr LocalizedText kKeyboardSwitch{
    "Show in-app keyboard", "Показывать клавиатуру внутри приложения",
    "Ilova ichidagi klaviaturani ko'rsatish", "Илова ичидаги клавиатурани кўрсатиш"};
inline constexpr LocalizedText kKeyboardPhoneNote{
    "Only available on tablet and desktop", "Доступно только на планшете и десктопе",
    "Faqat tablet va desktopda mavjud", "Фақат планшет ва десктопда мавжуд"};

// Starts the notifications card.
inline constexpr LocalizedText kNotifications{"Notifications", "Уведомления", "Bildirishnomalar",
                                              "Билдиришномалар"};
inline constexpr LocalizedText kVibrate{
    "Vibrate when a dish is ready", "Вибрация, когда блюдо готово",
    "Taom tayyor bo'lganda vibratsiya", "Таом тайёр бўлганда вибрация"};
// Sets two conditions the user might miss: the order was opened by this same person, and the
// kitchen has marked the dish ready. A dish in a colleague's order causes no vibration. The
// capitals carry that stress in each language.
inline constexpr LocalizedText kVibrateNote{
    "Only for orders YOU opened. The phone vibrates when the kitchen marks a dish ready.",
    "Только для заказов, открытых ВАМИ. Телефон завибрирует, когда кухня отметит блюдо готовым.",
    "Faqat SIZ ochgan buyurtmalar uchun. Oshxona taomni tayyor deb belgilaganda telefon "
    "qimirlaydi.",
    "Фақат СИЗ очган буюртмалар учун. Ошхона таомни тайёр деб белгилаганда телефон қимирлайди."};

// In this group "Notes" are remarks for an order, whereas the ending Note elsewhere marks an
// explanation. kNotesNote is therefore the explanation of the remarks.
inline constexpr LocalizedText kNotes{"Note suggestions", "Быстрые примечания",
                                      "Eslatma tavsiyalari", "Эслатма тавсиялари"};
inline constexpr LocalizedText kNotesNote{
    "Notes for quick adding to an order. Entered manually.",
    "Примечания для быстрого добавления к заказу. Вводятся вручную.",
    "Buyurtmaga tez qo'shish uchun eslatmalar. Qo'lda kiritiladi.",
    "Буюртмага тез қўшиш учун эслатмалар. Қўлда киритилади."};
// Sends the user to the field below, so the input has to stay beneath the list for the sentence to
// hold.
inline constexpr LocalizedText kNotesEmpty{
    "No suggestions yet. Add them in the field below.",
    "Пока примечаний нет. Добавьте их в поле ниже.",
    "Hozircha tavsiyalar yo'q. Pastdagi maydondan kiritib qo'shing.",
    "Ҳозирча тавсиялар йўқ. Пастдаги майдондан киритиб қўшинг."};
inline constexpr LocalizedText kNewNote{"New note text", "Текст нового примечания",
                                        "Yangi eslatma matni", "Янги эслатма матни"};
inline constexpr LocalizedText kAdd{"Add", "Добавить", "Qo'shish", "Қўшиш"};

// Starts the language card, whose title covers both choices in it: the interface and the receipt.
inline constexpr LocalizedText kLanguage{"Language", "Язык", "Til", "Тил"};
inline constexpr LocalizedText kLanguageNote{
    "Choose the app interface language.", "Выберите язык интерфейса.",
    "Ilova interfeysi tilini tanlang.", "Илова интерфейси тилини танланг."};
inline constexpr LocalizedText kReceiptLanguage{"Receipt language", "Язык чека", "Chek tili",
                                                "Чек тили"};
// Gives the reason why there are two settings: the receipt is for the customer. A cashier can work
// in Russian while the receipt comes out in Uzbek, so changing one choice must not drag the other
// along.
inline constexpr LocalizedText kReceiptLanguageNote{
    "The language of the printed receipt. The CUSTOMER reads it, not the cashier — so it is set "
    "separately from the interface language.",
    "Язык печатаемого чека. Чек читает КЛИЕНТ, а не кассир — поэтому он настраивается отдельно от "
    "языка интерфейса.",
    "Chekda chiqadigan til. Chekni MIJOZ o'qiydi, kassir emas — shuning uchun u interfeys tilidan "
    "alohida sozlanadi.",
    "Чекда чиқадиган тил. Чекни МИЖОЗ ўқийди, кассир эмас — шунинг учун у интерфейс тилидан "
    "алоҳида созланади."};
// The longer name sets this choice apart from kReceiptLanguage on the same card, where "Language"
// alone would fit both.
inline constexpr LocalizedText kInterfaceLanguage{"Interface language", "Язык интерфейса",
                                                  "Interfeys tili", "Интерфейс тили"};

// The printer card and the local printer editor.
inline constexpr LocalizedText kPrinter{"Printer", "Принтер", "Printer", "Принтер"};
// PrintDispatcher, SnackBar and the event name in backticks are identifiers and stay untranslated
// in all forms. If the event is renamed, the four texts have to follow.
inline constexpr LocalizedText kPrinterNote{
    "Cashier does not drive a printer directly — all printing flows through the server's "
    "PrintDispatcher. Test print sends a `print.requested` event and the result appears as a top "
    "SnackBar.",
    "Кассир сам не управляет принтером — вся печать идёт через серверный PrintDispatcher. Тестовая "
    "печать отправляет событие `print.requested` и результат показывается верхним SnackBar'ом.",
    "Cashier o'zi printerni boshqarmaydi — barcha chop etish serverdagi PrintDispatcher orqali. "
    "Test chop etish serverga `print.requested` event yuboradi va natijasi yuqori-darajali "
    "SnackBar orqali ko'rsatiladi.",
    "Кассир ўзи принтерни бошқармайди — барча чоп этиш сервердаги PrintDispatcher орқали. Тест "
    "чоп этиш серверга `print.requested` event юборади ва натижаси юқори-даражали SnackBar орқали "
    "кўрсатилади."};
inline constexpr LocalizedText kTestPrint{"Test print", "Тестовая печать", "Test chop etish",
                                          "Тест чоп этиш"};
inline constexpr LocalizedText kLocalPrinter{"Local printer", "Локальный принтер", "Local printer",
                                             "Локал принтер"};
// An allowed state, not an error: as kDirectHint says, receipts then go through the server.
inline constexpr LocalizedText kNotConfigured{"Not configured", "Не настроено", "Sozlanmagan",
                                              "Созланмаган"};
inline constexpr LocalizedText kConfigure{"Configure", "Настроить", "Sozlash", "Созлаш"};
using commonTexts::kClear;
// Describes the choice of route: with a local printer set, the pre-check and the final receipt are
// printed directly; with none set, they take the way through the server.
inline constexpr LocalizedText kDirectHint{
    "Pre-check and final receipt print here directly (no server). Leave unset to print via the "
    "server.",
    "Пред-счёт и финальный чек печатаются здесь напрямую (без сервера). Не задано — печать через "
    "сервер.",
    "Pre-chek va yakuniy chek shu yerda to'g'ridan chiqadi (server'siz). Sozlanmasa — server "
    "orqali chiqadi.",
    "Пре-чек ва якуний чек шу ерда тўғридан чиқади (серверсиз). Созланмаса — сервер орқали "
    "чиқади."};
// Ends in a space so that the job's result can follow directly.
inline constexpr LocalizedText kLastJob{
    "Last job: ", "Последняя задача: ", "So'nggi job: ", "Сўнгги job: "};
inline constexpr LocalizedText kNoPrintService{
    "WS connection not ready yet", "WS-подключение ещё не готово", "WS ulanish hali tayyor emas",
    "WS уланиш ҳали тайёр эмас"};
// Confirms the request only. The outcome of the print is a separate matter, announced later
// according to kPrinterNote.
inline constexpr LocalizedText kTestRequested{
    "Test print requested", "Запрос на тестовую печать отправлен",
    "Test chop etish so'rovi yuborildi", "Тест чоп этиш сўрови юборилди"};
// Just "Name", so it depends on its place in the printer editor for its meaning.
// kSystemPrinterName spells out the other name, the one the operating system knows the printer by.
inline constexpr LocalizedText kPrinterName{"Name", "Название", "Nomi", "Номи"};
// For the time while the search runs; kNoPrinterFound is for a search that ended with nothing.
inline constexpr LocalizedText kSearchingPrinters{"Searching for printers...", "Поиск принтеров...",
                                                  "Printerlar qidirilmoqda...",
                                                  "Принтерлар қидирилмоқда..."};
inline constexpr LocalizedText kSystemPrinterName{"System printer name", "Имя системного принтера",
                                                  "Tizim printeri nomi", "Тизим принтери номи"};
using commonTexts::kRefresh;
// An empty search is no dead end, as the name can still be typed. Each form quotes the refresh
// button in its own language, so the quoted word has to be kept in step with
// commonTexts::kRefresh.
inline constexpr LocalizedText kNoPrinterFound{
    "No printer found — type the name manually or press «Refresh».",
    "Принтеры не найдены — введите имя вручную или нажмите «Обновить».",
    "Printer topilmadi — nomni qo'lda kiriting yoki «Yangilash»ni bosing.",
    "Принтер топилмади — номни қўлда киритинг ёки «Янгилаш»ни босинг."};
// A using-declaration can't rename, so a reference gives the short common form the local name
// kCancel. It binds to the same object and copies nothing. Other namespaces, such as
// reportExportTexts, take commonTexts::kCancel instead, so the name kCancel does not mean the same
// constant everywhere.
inline constexpr const LocalizedText& kCancel = commonTexts::kCancelShort;
using commonTexts::kSave;
// One form in every language.
inline constexpr LocalizedText kSystem{"System", "System", "System", "System"};
// The network way to a printer, to which kHost and kPort belong; kSystem goes with the system
// printer's name instead.
inline constexpr LocalizedText kTcp{"TCP", "TCP", "TCP", "TCP"};
inline constexpr LocalizedText kPaper58{"58 mm", "58 mm", "58 mm", "58 mm"};
inline constexpr LocalizedText kPaper80{"80 mm", "80 mm", "80 mm", "80 mm"};
// Uzbek in all four places, as is kImageMode: "Matn" is text and "Rasm" is image.
inline constexpr LocalizedText kTextMode{"Matn", "Matn", "Matn", "Matn"};
inline constexpr LocalizedText kImageMode{"Rasm", "Rasm", "Rasm", "Rasm"};
inline constexpr LocalizedText kHost{"Host", "Host", "Host", "Host"};
inline constexpr LocalizedText kPort{"Port", "Port", "Port", "Port"};
inline constexpr LocalizedText kEncoding{"Encoding", "Encoding", "Encoding", "Encoding"};
// A sample to show the expected shape of the entry, not a default to connect to.
inline constexpr LocalizedText kHostHint{"192.168.1.50", "192.168.1.50", "192.168.1.50",
                                         "192.168.1.50"};
// A suffix for a printer's summary line: the leading space and dot set it off from what stands
// before it, so it is not meant to be shown alone.
inline constexpr LocalizedText kRasterMark{" · rasm", " · rasm", " · rasm", " · rasm"};
inline constexpr LocalizedText kNoopTransport{"Test", "Test", "Test", "Test"};

// The scale card.
inline constexpr LocalizedText kScale{"Electronic scale", "Электронные весы", "Elektron tarozi",
                                      "Электрон тарози"};
// 9600 8N1 means 9600 baud, eight data bits, no parity and one stop bit. With the start bit a byte
// takes 10 bits, so at most 960 bytes arrive per second. The figure is fixed text and does not
// follow another value shown under kBaudRate.
inline constexpr LocalizedText kScaleNote{
    "Reads weight automatically through a Windows COM port (9600 8N1).",
    "Автоматически считывает вес через COM-порт Windows (9600 8N1).",
    "Windows COM port orqali vaznni avtomatik oladi (9600 8N1).",
    "Windows COM порт орқали вазнни автоматик олади (9600 8N1)."};
// Says that the scale is switched on in the settings. Whether it actually answers is told by
// kConnected and kDisconnected, so an enabled scale can still be shown as disconnected.
inline constexpr LocalizedText kScaleEnabled{"Scale enabled", "Весы включены", "Tarozi yoqilgan",
                                             "Тарози ёқилган"};
inline constexpr LocalizedText kComPort{"COM port", "COM-порт", "COM port", "COM порт"};
inline constexpr LocalizedText kBaudRate{"Baud rate", "Скорость", "Baud rate", "Baud rate"};
inline constexpr LocalizedText kConnected{"Connected", "Подключено", "Ulangan", "Уланган"};
// %1: the weight in grams, signed.
inline constexpr LocalizedText kCurrentWeight{"Current weight: %1 g", "Текущий вес: %1 г",
                                              "Joriy vazn: %1 g", "Жорий вазн: %1 г"};
inline constexpr LocalizedText kDisconnected{"Disconnected", "Не подключено", "Ulanmagan",
                                             "Уланмаган"};
// Means that the search for ports found none, which differs from kDisconnected, where a port may
// exist without a working link.
inline constexpr LocalizedText kNoPorts{"No COM ports found", "COM-порты не найдены",
                                        "COM port topilmadi", "COM порт топилмади"};
inline constexpr LocalizedText kRefreshPorts{"Refresh ports", "Обновить порты",
                                             "Portlarni yangilash", "Портларни янгилаш"};
// Concerns the link to the scale, while kRefreshPorts concerns the list of ports to choose from.
inline constexpr LocalizedText kReconnect{"Reconnect", "Переподключить", "Qayta ulash",
                                          "Қайта улаш"};

}  // namespace cashier::settingsTexts
