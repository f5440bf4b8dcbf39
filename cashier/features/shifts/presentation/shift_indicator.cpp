#include "cashier/features/shifts/presentation/shift_indicator.h"

#include "cashier/core/widgets/info_dialog.h"
#include "cashier/l10n/app_localizations.h"
#include "core/extensions/date_time_ext.h"

namespace cashier {

namespace {

constexpr LocalizedText kShift{"Shift", "Смена", "Smena", "Смена"};
constexpr LocalizedText kNoShift{"No open shift", "Нет открытой смены", "Ochiq smena yo'q",
                                 "Очиқ смена йўқ"};
constexpr LocalizedText kOpened{"Opened: ", "Открыта: ", "Ochilgan: ", "Очилган: "};
constexpr LocalizedText kCashier{"Cashier: ", "Кассир: ", "Kassir: ", "Кассир: "};
constexpr LocalizedText kClose{"Close", "Закрыть", "Yopish", "Ёпиш"};

}  // namespace

void ShiftIndicator::showInfo(QWidget* context, const AppLocalizations& l10n,
                              const std::optional<core::Shift>& shift, const core::User& user) {
  QString title = l10n.text(kShift);
  QStringList lines;
  if (!shift) {
    lines << l10n.text(kNoShift);
  } else {
    if (!shift->shiftNumber.empty()) title += u' ' + QString::fromStdString(shift->shiftNumber);
    const std::string name = shift->userName.empty() ? user.name : shift->userName;
    lines << l10n.text(kCashier) + QString::fromStdString(name)
          << l10n.text(kOpened) + QString::fromStdString(core::DateTimeExt::formattedWithTime(
                                      shift->startTime.toLocal()));
  }
  showInfoDialog(context, title, lines, l10n.text(kClose), QStringLiteral("shift-info"));
}

}  // namespace cashier
