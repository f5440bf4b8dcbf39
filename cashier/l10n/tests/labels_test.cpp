/*
 * Compares the wording of enum values, order kinds, order status names and table times with a
 * fixed table of expected texts. Small builders turn each input into a row made of a printable
 * name, a callback that asks for the label, and four texts; the test then runs each callback once
 * per language. Texts and languages are paired by index alone, so the order inside a row must
 * match the order of the language array in the test.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using core::OrderSource;
using core::OrderStatus;
using core::OrderType;
using core::PaymentType;
using core::TableStatus;
using core::UserRole;

// One expectation with its input hidden inside the callback, so that enum values, type and source
// pairs, optional names and durations can share one table and one loop.
struct LabelRow {
  std::string what;
  std::function<QString(const AppLocalizations&)> label;
  // English, Russian, Uzbek (Latin), Uzbek (Cyrillic).
  std::array<const char*, 4> texts;
};

// Overload resolution on E picks the `localized` under test, so a new enum needs only new rows,
// provided it has both `localized` and `enumName`.
template <typename E>
LabelRow row(E value, std::array<const char*, 4> texts) {
  // The value is captured by copy because the callback sits in a static table and runs after this
  // function has returned.
  return {std::string(core::enumName(value)),
          [value](const AppLocalizations& l10n) { return localized(l10n, value); }, texts};
}

// An absent name and an empty one are different inputs: the table expects "Created" for nullopt
// but an empty text for "".
LabelRow statusName(std::optional<const char*> name, std::array<const char*, 4> texts) {
  return {std::string("status name ") + name.value_or("(none)"),
          [name](const AppLocalizations& l10n) {
            return orderStatusNameLabel(
                name ? std::optional(QString::fromUtf8(*name)) : std::nullopt, l10n);
          },
          texts};
}

// Type and source go in together because either can decide the label: a delivery from telegram
// reads "Telegram bot", while a delivery from own falls back to the text of its type, "Delivery".
LabelRow kind(OrderType type, OrderSource source, std::array<const char*, 4> texts) {
  return {std::string("kind ") + std::string(core::enumName(type)) + "/" +
              std::string(core::enumName(source)),
          [=](const AppLocalizations& l10n) { return orderKindLabel(l10n, type, source); }, texts};
}

// Covers both the split into hours and minutes and its wording. Microseconds let a row stop just
// short of a full minute: 26h 5m 59.999999s must give {26, 5}, so seconds are cut off, not
// rounded, and hours run past 24.
LabelRow elapsed(const char* what, std::chrono::microseconds duration, ElapsedParts parts,
                 std::array<const char*, 4> texts) {
  return {std::string("elapsed ") + what,
          [duration, parts](const AppLocalizations& l10n) {
            // Runs once per language under the caller's trace, so one wrong split is reported four
            // times.
            EXPECT_EQ(splitElapsed(duration), parts);
            return formatTableElapsed(l10n, duration);
          },
          texts};
}

// Status names match exactly, case included: "paymentWaiting" is translated, while
// "PAYMENT_WAITING" and "Ready" come back unchanged in each language. A kiosk order is expected to
// read as takeaway. Times below an hour leave the hour part out, so 59m 59s gives "59 min" and 61
// minutes "1h 1m".
const std::vector<LabelRow>& labelRows() {
  static const std::vector<LabelRow> rows{
      row(UserRole::admin, {"Administrator", "Администратор", "Administrator", "Администратор"}),
      row(UserRole::cashier, {"Cashier", "Кассир", "Kassir", "Кассир"}),
      row(UserRole::waiter, {"Waiter", "Официант", "Ofitsiant", "Официант"}),
      row(UserRole::kitchen, {"Kitchen", "Повар", "Oshpaz", "Ошпаз"}),
      row(UserRole::delivery, {"Delivery", "Курьер", "Yetkazuvchi", "Етказувчи"}),

      row(OrderStatus::draft, {"Draft", "Черновик", "Qoralama", "Қоралама"}),
      row(OrderStatus::confirmed, {"Confirmed", "Подтверждён", "Tasdiqlangan", "Тасдиқланган"}),
      row(OrderStatus::preparing, {"Preparing", "Готовится", "Tayyorlanmoqda", "Тайёрланмоқда"}),
      row(OrderStatus::ready, {"Ready", "Готово", "Tayyor", "Тайёр"}),
      row(OrderStatus::paymentWaiting,
          {"Awaiting payment", "Ожидает оплаты", "To'lov kutilmoqda", "Тўлов кутилмоқда"}),
      row(OrderStatus::completed, {"Completed", "Завершён", "Yakunlangan", "Якунланган"}),
      row(OrderStatus::cancelled, {"Cancelled", "Отменён", "Bekor qilingan", "Бекор қилинган"}),

      row(OrderType::dineIn, {"Dine in", "В зале", "Zalda", "Залда"}),
      row(OrderType::takeaway, {"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"}),
      row(OrderType::delivery, {"Delivery", "Доставка", "Yetkazish", "Етказиш"}),
      row(OrderType::kiosk, {"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"}),

      row(PaymentType::cash, {"Cash", "Наличные", "Naqd", "Нақд"}),
      row(PaymentType::card, {"Card", "Карта", "Karta", "Карта"}),
      row(PaymentType::transfer, {"Transfer", "Перевод", "Pul o'tkazma", "Пул ўтказма"}),
      row(PaymentType::payme, {"Payme", "Payme", "Payme", "Payme"}),
      row(PaymentType::click, {"Click", "Click", "Click", "Click"}),
      row(PaymentType::debt, {"Debt", "В долг", "Qarzga", "Қарзга"}),
      row(PaymentType::qr, {"QR", "QR", "QR", "QR"}),
      row(PaymentType::aggregator, {"Aggregator", "Агрегатор", "Agregator", "Агрегатор"}),

      row(TableStatus::free, {"Free", "Свободен", "Bo'sh", "Бўш"}),
      row(TableStatus::occupied, {"Occupied", "Занят", "Band", "Банд"}),
      row(TableStatus::reserved, {"Reserved", "Бронь", "Bron", "Брон"}),

      kind(OrderType::delivery, OrderSource::uzumTezkor,
           {"Uzum Tezkor", "Uzum Tezkor", "Uzum Tezkor", "Uzum Tezkor"}),
      kind(OrderType::delivery, OrderSource::telegram,
           {"Telegram bot", "Telegram бот", "Telegram bot", "Telegram бот"}),
      kind(OrderType::takeaway, OrderSource::yandexEats,
           {"Yandex Eats", "Yandex Eats", "Yandex Eats", "Yandex Eats"}),
      kind(OrderType::delivery, OrderSource::own, {"Delivery", "Доставка", "Yetkazish", "Етказиш"}),
      kind(OrderType::kiosk, OrderSource::own,
           {"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"}),

      statusName(std::nullopt, {"Created", "Создан", "Yaratildi", "Яратилди"}),
      statusName("draft", {"Draft", "Черновик", "Qoralama", "Қоралама"}),
      statusName("paymentWaiting",
                 {"Awaiting payment", "Ожидает оплаты", "To'lov kutilmoqda", "Тўлов кутилмоқда"}),
      statusName("cancelled", {"Cancelled", "Отменён", "Bekor qilingan", "Бекор қилинган"}),
      statusName("PAYMENT_WAITING",
                 {"PAYMENT_WAITING", "PAYMENT_WAITING", "PAYMENT_WAITING", "PAYMENT_WAITING"}),
      statusName("Ready", {"Ready", "Ready", "Ready", "Ready"}),
      statusName("", {"", "", "", ""}),

      elapsed("59m 59s", 59min + 59s, {0, 59}, {"59 min", "59 мин", "59 min", "59 мин"}),
      elapsed("61m", 61min, {1, 1}, {"1h 1m", "1 ч 1 мин", "1 soat 1 daq", "1 соат 1 дақ"}),
      elapsed("2h", 2h, {2, 0}, {"2h 0m", "2 ч 0 мин", "2 soat 0 daq", "2 соат 0 дақ"}),
      elapsed("0s", 0s, {0, 0}, {"0 min", "0 мин", "0 min", "0 мин"}),
      elapsed("26h 5m 59.999999s", 26h + 5min + 59999999us, {26, 5},
              {"26h 5m", "26 ч 5 мин", "26 soat 5 daq", "26 соат 5 дақ"}),
  };
  return rows;
}

TEST(Labels, NameEveryValueInTheFourLanguages) {
  // English, Russian, Uzbek Latin, Uzbek Cyrillic, as in the rows. The addresses are kept beyond
  // the lookup, which relies on it returning long-lived objects.
  const std::array<const AppLocalizations*, 4> languages{
      &lookupAppLocalizations({"en", std::nullopt}),
      &lookupAppLocalizations({"ru", std::nullopt}),
      &lookupAppLocalizations({"uz", std::nullopt}),
      &lookupAppLocalizations({"uz", "Cyrl"}),
  };
  for (const auto& r : labelRows()) {
    for (size_t i = 0; i < languages.size(); ++i) {
      SCOPED_TRACE(r.what + " in " + serializeLocale(languages[i]->locale()));
      // The left side is a UTF-8 std::string, so the comparison is by content and not by pointer.
      EXPECT_EQ(r.label(*languages[i]).toStdString(), r.texts[i]);
    }
  }
  // An order from own has no source label at all, which is why the own rows above expect the text
  // of the order type.
  for (const auto* l10n : languages) {
    EXPECT_EQ(localizedOrNull(*l10n, OrderSource::own), std::nullopt);
  }
}

}  // namespace
}  // namespace cashier
