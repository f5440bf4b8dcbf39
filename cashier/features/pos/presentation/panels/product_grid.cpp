/*
 * Shows the products as a wrapped grid of painted cells and keeps each cell in step with the
 * order, the pointer and the pictures that arrive. Products go into the list model, relayout sets
 * the cell size, and the delegate reads the rest from the grid while it paints: counts, hover
 * levels, fade levels and the image loader. A new order goes through recount, which redraws only
 * the rows whose count differs. Pointer moves and arrived pictures both go through animate, which
 * steps a level kept per product id and asks for a repaint. Rows are looked up by id through a map
 * that is rebuilt after the list changes.
 */
#include "cashier/features/pos/presentation/panels/product_grid.h"

#include <algorithm>
#include <unordered_set>

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVariantAnimation>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/list_model_adapter.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/presentation/panels/product_card_paint.h"
#include "cashier/features/pos/presentation/panels/product_image_loader.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/menu_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/icons.h"

namespace cashier {

namespace {

using ProductModel = ListModelAdapter<core::Product, std::string, std::hash<std::string>>;

constexpr int kMotionMs = 200;

// The low 32 bits are read as alpha, red, green, blue: 0x80FF0000 is red at alpha 128. QColor's
// own constructor from a QRgb would drop the alpha.
QColor argb(int64_t value) {
  return QColor::fromRgba(static_cast<QRgb>(value));
}

}  // namespace

// Turns a product and the grid's present state into one painted cell. It is a nested class so that
// it can read the grid's private maps, and the grid is its parent, so the reference it holds stays
// valid for its whole life.
class ProductGrid::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(ProductGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const core::Product& product = m_grid.productAt(index.row());
    const ProductGridLayout& layout = m_grid.gridLayout();
    // Each card gives up half a gap on every side, so two neighbours stand a full gap apart: with
    // a gap of 8, a cell 204 wide holds a card 196 wide.
    const qreal inset = layout.gap / 2.0;
    const QRectF card = QRectF(option.rect).adjusted(inset, inset, -inset, -inset);
    CardLook look{.settings = ps(&m_grid),
                  .scale = s(&m_grid, 1.0),
                  .colors = ui_kit::AppColorsScope::of(&m_grid),
                  .font = m_grid.font(),
                  .count = m_grid.m_counts.of(product),
                  .hover = m_grid.hoverLevel(product.id),
                  .pressed = option.state.testFlag(QStyle::State_Sunken),
                  .stockUnit = m_grid.stockUnit(product)};
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    switch (layout.face) {
      case ProductGridFace::pictures:
        look.picture = picture(product, card.size());
        if (look.picture != nullptr) {
          // No entry means fully shown. A picture already in memory at the first paint therefore
          // appears at once, and only one that came later, through pictureArrived, fades in.
          const auto fade = m_grid.m_fadeLevels.find(product.id);
          look.pictureOpacity = fade == m_grid.m_fadeLevels.end() ? 1.0 : fade->second;
        }
        paintPictureCard(*p, card, product, look);
        break;
      case ProductGridFace::compact:
        paintCompactCard(*p, card, product, look);
        break;
      case ProductGridFace::tiles:
        paintTile(*p, card, product, look);
        break;
    }
    p->restore();
  }

