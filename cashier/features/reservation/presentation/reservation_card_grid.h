#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/reservation.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui_kit/icons.h"
#include "ui_kit/status_tones.h"

class QAbstractItemModel;

namespace cashier {

template <typename Item, typename Id, typename Hash>
class ListModelAdapter;

/// The time badge of a card.
struct ReservationBadge {
  QString text;
  ui_kit::Icon icon = ui_kit::Icon::schedule;
  ui_kit::StatusTone tone;
  bool operator==(const ReservationBadge&) const = default;
};

/// What one card of the reservation list shows, top to bottom.
struct ReservationCard {
  QString name;
  /// The day, " · " and the time.
  QString when;
  QString status;
  ui_kit::StatusTone statusTone;
  std::optional<ReservationBadge> badge;
  QString guests;
  QString phone;
  std::vector<QString> tables;
  /// The deposit as money, empty without one.
  QString deposit;
  QString note;
  bool operator==(const ReservationCard&) const = default;
};

/// The reservations as cards in columns, painted by this one widget over the
/// list model that feeds it (never a widget per card). Below 600 wide one
/// column 14 from the edges, below 1024 two 20 from them, else three 24
/// from them; cards 12 apart, each row as tall as its tallest card, and room
/// for the floating button under the last row. A tap calls the action with
/// the card's reservation.
///
/// Key: "reservations-grid".
class ReservationCardGrid : public QWidget {
  Q_OBJECT

 public:
  using Model = ListModelAdapter<core::Reservation, std::string, std::hash<std::string>>;
  using CardOf = std::function<ReservationCard(const core::Reservation&)>;
  using OnTap = std::function<void(const core::Reservation&)>;

  ReservationCardGrid(Model* model, CardOf cardOf, OnTap onTap, QWidget* parent = nullptr);

  /// The width the columns follow (the list's), which may be wider than the
  /// grid once a scroll bar takes its part.
  void setListWidth(int width);
  /// The room kept under the last row.
  void setBottomSpace(int space);
  /// Makes every card again (the clock moved, the tables arrived).
  void refreshCards();

  [[nodiscard]] int columns() const;
  [[nodiscard]] int margin() const;
  [[nodiscard]] int count() const { return static_cast<int>(m_cards.size()); }
  [[nodiscard]] const ReservationCard& cardAt(int row) const { return m_cards.at(row); }
  [[nodiscard]] QRect cardRect(int row) const;
  [[nodiscard]] const core::Reservation& reservationAt(int row) const;

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  [[nodiscard]] int columnsFor(int listWidth) const;
  [[nodiscard]] int marginFor(int listWidth) const;
  [[nodiscard]] int cardHeight(const ReservationCard& card) const;
  [[nodiscard]] std::vector<QRect> layoutFor(int width) const;
  void relayout();
  void paintCard(QPainter& painter, const QRect& box, const ReservationCard& card) const;
  [[nodiscard]] int rowAt(const QPoint& at) const;

  Model* m_model;
  CardOf m_cardOf;
  OnTap m_onTap;
  int m_listWidth = 0;
  int m_bottomSpace = 0;
  std::vector<ReservationCard> m_cards;
  std::vector<QRect> m_rects;
  int m_pressed = -1;
};

}  // namespace cashier
