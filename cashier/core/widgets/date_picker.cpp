/*
 * Lets the cashier pick a day from a calendar widget shown in a picker dialog. pickDate sets up
 * the calendar, suspends until the dialog's route ends, and turns the result into a date or
 * nullopt; the provider supplies the picker with the current localizations.
 */
#include "cashier/core/widgets/date_picker.h"

#include <QCalendarWidget>

#include "cashier/core/widgets/picker_dialog.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"

namespace cashier {

namespace {

class DialogDatePicker final : public DatePicker {
 public:
  explicit DialogDatePicker(const AppLocalizations* l10n) : m_l10n(l10n) {}

  QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, QDate initial, QDate first,
                                             QDate last) override {
    auto* calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("date-picker-calendar"));
    calendar->setDateRange(first, last);
    // QCalendarWidget moves a day outside the range to the nearer end.
    calendar->setSelectedDate(initial);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    calendar->setLocale(QLocale(QString::fromStdString(m_l10n->locale().languageCode)));
    // The lambda reads the calendar when it is called, so it gives the day selected at that moment
    // and not `initial`.
    auto picking = showPickerDialog(
        context, *m_l10n, calendar, [calendar] { return QVariant(calendar->selectedDate()); },
        QStringLiteral("date-picker"));
    const RouteResult picked = co_await std::move(picking);
    if (!picked || !picked->canConvert<QDate>()) co_return std::nullopt;
    co_return picked->toDate();
  }

 private:
  // Not owned: it must outlive the picker.
  const AppLocalizations* m_l10n;
};

}  // namespace

const Provider<std::shared_ptr<DatePicker>> datePickerProvider(
    "datePickerProvider", [](Ref& ref) -> std::shared_ptr<DatePicker> {
      return std::make_shared<DialogDatePicker>(ref.watch(appLocalizationsProvider));
    });

}  // namespace cashier
