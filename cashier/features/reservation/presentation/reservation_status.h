#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/reservation.h"
#include "core/models/restaurant_table.h"
#include "core/records/list.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include <QFont>
#include <QMetaType>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "ui_kit/icons.h"
#include "ui_kit/status_tones.h"

class QPainter;

namespace cashier {

class AppLocalizations;

// What the reservation list and the details show of a status word. "seated"
// reads as "arrived"; a word of no known status shows itself in grey.
[[nodiscard]] QString _sLbl(const AppLocalizations& l10n, std::string_view status);
[[nodiscard]] QColor _sFg(std::string_view status);
[[nodiscard]] QColor _sBg(std::string_view status);
[[nodiscard]] QColor _sBd(std::string_view status);

/// One status change offered for a reservation.
struct StatusAction {
  QString label;
  ui_kit::Icon icon;
  std::string target;
  bool destructive = false;
};

/// The changes offered from `status`: a main one, then a destructive one;
/// none from a closed status or a word of no known status.
[[nodiscard]] std::vector<StatusAction> _actionsFor(const AppLocalizations& l10n,
                                                    std::string_view status);

/// The short labels of a reservation's tables among `tables` (none while the
/// tables load): each found table's label, or "#" and its number; when none
/// is found, the count and " ta stol". No ids, no labels.
[[nodiscard]] std::vector<QString> _resolveTableLabels(
    const core::List<std::string>& tableIds, const std::vector<core::RestaurantTable>* tables);

/// How a failed load or change reads: a failure's own message, or the
/// error's text.
[[nodiscard]] QString failureMessageOf(const std::exception_ptr& error);

/// The rounded chip of a status or label: `text` in `tone` within `box`.
void paintToneChip(QPainter& painter, const QRectF& box, const QString& text,
                   const ui_kit::StatusTone& tone, const QFont& font);
/// The size a chip of `text` takes in `font`, with `padding` on either side.
[[nodiscard]] QSizeF toneChipSize(const QString& text, const QFont& font, qreal padding);

/// A status word's chip as a control of its own.
class StatusChip : public QWidget {
  Q_OBJECT

 public:
  explicit StatusChip(QWidget* parent = nullptr);

  void setStatus(const AppLocalizations& l10n, const std::string& status);
  [[nodiscard]] const QString& text() const { return m_text; }
  [[nodiscard]] const ui_kit::StatusTone& tone() const { return m_tone; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] QFont chipFont() const;

  QString m_text;
  ui_kit::StatusTone m_tone;
};

}  // namespace cashier

// A reservation as a route's result.
Q_DECLARE_METATYPE(core::Reservation)
