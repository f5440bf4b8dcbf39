#pragma once

#include <QLayout>
#include <QList>

namespace ui_kit {

/// Lays its items out in rows, starting a new row when the next item would
/// not fit, with fixed gaps between items and between rows. Each row is
/// centred in the width unless the layout is left-aligned.
class FlowLayout : public QLayout {
 public:
  FlowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent = nullptr);
  ~FlowLayout() override;

  /// Rows that start at the left edge instead of centred ones.
  void setLeftAligned(bool leftAligned) {
    m_leftAligned = leftAligned;
    invalidate();
  }

  void addItem(QLayoutItem* item) override;
  [[nodiscard]] int count() const override { return static_cast<int>(m_items.size()); }
  [[nodiscard]] QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  int place(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> m_items;
  int m_horizontal;
  int m_vertical;
  bool m_leftAligned = false;
};

}  // namespace ui_kit
