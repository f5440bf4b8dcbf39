#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/reservation.h"

#include <functional>

#include <optional>

#include <QCoro/QCoroTask>
#include <QDate>
#include <QFrame>
#include <QString>

#include "core/utils/date_time.h"
#include "ui_kit/icons.h"
#include "ui_kit/status_tones.h"

class QLabel;

namespace ui_kit {
class IconView;
}

namespace cashier {

/// A rounded box in a tone, with an optional icon before its wrapped text:
/// the note, the prepayment and the error boxes of the reservation screens.
class ToneBox : public QFrame {
  Q_OBJECT

 public:
  ToneBox(ui_kit::StatusTone tone, std::optional<ui_kit::Icon> icon, int pixelSize,
          QWidget* parent = nullptr);

  void setText(const QString& text);
  /// A bold text at the far end, as a figure beside its label.
  void setTrailingText(const QString& text);
  [[nodiscard]] QString text() const;
  [[nodiscard]] QLabel* label() const { return m_label; }
  [[nodiscard]] QLabel* trailing() const { return m_trailing; }
  [[nodiscard]] const ui_kit::StatusTone& tone() const { return m_tone; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ui_kit::StatusTone m_tone;
  QLabel* m_label;
  QLabel* m_trailing = nullptr;
};

/// Whether the window of `context` is below 600 wide, where the reservation
/// panels are bottom sheets.
[[nodiscard]] bool reservationPanelIsSheet(const QWidget* context);
/// Opens the panel `make` builds (told whether it is a sheet) on the
/// navigator of `context`: a bottom sheet below 600 wide, else a dialog. A
/// panel that `closesFromOutside` is closed with nothing by a tap outside,
/// and as a sheet by a drag; the others only by their own buttons. Ends with
/// the reservation the panel closed with, if any.
QCoro::Task<std::optional<core::Reservation>> showReservationPanel(
    QWidget* context, std::function<QWidget*(bool asSheet)> make, bool closesFromOutside,
    QString name);
/// Closes the route that shows `panel`, with `reservation` or with nothing.
void closeReservationPanel(QWidget* panel, std::optional<core::Reservation> reservation);

/// A local day as the reservation screens write it: DD.MM.YYYY.
[[nodiscard]] QString reservationDayText(const core::DateTime& day);
/// Local midnight of the day `at` falls on.
[[nodiscard]] core::DateTime localMidnightOf(const core::DateTime& at);
/// Local midnight of a calendar day, and a day's local date.
[[nodiscard]] core::DateTime localMidnightOf(QDate day);
[[nodiscard]] QDate localDateOf(const core::DateTime& at);
/// A label's text colour, in its own palette.
void setLabelInk(QLabel* label, const QColor& color);

}  // namespace cashier
