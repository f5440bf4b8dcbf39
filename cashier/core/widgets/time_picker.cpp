/*
 * Asks for a time of day by placing a QTimeEdit in a picker dialog and awaiting the dialog's
 * result. The lambda given to the dialog reads the edit's time as a QVariant, which is turned back
 * into a QTime here.
 */
#include "cashier/core/widgets/time_picker.h"

#include <QTimeEdit>

#include "cashier/core/widgets/picker_dialog.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"

namespace cashier {

namespace {

class DialogTimePicker final : public TimePicker {
 public:
  explicit DialogTimePicker(const AppLocalizations* l10n) : m_l10n(l10n) {}

  QCoro::Task<std::optional<QTime>> pickTime(QWidget* context, QTime initial) override {
    auto* edit = new QTimeEdit(initial);
    edit->setObjectName(QStringLiteral("time-picker-edit"));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    // Stepping up from 23 hours goes on at 00 instead of stopping.
    edit->setWrapping(true);
    QFont font = edit->font();
    font.setPixelSize(28);
    edit->setFont(font);
    auto picking = showPickerDialog(
        context, *m_l10n, edit, [edit] { return QVariant(edit->time()); },
        QStringLiteral("time-picker"));
    const RouteResult picked = co_await std::move(picking);
    // A dialog closed without a result and a result that is no time both mean that nothing was
    // picked.
    if (!picked || !picked->canConvert<QTime>()) co_return std::nullopt;
    co_return picked->toTime();
  }

 private:
  const AppLocalizations* m_l10n;
};

}  // namespace

const Provider<std::shared_ptr<TimePicker>> timePickerProvider(
    "timePickerProvider", [](Ref& ref) -> std::shared_ptr<TimePicker> {
      return std::make_shared<DialogTimePicker>(ref.watch(appLocalizationsProvider));
    });

}  // namespace cashier
