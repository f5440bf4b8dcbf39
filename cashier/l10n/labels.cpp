/*
 * Turns the domain's enumeration values, status names and durations into words of the current
 * language. Each enumeration has a constant table whose row number is the enumerator's value, and
 * the `localized` overloads hand their table to `pick`, which takes the row and lets
 * `AppLocalizations` choose the language. Order sources and status names given as text need a step
 * of their own before the lookup. Nothing here keeps state.
 */
#include "cashier/l10n/labels.h"

#include <array>

#include "cashier/l10n/app_localizations.h"
#include "core/utils/elapsed_parts.h"

namespace cashier {

namespace {

// The enumerator's value is the index, so enumerators must count up from zero without gaps. `at`
// throws `std::out_of_range` for a value beyond the table instead of reading past its end.
template <typename E, size_t N>
QString pick(const AppLocalizations& l10n, const std::array<LocalizedText, N>& table, E value) {
  return l10n.text(table.at(static_cast<size_t>(value)));
}

// Rows in the order of the enumerations.

constexpr std::array<LocalizedText, 5> kRoles{{
    {"Administrator", "Администратор", "Administrator", "Администратор"},
    {"Cashier", "Кассир", "Kassir", "Кассир"},
    {"Waiter", "Официант", "Ofitsiant", "Официант"},
    {"Kitchen", "Повар", "Oshpaz", "Ошпаз"},
    {"Delivery", "Курьер", "Yetkazuvchi", "Етказувчи"},
}};

// Read in two ways: by enumerator in `localized` and by position in `kNames` in
// `orderStatusNameLabel`. Enumeration, names and rows must therefore share one order.
constexpr std::array<LocalizedText, 7> kStatuses{{
    {"Draft", "Черновик", "Qoralama", "Қоралама"},
    {"Confirmed", "Подтверждён", "Tasdiqlangan", "Тасдиқланган"},
    {"Preparing", "Готовится", "Tayyorlanmoqda", "Тайёрланмоқда"},
    {"Ready", "Готово", "Tayyor", "Тайёр"},
    {"Awaiting payment", "Ожидает оплаты", "To'lov kutilmoqda", "Тўлов кутилмоқда"},
    {"Completed", "Завершён", "Yakunlangan", "Якунланган"},
    {"Cancelled", "Отменён", "Bekor qilingan", "Бекор қилинган"},
}};
constexpr LocalizedText kNoStatus{"Created", "Создан", "Yaratildi", "Яратилди"};

constexpr LocalizedText kTakeaway{"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"};
// The second and fourth rows share one text, so two order types show the same label.
constexpr std::array<LocalizedText, 4> kOrderTypes{{
    {"Dine in", "В зале", "Zalda", "Залда"},
    kTakeaway,
    {"Delivery", "Доставка", "Yetkazish", "Етказиш"},
    kTakeaway,
}};

// No row for `own`, which shifts the others down by one: the source with value 1 is row 0.
constexpr std::array<LocalizedText, 3> kSources{{
    {"Uzum Tezkor", "Uzum Tezkor", "Uzum Tezkor", "Uzum Tezkor"},
    {"Telegram bot", "Telegram бот", "Telegram bot", "Telegram бот"},
    {"Yandex Eats", "Yandex Eats", "Yandex Eats", "Yandex Eats"},
}};

constexpr std::array<LocalizedText, 8> kPaymentTypes{{
    {"Cash", "Наличные", "Naqd", "Нақд"},
    {"Card", "Карта", "Karta", "Карта"},
    {"Transfer", "Перевод", "Pul o'tkazma", "Пул ўтказма"},
    {"Payme", "Payme", "Payme", "Payme"},
    {"Click", "Click", "Click", "Click"},
    {"Debt", "В долг", "Qarzga", "Қарзга"},
    {"QR", "QR", "QR", "QR"},
    {"Aggregator", "Агрегатор", "Agregator", "Агрегатор"},
}};

constexpr std::array<LocalizedText, 3> kTableStatuses{{
    {"Free", "Свободен", "Bo'sh", "Бўш"},
    {"Occupied", "Занят", "Band", "Банд"},
    {"Reserved", "Бронь", "Bron", "Брон"},
}};

// The pieces around the hours and the minutes.
constexpr LocalizedText kHoursPiece{"h ", " ч ", " soat ", " соат "};
constexpr LocalizedText kHourMinutesPiece{"m", " мин", " daq", " дақ"};
// Used under an hour. English shortens minutes to "m" after hours but writes " min" alone, hence
// two pieces.
constexpr LocalizedText kMinutesPiece{" min", " мин", " min", " мин"};

}  // namespace

QString localized(const AppLocalizations& l10n, core::UserRole role) {
  return pick(l10n, kRoles, role);
}

QString localized(const AppLocalizations& l10n, core::OrderStatus status) {
  return pick(l10n, kStatuses, status);
}

QString localized(const AppLocalizations& l10n, core::OrderType type) {
  return pick(l10n, kOrderTypes, type);
}

QString localized(const AppLocalizations& l10n, core::PaymentType type) {
  return pick(l10n, kPaymentTypes, type);
}

QString localized(const AppLocalizations& l10n, core::TableStatus status) {
  return pick(l10n, kTableStatuses, status);
}

std::optional<QString> localizedOrNull(const AppLocalizations& l10n, core::OrderSource source) {
  if (source == core::OrderSource::own) return std::nullopt;
  // `own` must have left above: were its value 0, the subtraction would wrap to a huge index and
  // `at` would throw.
  return l10n.text(kSources.at(static_cast<size_t>(source) - 1));
}

QString orderKindLabel(const AppLocalizations& l10n, core::OrderType type,
                       core::OrderSource source) {
  // A delivery from a source with a label shows that label alone; the type is named only for the
  // till's own orders.
  if (auto label = localizedOrNull(l10n, source)) return *label;
  return localized(l10n, type);
}

QString orderStatusNameLabel(const std::optional<QString>& name, const AppLocalizations& l10n) {
  if (!name) return l10n.text(kNoStatus);
  const auto& names = core::EnumTraits<core::OrderStatus>::kNames;
  for (size_t i = 0; i < names.size(); ++i) {
    // Compared exactly, case included. The view is built with its length, so the name needn't end
    // in a null character.
    if (*name == QLatin1String(names[i].data(), static_cast<qsizetype>(names[i].size()))) {
      return l10n.text(kStatuses.at(i));
    }
  }
  return *name;
}

QString formatTableElapsed(const AppLocalizations& l10n, std::chrono::microseconds elapsed) {
  const core::ElapsedParts parts = core::splitElapsed(elapsed);
  // 125 minutes split into 2 and 5 read "2h 5m"; a full hour keeps its zero, "1h 0m".
  if (parts.hours != 0) {
    return QString::number(parts.hours) + l10n.text(kHoursPiece) + QString::number(parts.minutes) +
           l10n.text(kHourMinutesPiece);
  }
  return QString::number(parts.minutes) + l10n.text(kMinutesPiece);
}

}  // namespace cashier