  // The hint equals the grid size, so an item fills its cell and paint alone decides where the gap
  // goes.
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return m_grid.gridSize();
  }

 private:
  // A tile at rest is kept as a picture without its count: a changed count
  // then repaints a copy and a badge, not the text of the tile again.
  void paintTile(QPainter& p, const QRectF& tile, const core::Product& product,
                 const CardLook& look) const {
    // The cache key holds neither the hover level nor the pressed state, so a tile in either state
    // is drawn directly; stored, it would come back later as the look of the tile at rest.
    if (look.hover > 0 || look.pressed) {
      paintProductTile(p, tile, product, look);
      return;
    }
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QSize size = tile.size().toSize();
    // Whatever can change the look of a resting tile belongs in this key, or an outdated picture
    // would be found. The name, price and stock go in through one call of arg, so a percent sign
    // in a name is not taken for a place marker.
    const QString key =
        QStringLiteral("product-tile|%1|%2x%3|%4|%5|%6|%7|%8|%9")
            .arg(QString::fromStdString(product.id))
            .arg(size.width())
            .arg(size.height())
            .arg(ratio)
            .arg(look.scale)
            .arg(look.colors.surface.rgba())
            .arg(QString::fromStdString(product.name), priceLabelFor(product),
                 product.trackStock ? QString::number(product.stock.value_or(0)) + look.stockUnit
                                    : QString());
    QPixmap body;
    if (!QPixmapCache::find(key, &body)) {
      // A tile's first paint goes straight to the grid: the picture pays
      // only from the tile's next paint on, which a first grid never asks.
      if (m_firstPaints.size() > kFirstPaintsKept) m_firstPaints.clear();
      // insert reports true only for a key not seen before. Clearing the set costs each tile one
      // more direct paint, and a picture the cache has dropped is made again at once because its
      // key is still here.
      if (m_firstPaints.insert(key).second) {
        paintProductTile(p, tile, product, look);
        return;
      }
      // The pixmap is sized in device pixels and then told its ratio, so the drawing below still
      // uses logical units: a tile of 160 by 60 at a ratio of 1.5 gets 240 by 90 pixels.
      body = QPixmap(size * ratio);
      body.setDevicePixelRatio(ratio);
      body.fill(Qt::transparent);
      QPainter into(&body);
      into.setRenderHint(QPainter::Antialiasing);
      CardLook rest = look;
      rest.count = 0;
      paintProductTile(into, QRectF(QPointF(0, 0), tile.size()), product, rest);
      // The painter has to finish before the pixmap is handed to the cache and drawn from.
      into.end();
      QPixmapCache::insert(key, body);
    }
    p.drawPixmap(tile.topLeft(), body);
    if (look.count > 0) paintProductTileCount(p, tile, look);
  }

  // The picture when it is in memory; otherwise asked for, once per address.
  const QImage* picture(const core::Product& product, const QSizeF& card) const {
    if (!isValidImageUrl(product.image)) return nullptr;
    const QString address = imageAddressToLoad(*product.image);
    ProductImageLoader& loader = m_grid.loader();
    const QSize size = pictureAreaOf(card).toSize();
    if (const QImage* image = loader.find(address, size)) return image;
    // Without this check an address that failed would be asked for again at every paint.
    if (loader.hasFailed(address)) return nullptr;
    // Several products may share one address, and a cell may be painted many times while it waits,
    // so each id is noted once. It is noted before the request, so that an answer given at once
    // would already find it.
    std::vector<std::string>& waiting = m_grid.m_waiting[address.toStdString()];
    if (std::find(waiting.begin(), waiting.end(), product.id) == waiting.end()) {
      waiting.push_back(product.id);
    }
    loader.request(address, size, product.id);
    return nullptr;
  }

  ProductGrid& m_grid;
  // The tiles painted once without their picture, a bounded few.
  static constexpr size_t kFirstPaintsKept = 4096;
  mutable std::unordered_set<QString> m_firstPaints;
};

// The model gets two functions: one gives the id by which it tells products apart, the other the
// name as display text. The delegate and the model are both children of the grid, because
// setItemDelegate and setModel take no ownership.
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
  // Without tracking, move events come only while a button is held, and hover would not follow a
  // free pointer.
  setMouseTracking(true);
  // Its own layer: a card that changes repaints the grid alone.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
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

// A grid made by the other constructor alone has no counts and shows its texts in English, since
// these two listeners are what fill m_counts and m_l10n. The texts are looked up while painting,
// so a new language needs a repaint but no layout.
ProductGrid::ProductGrid(Consumer& consumer, QWidget* parent) : ProductGrid(parent) {
  consumer.listen(
      currentOrderProvider,
      [this](const auto&, const CurrentOrderState& next) { recount(CartCounts(next.order)); },
      true);
  consumer.listen(
      appLocalizationsProvider,
      [this](const auto&, const AppLocalizations* next) {
        m_l10n = next;
        viewport()->update();
      },
      true);
}

