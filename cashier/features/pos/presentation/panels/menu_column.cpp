#include "cashier/features/pos/presentation/panels/menu_column.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "cashier/core/ui/scaled_size.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

const QColor kSelectedGreen = QColor::fromRgba(0xFF38A169);
constexpr int kMinTileWidth = 220;
constexpr int kSidebarWidth = 200;

// One category as a chip, a sidebar entry or a tile: its name over its dish
// count, green while selected.
class CategoryCell : public QWidget {
 public:
  CategoryCell(const QString& name, bool selected, std::function<void()> onTap, QWidget* count,
               int minHeight, bool tile)
      : m_selected(selected), m_onTap(std::move(onTap)) {
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(minHeight);
    // Entries of a bar or a sidebar keep their height; tiles share their row.
    if (!tile) setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(2);
    auto* label = ui_kit::styledLabel(name, 14, QFont::DemiBold,
                                      selected ? QColor(Qt::white) : colors.textPrimary);
    label->setObjectName(QStringLiteral("menu-category-name"));
    column->addWidget(label);
    if (count != nullptr) {
      if (selected) {
        QPalette white = count->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        count->setPalette(white);
      }
      column->addWidget(count);
    }
    column->addStretch();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.fillPath(shape, m_selected ? kSelectedGreen : colors.surface);
    if (!m_selected) {
      p.setPen(QPen(colors.border, 1));
      p.drawPath(shape);
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onTap) {
      const auto onTap = m_onTap;
      onTap();
    }
  }

 private:
  bool m_selected;
  std::function<void()> m_onTap;
};

// The bar above the menu that holds the search row: the surface with a
// border line under it.
class HeaderBar : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    QPainter p(this);
    p.fillRect(rect(), colors.surface);
    p.fillRect(QRect(0, height() - 1, width(), 1), colors.border);
  }
};

// `inner` inset by `margin` on the sides given.
QLayout* inset(QWidget* inner, int left, int top, int right, int bottom) {
  auto* box = new QVBoxLayout;
  box->setContentsMargins(left, top, right, bottom);
  box->addWidget(inner);
  return box;
}

QScrollArea* scrolling(QWidget* content, bool vertical) {
  auto* area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  area->setWidget(content);
  area->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  return area;
}

}  // namespace

bool menuGridShowsTiles(bool showAllProducts, const QString& searchText,
                        const std::optional<std::string>& selectedCategoryId) {
  return !selectedCategoryId && !showAllProducts && searchText.trimmed().isEmpty();
}

double menuTileGap(double windowWidth) {
  return std::clamp(windowWidth * 0.008, 8.0, 12.0);
}

double menuTileRowHeight(double windowHeight) {
  return std::clamp(windowHeight * 0.10, 88.0, 108.0);
}

double menuSurfacePadding(double windowWidth) {
  return std::clamp(windowWidth * 0.01, 10.0, 16.0);
}

MenuColumn::MenuColumn(QWidget* searchBar, QWidget* productArea, MenuColumnActions actions,
                       QWidget* parent)
    : QWidget(parent),
      m_searchBar(searchBar),
      m_productArea(productArea),
      m_actions(std::move(actions)) {
  setObjectName(QStringLiteral("menu-column"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  if (m_searchBar) m_searchBar->setParent(this);
  if (m_productArea) m_productArea->setParent(this);
  rebuild();
}

bool MenuColumn::showsProducts() const {
  return m_state.position != CategoryPosition::grid ||
         !menuGridShowsTiles(m_state.showAllProducts, m_state.searchText,
                             m_state.selectedCategoryId);
}

// What a build of the column is made of.
struct MenuColumn::BuiltFrom {
  MenuColumnState state;
  QSize window;
  double scale = 1.0;
  ui_kit::AppColorTokens colors;

  bool operator==(const BuiltFrom&) const = default;
};

MenuColumn::BuiltFrom MenuColumn::buildInputs() {
  return {m_state, window()->size(), scaledSize(this, 1.0), ui_kit::AppColorsScope::of(this)};
}

// The owner hands a state at every change of the products too, whose dish
// counts follow the products themselves: building the categories again then
// was most of the first grid of a small menu.
void MenuColumn::setState(const MenuColumnState& state) {
  m_state = state;
  if (m_builtFrom && *m_builtFrom == buildInputs()) return;
  rebuild();
}

void MenuColumn::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_state.position == CategoryPosition::grid && !showsProducts() &&
      tileColumns() != m_builtColumns) {
    rebuild();
  }
}

int MenuColumn::tileColumns() const {
  const int gap = qRound(menuTileGap(window()->width()));
  const int available = width() - 2 * qRound(menuSurfacePadding(window()->width()));
  return std::max(1, (available + gap) / (kMinTileWidth + gap));
}

QWidget* MenuColumn::categoryCell(const QString& name, const std::optional<std::string>& id,
                                  bool selected, std::function<void()> onTap, bool tile) {
  QWidget* count = m_actions.dishCount ? m_actions.dishCount(id) : nullptr;
  const int height =
      tile ? qRound(menuTileRowHeight(window()->height())) : qRound(scaledSize(this, 48));
  auto* cell = new CategoryCell(name, selected, std::move(onTap), count, height, tile);
  cell->setObjectName(id ? QStringLiteral("menu-category-") + QString::fromStdString(*id)
                         : QStringLiteral("menu-category-all"));
  return cell;
}

void MenuColumn::fillCategoryList(QBoxLayout* list) {
  const bool allSelected = !m_state.selectedCategoryId;
  list->addWidget(categoryCell(
      m_state.allLabel, std::nullopt, allSelected,
      [this] {
        if (m_actions.onAll) m_actions.onAll();
      },
      false));
  for (const core::Category& category : m_state.categories) {
    const std::string id = category.id;
    list->addWidget(categoryCell(
        QString::fromStdString(category.name), id, m_state.selectedCategoryId == id,
        [this, id] {
          if (m_actions.onCategory) m_actions.onCategory(id);
        },
        false));
  }
  list->addStretch();
}

