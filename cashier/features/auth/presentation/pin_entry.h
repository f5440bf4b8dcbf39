#pragma once

#include <QColor>
#include <QWidget>

#include "ui_kit/auth_tones.h"

class QVariantAnimation;

namespace cashier {

class AppLocalizations;
class Failure;

/// Digits of a staff PIN.
inline constexpr int kPinLength = 4;

/// Four marks of a PIN entry, one filled for each digit typed: round dots, or
/// the phone's bordered cells with "●" and "○". All four turn red while an
/// error shows and, as cells, green once four digits are in.
class PinDots : public QWidget {
  Q_OBJECT

 public:
  enum class Style { dots, cells };

  /// `size` is a mark's diameter (a cell's side), `gap` the room between two.
  PinDots(Style style, qreal size, qreal gap, QColor emptyBorder = ui_kit::AuthTones::lockMuted(),
          QWidget* parent = nullptr);

  void setState(int filled, bool error);
  [[nodiscard]] int filled() const { return m_filled; }
  [[nodiscard]] bool showsError() const { return m_error; }
  /// Dots change colour over `ms` rather than at once; 0 (the start) for at
  /// once.
  void setChangeDuration(int ms);
  /// The change of colour of the last `setState`.
  [[nodiscard]] QVariantAnimation& changeAnimation() const { return *m_change; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Style m_style;
  qreal m_size;
  qreal m_gap;
  QColor m_emptyBorder;
  int m_filled = 0;
  bool m_error = false;
  int m_fromFilled = 0;  // the state the change comes from
  bool m_fromError = false;
  QVariantAnimation* m_change;
};

/// The line under a PIN the server refused on the lock and in the approval
/// dialog: the lock-out's wait ("Locked. Wait 30s." when it names none), else
/// "Wrong PIN", network failures included.
[[nodiscard]] QString pinRefusal(const AppLocalizations& l10n, const Failure& failure);

}  // namespace cashier