ProductGrid::~ProductGrid() = default;

void ProductGrid::setProducts(const core::List<core::Product>& products) {
  m_model->apply(products);
  m_rowsDirty = true;
  // Laid out now rather than on the loop's next turn, which the change asked
  // for and which this takes the place of: the next paint would otherwise
  // show the last list's scroll bar over this one.
  if (!isVisible()) return;
  executeDelayedItemsLayout();
  // The scroll area shows or hides its bar on a later turn as well.
  QEvent request(QEvent::LayoutRequest);
  // sendEvent handles the event before it returns, which is why one on the stack will do.
  QCoreApplication::sendEvent(this, &request);
}

void ProductGrid::setShowImages(bool showImages) {
  if (m_showImages == showImages) return;
  m_showImages = showImages;
  viewport()->update();
}

// relayout returns early when the cell size stays the same, so a change of face alone would not
// redraw anything without the update here.
void ProductGrid::setGridLayout(const ProductGridLayout& layout) {
  const bool sameFace = layout.face == m_layout.face;
  m_layout = layout;
  relayout();
  if (!sameFace) viewport()->update();
}

// The old loader is disconnected and the waiting ids are dropped, since the new one knows nothing
// of those requests; the next paint asks again. Passing null leaves the grid without a loader
// until loader() falls back to the shared one.
void ProductGrid::setImageLoader(ProductImageLoader* loader) {
  if (m_loader) disconnect(m_loader, nullptr, this, nullptr);
  m_loader = loader;
  m_waiting.clear();
  if (!loader) return;
  connect(loader, &ProductImageLoader::pictureReady, this, &ProductGrid::pictureArrived);
  connect(loader, &ProductImageLoader::pictureFailed, this,
          [this](const QString& address) { m_waiting.erase(address.toStdString()); });
}

ProductImageLoader& ProductGrid::loader() {
  // Made on the first picture asked for: a grid of tiles opens without it.
  if (!m_loader) setImageLoader(&ProductImageLoader::shared());
  return *m_loader;
}

// The reference points into the list the model holds, so code that may change the list while using
// the product needs a copy, as the tap handler makes.
const core::Product& ProductGrid::productAt(int row) const {
  return m_model->at(row);
}

QRect ProductGrid::cardRect(int row) const {
  return visualRect(m_model->index(row));
}

int64_t ProductGrid::countAt(int row) const {
  return m_counts.of(productAt(row));
}

// Returns -1 for a product the grid does not show, which is normal for an order line outside the
// present list. Should an id occur twice, emplace keeps its first row. Every change of the list
// has to set m_rowsDirty, or old rows would be returned.
int ProductGrid::rowOf(const std::string& productId) const {
  // Made on the first look-up after the list changed, never for a first paint.
  if (m_rowsDirty) {
    m_rows.clear();
    const std::vector<core::Product>& items = m_model->items();
    m_rows.reserve(items.size());
    for (size_t row = 0; row < items.size(); ++row) {
      m_rows.emplace(items[row].id, static_cast<int>(row));
    }
    m_rowsDirty = false;
  }
  const auto found = m_rows.find(productId);
  return found == m_rows.end() ? -1 : found->second;
}

double ProductGrid::hoverLevel(const std::string& productId) const {
  const auto found = m_hoverLevels.find(productId);
  return found == m_hoverLevels.end() ? 0.0 : found->second;
}

// A card grows by up to 3 percent: halfway through the motion the factor is 1.015. Tiles keep
// their size.
double ProductGrid::cardScaleAt(int row) const {
  if (m_layout.face == ProductGridFace::tiles) return 1.0;
  return 1.0 + 0.03 * hoverLevel(productAt(row).id);
}

