#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPainterPath>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QVariantAnimation;
class QVBoxLayout;

namespace cashier {

/// The line around a dashboard row: its sides and bottom, never its top, so
/// that stacked rows share one line. Always the light grey of the rows.
class DashboardRowBorder {
 public:
  DashboardRowBorder(double width, double bottomRadius);

  [[nodiscard]] QColor color() const;
  [[nodiscard]] double width() const { return m_width; }
  [[nodiscard]] double bottomRadius() const { return m_bottomRadius; }

  [[nodiscard]] QMarginsF insets() const;
  [[nodiscard]] DashboardRowBorder scaled(double t) const;
  /// The row's rectangle with its bottom corners rounded.
  [[nodiscard]] QPainterPath outerPath(const QRectF& rect) const;
  /// The same shrunk by the width on the left, right and bottom.
  [[nodiscard]] QPainterPath innerPath(const QRectF& rect) const;
  /// The open stroke: down the left side, along the bottom, up the right.
  [[nodiscard]] QPainterPath strokePath(const QRectF& rect) const;
  void paint(QPainter& painter, const QRectF& rect) const;

  /// Equal by width and radius; the colour never differs.
  bool operator==(const DashboardRowBorder& other) const;
  [[nodiscard]] size_t hash() const;

 private:
  double m_width;
  double m_bottomRadius;
};

/// What a card tells each of its rows: their height and whether the row is
/// the card's last.
struct DashboardRowSlot {
  double rowHeight = 96;
  bool isLast = false;
  bool operator==(const DashboardRowSlot&) const = default;
};

/// One tappable line of a dashboard card: a label on the left and a count or
/// a short text on the right.
class DashboardRow : public QWidget {
  Q_OBJECT

 public:
  struct Data {
    QString key;
    QString label;
    std::optional<QString> value{};
    std::optional<QColor> valueColor{};
    std::optional<QColor> background{};
    std::optional<int64_t> count{};
    std::function<void()> onTap{};
  };

  explicit DashboardRow(Data data, QWidget* parent = nullptr);

  [[nodiscard]] const Data& data() const { return m_data; }
  /// The slot of the card it stands in, or the default outside any card.
  [[nodiscard]] DashboardRowSlot slot() const { return m_slot; }
  /// Takes the card's slot; the row changes only when the slot does.
  void setSlot(const DashboardRowSlot& slot);
  /// How often a new slot changed the row.
  [[nodiscard]] int slotChanges() const { return m_slotChanges; }
  /// The text on the right, empty when there is none.
  [[nodiscard]] QString rightText() const;
  [[nodiscard]] QColor rightColor() const;
  [[nodiscard]] bool hovered() const { return m_hovered; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void hover(bool on);

  Data m_data;
  DashboardRowSlot m_slot;
  int m_slotChanges = 0;
  bool m_hovered = false;
  double m_hoverLevel = 0;
  QVariantAnimation* m_hoverAnimation;
};

/// A dashboard card: a coloured header over a column of rows without gaps.
class DashboardSection : public QWidget {
  Q_OBJECT

 public:
  struct Data {
    QString key;
    QString title;
    /// Replaces the title when given; the card takes it over.
    QWidget* headerContent = nullptr;
    QColor color;
    double headerHeight = 60;
    double rowHeight = 96;
  };

  DashboardSection(Data data, std::vector<DashboardRow*> rows, QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<QPointer<DashboardRow>>& rows() const { return m_rows; }
  [[nodiscard]] QColor headerColor() const { return m_data.color; }
  [[nodiscard]] int headerHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void placeRows();

  Data m_data;
  std::vector<QPointer<DashboardRow>> m_rows;
  QWidget* m_header;
  QVBoxLayout* m_column;
};

}  // namespace cashier

template <>
struct std::hash<cashier::DashboardRowBorder> {
  size_t operator()(const cashier::DashboardRowBorder& border) const noexcept {
    return border.hash();
  }
};
