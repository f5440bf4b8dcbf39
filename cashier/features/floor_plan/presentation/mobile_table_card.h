#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/floor_plan/presentation/painted_part.h"
#include "core/models/restaurant_table.h"
#include "ui_kit/icons.h"

class QVariantAnimation;

namespace cashier {

class AppLocalizations;

/// The six colours of a phone's table card, from one status colour.
struct TableCardPalette {
  QColor border;
  QColor title;
  QColor pillBackground;
  QColor pillText;
  QColor footer;
  QColor footerLine;

  bool operator==(const TableCardPalette&) const = default;
};

/// `argb`'s hue at its saturation held to 0.35 … 0.85, at the six lightnesses
/// of a card.
[[nodiscard]] TableCardPalette paletteFrom(int64_t argb);

/// The guests over the capacity ("2/4") when `showGuests`, else the capacity.
[[nodiscard]] QString tableCapacityText(const core::RestaurantTable& table, bool showGuests);

/// The card of one table in the phone and tablet hall: title, status and bill
/// badge, room and reservation pills, capacity, waiter and busy time over a
/// footer that says what a tap does. It lifts and grows a little under the
/// pointer and ripples on a tap. Painted; one widget.
class MobileTableCard : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    core::RestaurantTable table{};
    /// The status the card is coloured by (reserved for a due reservation).
    core::TableStatus displayStatus = core::TableStatus::free;
    QString statusLabel{};
    QString roomLabel{};
    std::optional<ReservationNote> note{};
    ReservationTableState reservationState = ReservationTableState::none;
    int64_t billCount = 0;
    QString capacityText{};
    std::optional<QString> elapsedLabel{};
    QString footerLabel{};
    int64_t statusColor = 0;
    double radius = 10;
    std::function<void()> onTap{};
  };

  explicit MobileTableCard(Inputs inputs, QWidget* parent = nullptr);
  ~MobileTableCard() override;

  void setInputs(Inputs inputs);
  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }
  [[nodiscard]] bool hovered() const { return m_hovered; }
  /// 1.0 at rest, 1.02 under the pointer, in between while it moves.
  [[nodiscard]] qreal scale() const { return m_scale; }
  [[nodiscard]] QVariantAnimation* scaleAnimation() const { return m_scaleAnimation; }
  [[nodiscard]] QVariantAnimation* surfaceAnimation() const { return m_surfaceAnimation; }
  [[nodiscard]] QVariantAnimation* ripple() const { return m_ripple; }
  /// A painted piece by its key ("table-card-status-pill", "table-card-room-pill",
  /// "table-card-reservation-pill"), at rest; none when the card does not show it.
  [[nodiscard]] std::optional<PaintedPart> part(QStringView key) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Top;
  [[nodiscard]] Top top() const;
  void setHovered(bool hovered);

  Inputs m_inputs;
  TableCardPalette m_palette;
  bool m_hovered = false;
  bool m_pressed = false;
  qreal m_scale = 1.0;
  qreal m_lift = 0;
  QPointF m_rippleAt;
  qreal m_rippleProgress = 0;
  QVariantAnimation* m_scaleAnimation;
  QVariantAnimation* m_surfaceAnimation;
  QVariantAnimation* m_ripple = nullptr;
};

}  // namespace cashier
