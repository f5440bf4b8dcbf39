#pragma once

#include <functional>

#include <QAbstractButton>
#include <QFont>
#include <QMenu>
#include <QString>

#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/reservation/presentation/reservation_screen.h"

namespace cashier {

class AppLocalizations;

/// The date filter's chip: translucent white while it shows today, green for
/// any other filter, with a drop-down arrow on today.
class DateFilterChip : public QAbstractButton {
 public:
  explicit DateFilterChip(QWidget* parent = nullptr);

  void setChip(const QString& label, bool allDates, bool today);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] QFont chipFont() const;
  [[nodiscard]] qreal pad() const { return scaledSize(this, 12); }
  [[nodiscard]] qreal gap() const { return scaledSize(this, 6); }
  [[nodiscard]] qreal icon() const { return scaledSize(this, 16); }

  bool m_allDates = false;
  bool m_today = true;
};

/// The date menu below the chip, in its order: today, tomorrow, every date
/// and a day picked in the calendar.
class DateFilterMenu : public QMenu {
 public:
  DateFilterMenu(const AppLocalizations& l10n, std::function<void(DateFilterChoice)> onChoice,
                 QWidget* parent);
};

}  // namespace cashier