void MenuColumn::rebuild() {
  m_builtFrom = std::make_shared<const BuiltFrom>(buildInputs());
  // The search bar and the product area outlive every rebuild. Moving the bar
  // takes the focus from its field, where the cashier may be typing.
  QWidget* typing = QApplication::focusWidget();
  if (!m_searchBar || !typing || !m_searchBar->isAncestorOf(typing)) typing = nullptr;
  if (m_searchBar) m_searchBar->setParent(this);
  if (m_productArea) m_productArea->setParent(this);
  delete m_body;
  m_body = new QWidget(this);
  m_body->setObjectName(QStringLiteral("menu-column-body"));
  layout()->addWidget(m_body);
  const int gap = qRound(scaledSize(this, 8));
  const int pad = qRound(menuSurfacePadding(window()->width()));
  const bool tiles = !showsProducts();

  auto* column = new QVBoxLayout(m_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The header bar: the way back to the tiles, then the search row.
  auto* header = new HeaderBar;
  header->setObjectName(QStringLiteral("menu-header-bar"));
  header->setFixedHeight(qRound(scaledSize(this, 76)));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(pad, 0, pad, 0);
  headerRow->setSpacing(qRound(scaledSize(this, 12)));
  if (m_state.position == CategoryPosition::grid && !tiles) {
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    auto* back = new ui_kit::PosButton({.onPressed =
                                            [this] {
                                              if (m_actions.onBackToTiles)
                                                m_actions.onBackToTiles();
                                            },
                                        .icon = ui_kit::Icon::gridView,
                                        .color = colors.border,
                                        .foregroundColor = colors.textPrimary,
                                        .minWidth = scaledSize(this, 56),
                                        .height = scaledSize(this, 52),
                                        .outlined = true,
                                        .fontSize = scaledSize(this, 24)});
    back->setObjectName(QStringLiteral("menu-back-to-tiles"));
    back->setFixedWidth(qRound(scaledSize(this, 56)));
    back->setToolTip(m_state.backTooltip);
    headerRow->addWidget(back);
  }
  if (m_searchBar) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("menu-search-box"));
    box->setFixedHeight(qRound(scaledSize(this, 52)));
    auto* boxRow = new QVBoxLayout(box);
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(m_searchBar);
    m_searchBar->show();
    headerRow->addWidget(box, 1);
  }
  column->addWidget(header);

  if (m_state.position == CategoryPosition::side) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* entries = new QWidget;
    auto* list = new QVBoxLayout(entries);
    list->setContentsMargins(gap, gap, gap, gap);
    list->setSpacing(gap / 2);
    fillCategoryList(list);
    auto* sidebar = scrolling(entries, true);
    sidebar->setObjectName(QStringLiteral("menu-category-sidebar"));
    sidebar->setFixedWidth(qRound(scaledSize(this, kSidebarWidth)));
    row->addWidget(sidebar);
    if (m_productArea) row->addLayout(inset(m_productArea, pad, pad, pad, pad), 1);
    column->addLayout(row, 1);
  } else if (m_state.position == CategoryPosition::top) {
    column->addSpacing(qRound(scaledSize(this, 12)));
    auto* entries = new QWidget;
    auto* list = new QHBoxLayout(entries);
    list->setContentsMargins(gap, gap, gap, gap);
    list->setSpacing(gap);
    fillCategoryList(list);
    auto* bar = scrolling(entries, false);
    bar->setObjectName(QStringLiteral("menu-category-bar"));
    bar->setFixedHeight(qRound(scaledSize(this, 64)));
    column->addLayout(inset(bar, pad, 0, pad, 0));
    if (m_productArea) column->addLayout(inset(m_productArea, pad, pad, pad, pad), 1);
  } else if (tiles) {
    column->addLayout(inset(makeTiles(), pad, pad, pad, pad), 1);
  } else if (m_productArea) {
    column->addLayout(inset(m_productArea, pad, pad, pad, pad), 1);
  }

  if (m_productArea) m_productArea->setVisible(!tiles);
  // A body made after the column was shown stays hidden until told.
  m_body->show();
  if (typing) typing->setFocus(Qt::OtherFocusReason);
}

QWidget* MenuColumn::makeTiles() {
  auto* grid = new QWidget;
  auto* cells = new QGridLayout(grid);
  const int gap = qRound(menuTileGap(window()->width()));
  cells->setContentsMargins(0, 0, 0, 0);
  cells->setSpacing(gap);
  const int columns = tileColumns();
  m_builtColumns = columns;
  int index = 0;
  const auto place = [&](QWidget* cell) {
    cells->addWidget(cell, index / columns, index % columns);
    ++index;
  };
  place(categoryCell(
      m_state.allLabel, std::nullopt, false,
      [this] {
        if (m_actions.onAll) m_actions.onAll();
      },
      true));
  for (const core::Category& category : m_state.categories) {
    const std::string id = category.id;
    place(categoryCell(
        QString::fromStdString(category.name), id, false,
        [this, id] {
          if (m_actions.onCategory) m_actions.onCategory(id);
        },
        true));
  }
  for (int c = 0; c < columns; ++c) cells->setColumnStretch(c, 1);
  cells->setRowStretch(index / columns + 1, 1);
  auto* area = scrolling(grid, true);
  area->setObjectName(QStringLiteral("menu-category-tiles"));
  return area;
}

}  // namespace cashier

#include "moc_menu_column.cpp"
