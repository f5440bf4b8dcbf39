/*
 * Arranges items in rows that wrap at the available width, each row centred or left-aligned. One
 * routine does the work for both measuring and placing, so the height reported for a width matches
 * the rows later laid out at that width.
 */
#include "ui_kit/flow_layout.h"

#include <QWidget>
#include <utility>
#include <vector>

namespace ui_kit {

FlowLayout::FlowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent)
    : QLayout(parent), m_horizontal(horizontalSpacing), m_vertical(verticalSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

// Deletes the layout items; the widgets they wrap belong to their parent widget.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
  m_items.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
  // A dry run: the height of 0 is harmless, since rows are broken by width alone.
  return place(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const {
  // One row, as wide as every item side by side.
  int width = 0;
  int height = 0;
  for (const QLayoutItem* item : m_items) {
    if (item->isEmpty()) continue;
    if (width > 0) width += m_horizontal;
    width += item->sizeHint().width();
    height = qMax(height, item->sizeHint().height());
  }
  const QMargins m = contentsMargins();
  return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize FlowLayout::minimumSize() const {
  QSize size;
  // As wide as the widest single item, because each can have a row to itself.
  for (const QLayoutItem* item : m_items) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  place(rect, true);
}

int FlowLayout::place(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  int y = area.y();
  int rowHeight = 0;
  std::vector<std::pair<QLayoutItem*, QSize>> row;
  int rowWidth = 0;
  const auto closeRow = [&] {
    // Items wait in the row until its full width is known, as centring needs it.
    int x = area.x() + (m_leftAligned ? 0 : qMax(0, (area.width() - rowWidth) / 2));
    for (const auto& [item, size] : row) {
      if (apply) item->setGeometry(QRect(QPoint(x, y), size));
      x += size.width() + m_horizontal;
    }
    row.clear();
    rowWidth = 0;
  };
  for (QLayoutItem* item : m_items) {
    if (item->isEmpty()) continue;
    const QSize size = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
    // With width 100, spacing 10 and items of 40, 40 and 30, the second fits (40 + 10 + 40 = 90)
    // and the third does not (90 + 10 + 30 = 130). Centred, the rows start at 5 and 35. The first
    // item of a row is taken unchecked, so no row is empty.
    if (!row.empty() && rowWidth + m_horizontal + size.width() > area.width()) {
      // Must precede the change of y, which it reads to place the finished row.
      closeRow();
      y += rowHeight + m_vertical;
      rowHeight = 0;
    }
    rowWidth += (row.empty() ? 0 : m_horizontal) + size.width();
    row.emplace_back(item, size);
    rowHeight = qMax(rowHeight, size.height());
  }
  // The last row has no successor to close it.
  closeRow();
  const QMargins m = contentsMargins();
  // y already includes the top margin, so only the bottom one is added; without items the result
  // is the two margins.
  return y + rowHeight - rect.y() + m.bottom();
}

}  // namespace ui_kit