QColor ProductGrid::cardGroundAt(int row) const {
  const PosSettings& settings = ps(this);
  const QColor from = argb(settings.productCardBg);
  const QColor to = argb(settings.productHoverBg);
  // Each channel, alpha included, moves in a straight line: red going from 200 to 100 is 175 at a
  // level of 0.25. At either end the colour from the settings is returned exactly, without
  // rounding.
  const double t = hoverLevel(productAt(row).id);
  if (t <= 0) return from;
  if (t >= 1) return to;
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t),
                          static_cast<float>(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

QString ProductGrid::text(const LocalizedText& localized) const {
  return m_l10n ? m_l10n->text(localized) : QString::fromUtf8(localized.en);
}

QString ProductGrid::stockUnit(const core::Product& product) const {
  return text(product.productType == core::ProductType::weighted ? menuTexts::kKilograms
                                                                 : menuTexts::kPieces);
}

// Going from 2 of A and 1 of B to 2 of A and 1 of C redraws B and C only. The old ids are needed
// as well as the new ones, or the count on B would stay on screen.
void ProductGrid::recount(const CartCounts& counts) {
  // Only the products counted before or now can have changed: the order's
  // few lines, not the menu's thousands.
  std::vector<std::string> ids = m_counts.ids();
  const std::vector<std::string> now = counts.ids();
  ids.insert(ids.end(), now.begin(), now.end());
  std::sort(ids.begin(), ids.end());
  // unique removes only neighbouring duplicates, hence the sort before it.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::vector<int> changed;
  for (const std::string& id : ids) {
    const int row = rowOf(id);
    if (row < 0) continue;
    const core::Product& product = productAt(row);
    if (counts.of(product) != m_counts.of(product)) changed.push_back(row);
  }
  // The comparison above needs the old counts and the repaint below reads the new ones, so the
  // assignment stands between the two loops.
  m_counts = counts;
  for (const int row : changed) {
    const QModelIndex index = m_model->index(row);
    emit m_model->dataChanged(index, index, {Qt::UserRole});
  }
}

void ProductGrid::mouseMoveEvent(QMouseEvent* event) {
  QListView::mouseMoveEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  hover(index.isValid() ? productAt(index.row()).id : std::string());
}

// No move event tells of the pointer leaving, so without this the last card would stay hovered.
void ProductGrid::leaveEvent(QEvent* event) {
  QListView::leaveEvent(event);
  hover(std::string());
}

// An empty id stands for no card. Moving from one card to another starts two motions side by side,
// one falling to 0 and one rising to 1.
void ProductGrid::hover(const std::string& productId) {
  if (productId == m_hovered) return;
  const std::string before = m_hovered;
  m_hovered = productId;
  if (!before.empty()) animate(m_hoverLevels, before, 0, QStringLiteral("product-hover-"));
  if (!productId.empty()) animate(m_hoverLevels, productId, 1, QStringLiteral("product-hover-"));
}

// Moves one product's level to `to`, starting from where it stands: a card left at 0.4 on its way
// up goes down from 0.4 without a jump. The signal handlers keep `levels` by reference, so it must
// live as long as the grid; both callers pass a member. The name is part of the key, so a hover
// and a fade of the same product run independently.
void ProductGrid::animate(std::map<std::string, double>& levels, const std::string& productId,
                          double to, const QString& name) {
  const std::string key = name.toStdString() + productId;
  if (const auto running = m_animations.find(key); running != m_animations.end()) {
    if (running->second) {
      // Its name goes with it: the next motion of the card takes it.
      running->second->setObjectName(QString());
      // Stopped before its end, an animation does not emit finished, so the level stays where it
      // was and serves as the next start value.
      running->second->stop();
    }
    m_animations.erase(running);
  }
  auto* animation = new QVariantAnimation(this);
  animation->setObjectName(name + QString::fromStdString(productId));
  animation->setDuration(kMotionMs);
  const auto current = levels.find(productId);
  animation->setStartValue(current == levels.end() ? 1.0 - to : current->second);
  animation->setEndValue(to);
  levels[productId] = animation->startValue().toDouble();
  connect(animation, &QVariantAnimation::valueChanged, this,
          [this, &levels, productId](const QVariant& value) {
            levels[productId] = value.toDouble();
            // The row is looked up at every step because the list may change during the motion; a
            // product no longer shown just gets no repaint. The 8 pixels around the cell leave
            // room for a card that has grown.
            const int row = rowOf(productId);
            if (row >= 0)
              viewport()->update(visualRect(m_model->index(row)).adjusted(-8, -8, 8, 8));
          });
  connect(animation, &QVariantAnimation::finished, this,
          [this, animation, &levels, productId, key, to] {
            animation->setObjectName(QString());
            // A card at rest keeps no entry, a picture shown whole no fade.
            if (to <= 0 || &levels == &m_fadeLevels) levels.erase(productId);
            m_animations.erase(key);
          });
  // The animation deletes itself when it stops, so the map holds a QPointer, which turns null
  // rather than dangling.
  m_animations[key] = animation;
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ProductGrid::pictureArrived(const QString& address) {
  const auto waiting = m_waiting.find(address.toStdString());
  // The loader may be shared, so a picture can arrive that this grid never asked for.
  if (waiting == m_waiting.end()) return;
  // The ids are moved out first, because erasing the entry destroys its list.
  const std::vector<std::string> ids = std::move(waiting->second);
  m_waiting.erase(waiting);
  // It came after its cell was painted without it: it fades in.
  for (const std::string& id : ids) {
    // Set to 0 explicitly, since animate would otherwise continue from the level of a fade still
    // under way.
    m_fadeLevels[id] = 0;
    animate(m_fadeLevels, id, 1, QStringLiteral("product-fade-"));
  }
  viewport()->update();
}

void ProductGrid::paintEvent(QPaintEvent* event) {
  if (m_model->rowCount() > 0) {
    QListView::paintEvent(event);
    return;
  }
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  QPainter p(viewport());
  p.setRenderHint(QPainter::Antialiasing);
  const double scale = s(this, 1.0);
  QFont font = this->font();
  // Qt refuses a pixel size of 0 or less, which a very small scale could round to.
  font.setPixelSize(std::max(1, qRound(16 * scale)));
  const double icon = 48 * scale;
  const double line = QFontMetricsF(font).height();
  // Centres icon, space and text as one block: at a scale of 1 in a viewport 400 high with a line
  // of 20, the block is 80 high and starts at 160.
  const double top = viewport()->height() / 2.0 - (icon + 12 * scale + line) / 2;
  ui_kit::paintIcon(p, QRectF(0, top, viewport()->width(), icon), ui_kit::Icon::searchOff,
                    colors.textMuted, icon);
  p.setFont(font);
  p.setPen(colors.textMuted);
  p.drawText(QRectF(0, top + icon + 12 * scale, viewport()->width(), line), Qt::AlignCenter,
             text(menuTexts::kNoProducts));
}

void ProductGrid::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  relayout();
}

// Example: a width of 833 with no padding, a scroll bar of 16 and four columns leaves 816, so
// cells are 204 wide. With a gap of 8 the card is 196 wide, and an aspect ratio of 2.6 makes it 75
// high, giving a grid of 204 by 83.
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
  // A row height above 0 overrides the ratio; the floor of 0.1 keeps a ratio of 0 from dividing by
  // zero.
  const int cardHeight = m_layout.rowHeight > 0
                             ? m_layout.rowHeight
                             : static_cast<int>(cardWidth / std::max(0.1, m_layout.aspectRatio));
  const QSize grid(cellWidth, cardHeight + m_layout.gap);
  // A resize that leaves the cells as they were ends here, without laying out the items again.
  if (grid == gridSize()) return;
  setGridSize(grid);
  setSpacing(0);
  doItemsLayout();
}

}  // namespace cashier

#include "moc_product_grid.cpp"
