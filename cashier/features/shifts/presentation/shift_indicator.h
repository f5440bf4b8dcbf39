#pragma once

// First: the records before any Qt header.
#include "core/models/shift.h"
#include "core/models/user.h"

#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QString>

namespace cashier {

class AppLocalizations;
class Consumer;
class TimerFactory;

/// The shift's number as the compact chip shows it: its last 8 characters
/// when it is longer, else all of it.
[[nodiscard]] QString shortShiftNumber(const std::string& shiftNumber);
/// The time since `start` until `now` as the information dialog writes it,
/// whole hours and the remaining minutes; none before the start.
[[nodiscard]] QString shiftDurationText(const AppLocalizations& l10n, const core::DateTime& start,
                                        const core::DateTime& now);

/// The chip of the current shift on the terminal's dark bar: a green dot and
/// the number (compact), or "Shift: " and the number with the time it opened.
/// A tap shows the information dialog. Made with `makeConsumerWidget`.
///
/// Keys: "shift-indicator"; its text is what it shows.
class ShiftIndicator : public QAbstractButton {
  Q_OBJECT

 public:
  ShiftIndicator(Consumer& consumer, core::Shift shift, bool compact, core::User user,
                 QWidget* parent = nullptr);

  /// The information dialog of `shift` for `user` over the navigator of
  /// `context`: its number, cashier, start and duration, its order count and
  /// opening cash, and its revenue to those who may see it. Times are read
  /// from `timers`' clock, or the machine's without. Without a shift it says
  /// that none is open.
  ///
  /// Keys: "shift-info", "shift-info-title", "shift-info-number",
  /// "shift-info-close", the rows "shift-info-cashier", "shift-info-since",
  /// "shift-info-duration" and the cards "shift-info-orders",
  /// "shift-info-opening-cash", "shift-info-revenue", each with its "label"
  /// and "value".
  static void showInfo(QWidget* context, const AppLocalizations& l10n,
                       const std::optional<core::Shift>& shift, const core::User& user,
                       std::shared_ptr<TimerFactory> timers = nullptr);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] QFont numberFont() const;
  [[nodiscard]] QFont sinceFont() const;

  Consumer& m_consumer;
  core::Shift m_shift;
  bool m_compact;
  core::User m_user;
  QString m_number;
  QString m_since;
};

}  // namespace cashier
