#include "cashier/features/pos/presentation/panels/product_grid.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include "cashier/core/ui/list_model_adapter.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"

namespace cashier {

namespace {

using ProductModel = ListModelAdapter<core::Product, std::string, std::hash<std::string>>;

// Up to `lines` lines of `text` in `box`, the last one cut with an ellipsis.
void paintWrapped(QPainter& p, const QRectF& box, const QString& text, int lines) {
  const QFontMetricsF metrics(p.font());
  QTextLayout layout(text, p.font());
  layout.beginLayout();
  qreal y = box.top();
  for (int i = 0; i < lines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(box.width());
    const bool last = i == lines - 1 || y + 2 * metrics.height() > box.bottom();
    if (last && line.textStart() + line.textLength() < text.size()) {
      const QString rest =
          metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, box.width());
      p.drawText(QPointF(box.left(), y + metrics.ascent()), rest);
      break;
    }
    p.drawText(QPointF(box.left(), y + metrics.ascent()),
               text.mid(line.textStart(), line.textLength()));
    y += metrics.height();
    if (last) break;
  }
  layout.endLayout();
}

}  // namespace

class ProductGrid::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(ProductGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const core::Product& product = m_grid.productAt(index.row());
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(&m_grid);
    const ProductGridLayout& layout = m_grid.gridLayout();
    const qreal inset = layout.gap / 2.0;
    const QRectF card = QRectF(option.rect).adjusted(inset, inset, -inset, -inset);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(card, layout.cardRadius, layout.cardRadius);
    const bool pressed = option.state.testFlag(QStyle::State_Sunken);
    p->fillPath(shape, pressed ? colors.surfaceMuted : colors.surface);
    p->setPen(QPen(colors.border, 1));
    p->drawPath(shape);

    QRectF text = card.adjusted(10, 8, -10, -8);
    if (m_grid.showImages()) {
      // No picture is cached on this till: the image area shows the initial.
      const QRectF picture(card.left(), card.top(), card.width(), card.height() * 0.55);
      QPainterPath top;
      top.addRoundedRect(picture, layout.cardRadius, layout.cardRadius);
      p->fillPath(top, colors.surfaceAlt);
      QFont initialFont = m_grid.font();
      initialFont.setPixelSize(std::max(12, static_cast<int>(picture.height() * 0.4)));
      initialFont.setBold(true);
      p->setFont(initialFont);
      p->setPen(colors.textMuted);
      p->drawText(picture, Qt::AlignCenter, QString::fromStdString(product.name).left(1).toUpper());
      text.setTop(picture.bottom() + 6);
    }
    QFont nameFont = m_grid.font();
    nameFont.setPixelSize(14);
    nameFont.setWeight(QFont::DemiBold);
    QFont priceFont = m_grid.font();
    priceFont.setPixelSize(13);
    const qreal priceHeight = QFontMetricsF(priceFont).height();
    p->setFont(nameFont);
    p->setPen(colors.textPrimary);
    paintWrapped(*p, text.adjusted(0, 0, 0, -priceHeight), QString::fromStdString(product.name), 2);
    p->setFont(priceFont);
    p->setPen(colors.textSecondary);
    const double price = product.pricePerKg.value_or(product.price);
    p->drawText(QRectF(text.left(), text.bottom() - priceHeight, text.width(), priceHeight),
                Qt::AlignLeft | Qt::AlignVCenter,
                QString::fromStdString(core::formatCurrency(price)));
    p->restore();
  }

  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return m_grid.gridSize();
  }

 private:
  ProductGrid& m_grid;
};

ProductGrid::ProductGrid(QWidget* parent)
    : QListView(parent),
      m_model(new ProductModel([](const core::Product& p) -> const std::string& { return p.id; },
                               [](const core::Product& p, int role) {
                                 return role == Qt::DisplayRole
                                            ? QVariant(QString::fromStdString(p.name))
                                            : QVariant();
                               },
                               this)) {
  setObjectName(QStringLiteral("product-grid"));
  setViewMode(QListView::IconMode);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(false);
  viewport()->setAutoFillBackground(false);
  setItemDelegate(new Delegate(*this));
  setModel(m_model);
  connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (!index.isValid() || !m_onTap) return;
    // A copy: the tap may change the list that holds it.
    const core::Product product = productAt(index.row());
    m_onTap(product);
  });
}

ProductGrid::~ProductGrid() = default;

void ProductGrid::setProducts(const core::List<core::Product>& products) {
  m_model->apply(products);
}

void ProductGrid::setShowImages(bool showImages) {
  if (m_showImages == showImages) return;
  m_showImages = showImages;
  relayout();
}

void ProductGrid::setGridLayout(const ProductGridLayout& layout) {
  m_layout = layout;
  relayout();
}

const core::Product& ProductGrid::productAt(int row) const {
  return m_model->at(row);
}

QRect ProductGrid::cardRect(int row) const {
  return visualRect(m_model->index(row));
}

void ProductGrid::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  relayout();
}

void ProductGrid::relayout() {
  const int columns = std::max(1, m_layout.columns);
  setViewportMargins(m_layout.padding, m_layout.padding, m_layout.padding, m_layout.padding);
  // The cells share the width; each card keeps half a gap on every side.
  // The width the cells may take, scroll bar or not, a pixel spare so that
  // the last column never wraps.
  const int available = width() - 2 * frameWidth() - 2 * m_layout.padding -
                        verticalScrollBar()->sizeHint().width() - 1;
  const int cellWidth = std::max(1, available / columns);
  const int cardWidth = std::max(1, cellWidth - m_layout.gap);
  const int cardHeight = m_layout.rowHeight > 0
                             ? m_layout.rowHeight
                             : static_cast<int>(cardWidth / std::max(0.1, m_layout.aspectRatio));
  setGridSize(QSize(cellWidth, cardHeight + m_layout.gap));
  setSpacing(0);
  doItemsLayout();
}

}  // namespace cashier

#include "moc_product_grid.cpp"
