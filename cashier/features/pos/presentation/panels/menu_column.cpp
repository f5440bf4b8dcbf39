/*
 * Lays out the menu part of the till: a header with the search bar, the categories as a sidebar, a
 * chip strip or tiles, and the product area. The owner hands in a state through setState, and taps
 * go out through the actions; a tap changes nothing here until the owner answers with a new state.
 * Each build keeps the inputs it was made from, and a new state is compared with them to pick the
 * cheapest step: nothing, moving the selection, a new chip strip or a whole new body. A state
 * given while the column is hidden is only stored, and showEvent builds from it.
 */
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
#include "cashier/features/pos/presentation/panels/category_selector.h"
#include "cashier/features/pos/presentation/panels/product_card_paint.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/menu_tones.h"

namespace cashier {

namespace {

// A name on up to two lines, the second cut with an ellipsis.
class TwoLineLabel : public QWidget {
 public:
  TwoLineLabel(QString text, QFont font, QColor ink)
      : m_text(std::move(text)), m_ink(std::move(ink)) {
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  // Counts lines by the width the label has at this moment, so the hint can change after a resize;
  // heightForWidth answers for a width the layout is still trying. A text 150 wide in a label of
  // 100 takes two lines, and a longer one still takes two.
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetricsF metrics(font());
    const int lines = metrics.horizontalAdvance(m_text) > std::max(1, width()) ? 2 : 1;
    return {qRound(metrics.horizontalAdvance(m_text)), qRound(lines * metrics.height())};
  }
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override {
    const QFontMetricsF metrics(font());
    return qRound((metrics.horizontalAdvance(m_text) > width ? 2 : 1) * metrics.height());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(font());
    p.setPen(m_ink);
    // The limit of 2 has to agree with the line count in sizeHint and heightForWidth, or the text
    // would be painted into height that was not reserved.
    paintWrappedText(p, QRectF(rect()), m_text, 2);
  }

 private:
  QString m_text;
  QColor m_ink;
};

// A category tile's face: its name on up to two lines over its dish count.
QWidget* tileFace(QWidget* context, const QString& name, QWidget* count) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(context);
  auto* face = new QWidget;
  // Lets presses on the name and the count through to the widget beneath, so that they reach the
  // tile holding this face.
  face->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* column = new QVBoxLayout(face);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(qRound(s(context, 6)));
  QFont bold = context->font();
  bold.setPixelSize(qRound(s(context, 19)));
  bold.setBold(true);
  auto* label = new TwoLineLabel(name, bold, colors.textPrimary);
  label->setObjectName(QStringLiteral("menu-category-name"));
  column->addWidget(label);
  // Without a count the name stands alone; a given count becomes a child of the face and is
  // deleted with it.
  if (count != nullptr) column->addWidget(count);
  return face;
}

// The sidebar's surface with a border along its right edge.
class SidebarFrame : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    QPainter p(this);
    p.fillRect(rect(), colors.surface);
    // rebuild leaves a right margin of 1 in the sidebar's list, which keeps the cells from
    // covering this line.
    p.fillRect(QRect(width() - 1, 0, 1, height()), colors.border);
  }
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
  // The layout comes back without a parent. The caller's addLayout takes it over, and `inner`
  // becomes a child of the widget that layout serves.
  auto* box = new QVBoxLayout;
  box->setContentsMargins(left, top, right, bottom);
  box->addWidget(inner);
  return box;
}

QScrollArea* scrolling(QWidget* content, bool vertical) {
  auto* area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  // Stretches the content to fill the viewport, which gives the stretches at the end of the lists
  // and the tiles room to push the cells together.
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  area->setWidget(content);
  area->viewport()->setAutoFillBackground(false);
  // Has to follow setWidget, which switches the content's background filling on; earlier, the call
  // would be undone and the surface behind would be covered.
  content->setAutoFillBackground(false);
  return area;
}

}  // namespace

// One chosen category, the wish for all products or a search is enough to leave the tiles. A
// search of spaces alone counts as none.
bool menuGridShowsTiles(bool showAllProducts, const QString& searchText,
                        const std::optional<std::string>& selectedCategoryId) {
  return !selectedCategoryId && !showAllProducts && searchText.trimmed().isEmpty();
}

// One hundredth of the window's width, held between 10 and 16: 800 gives 8 and is raised to 10,
// 1280 gives 12.8, and 1920 gives 19.2 and is cut to 16.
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
  // No body exists until the column is shown, so the product area has no place in a layout yet and
  // would otherwise appear loose over the column.
  if (m_productArea) m_productArea->hide();
}

// The sidebar and the chip strip leave room for the products, so only the grid position can
// replace them, with its tiles.
bool MenuColumn::showsProducts() const {
  return m_state.position != CategoryPosition::grid ||
         !menuGridShowsTiles(m_state.showAllProducts, m_state.searchText,
                             m_state.selectedCategoryId);
}

// What a build of the column is made of.
struct MenuColumn::BuiltFrom {
  // Compared as a whole by setState and showEvent. A new value that shapes the build belongs here,
  // since a change they cannot see in these fields does not lead them to build again.
  MenuColumnState state;
  QSize window;
  double scale = 1.0;
  ui_kit::AppColorTokens colors;

  bool operator==(const BuiltFrom&) const = default;
};

// Reads m_state, so a new state has to be stored before its inputs are compared.
MenuColumn::BuiltFrom MenuColumn::buildInputs() {
  return {m_state, window()->size(), scaledSize(this, 1.0), ui_kit::AppColorsScope::of(this)};
}

// The owner hands a state at every change of the products too, whose dish
// counts follow the products themselves: building the categories again then
// was most of the first grid of a small menu.
void MenuColumn::setState(const MenuColumnState& state) {
  // Before the first frame the window's size is not yet the one it shows
  // at: a build then would be thrown away at the show.
  if (!isVisible()) {
    m_state = state;
    return;
  }
  // This test and the one for the chip strip compare with the state last built, not the one last
  // handed in, so changes stored while hidden are counted too.
  const bool choiceAlone = choiceAloneChanged(state);
  m_state = state;
  if (m_builtFrom && *m_builtFrom == buildInputs()) return;
  if (choiceAlone) {
    moveChoice();
    return;
  }
  if (barCategoriesAloneChanged(state)) {
    rebuildCategoryBar();
    return;
  }
  // Whatever the shortcuts do not cover ends here, such as a new search text, a new position, or a
  // choice that arrives together with new categories.
  rebuild();
}

void MenuColumn::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Catches what changed while the column was hidden: a stored state, the window's size, the scale
  // or the colours. Showing an unchanged column again builds nothing.
  if (!m_builtFrom || !(*m_builtFrom == buildInputs())) rebuild();
}

bool MenuColumn::choiceAloneChanged(const MenuColumnState& next) {
  if (!m_builtFrom) return false;
  // Puts the built choice into a copy of the new state. If the copy then equals the built state,
  // the choice is the only thing that can differ.
  MenuColumnState same = next;
  same.selectedCategoryId = m_builtFrom->state.selectedCategoryId;
  same.showAllProducts = m_builtFrom->state.showAllProducts;
  if (!(same == m_builtFrom->state)) return false;
  const auto showsProductsFor = [](const MenuColumnState& state) {
    return state.position != CategoryPosition::grid ||
           !menuGridShowsTiles(state.showAllProducts, state.searchText, state.selectedCategoryId);
  };
  // The tiles' way to the products, or back, is a build of its own.
  return showsProductsFor(next) == showsProductsFor(m_builtFrom->state) &&
         m_builtFrom->window == window()->size() && m_builtFrom->scale == scaledSize(this, 1.0) &&
         m_builtFrom->colors == ui_kit::AppColorsScope::of(this);
}

// The copy keeps the new position, so equality with the built state also proves that the present
// body is one with a chip strip, the one m_categoryBar and m_categoryBarBox belong to.
bool MenuColumn::barCategoriesAloneChanged(const MenuColumnState& next) {
  if (!m_builtFrom || !m_categoryBar || !m_categoryBarBox) return false;
  if (next.position != CategoryPosition::top) return false;
  MenuColumnState same = next;
  same.categories = m_builtFrom->state.categories;
  return same == m_builtFrom->state && m_builtFrom->window == window()->size() &&
         m_builtFrom->scale == scaledSize(this, 1.0) &&
         m_builtFrom->colors == ui_kit::AppColorsScope::of(this);
}

// The categories come after the column's first build: making the header, the
// search row and the product area's place again for them cost more than the
// chips themselves.
void MenuColumn::rebuildCategoryBar() {
  // Renewed here as in a full build; with the old inputs kept, the next setState would find the
  // same categories new and build the strip again.
  m_builtFrom = std::make_shared<const BuiltFrom>(buildInputs());
  m_previousSelection = m_shownSelection;
  m_shownSelection = m_state.selectedCategoryId;
  // Emptied before makeCategoryBar, which fills it again through categoryCell. The old entries
  // stand for chips that go with the old strip.
  m_cells.clear();
  QWidget* old = m_categoryBar;
  QWidget* bar = makeCategoryBar();
  // The layout hands back the old item; it is ours to delete.
  delete m_categoryBarBox->replaceWidget(old, bar);
  delete old;
  m_categoryBar = bar;
  bar->show();
}

QWidget* MenuColumn::makeCategoryBar() {
  const int gap = qRound(scaledSize(this, 8));
  auto* entries = new QWidget;
  auto* list = new QHBoxLayout(entries);
  list->setContentsMargins(gap, gap, gap, gap);
  list->setSpacing(gap);
  fillCategoryList(list);
  auto* bar = scrolling(entries, false);
  bar->setObjectName(QStringLiteral("menu-category-bar"));
  // Measured after the list is filled, because the height comes from the chips. Neither scroll bar
  // is shown in the strip, so none of that height is lost to one.
  bar->setFixedHeight(entries->sizeHint().height());
  return bar;
}

// Building the forty categories again for a tap on one of them was most of
// the first grid after a choice.
void MenuColumn::moveChoice() {
  m_builtFrom = std::make_shared<const BuiltFrom>(buildInputs());
  m_previousSelection = m_shownSelection;
  m_shownSelection = m_state.selectedCategoryId;
  // In the grid position with products shown there are no cells here, and only the stored inputs
  // and the selection move on.
  for (const auto& [id, cell] : m_cells) {
    if (!cell) continue;
    // The "All" cell has no id and is selected while no category is. After a move from a to b, a
    // gets false, b gets true and the others get false once more.
    const bool selected = id ? m_state.selectedCategoryId == id : !m_state.selectedCategoryId;
    if (auto* chip = qobject_cast<CategoryChip*>(cell.data())) chip->setSelected(selected);
    if (auto* item = qobject_cast<SidebarItem*>(cell.data())) item->setSelected(selected);
  }
}

void MenuColumn::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the tiles are placed by the column's own width, and they need a new build only when
  // another number of columns fits. Smaller changes are left to the grid's stretch.
  if (m_state.position == CategoryPosition::grid && !showsProducts() &&
      tileColumns() != m_builtColumns) {
    rebuild();
  }
}

int MenuColumn::tileColumns() const {
  // Takes off the padding that rebuild puts on both sides of the tiles: a column of 1000 in a
  // window of 1280 leaves 1000 - 2 * 12.8 = 974.4.
  const double available = width() - 2 * menuSurfacePadding(window()->width());
  return menuTileColumns(available, menuTileGap(window()->width()));
}

QWidget* MenuColumn::categoryCell(const QString& name, const std::optional<std::string>& id,
                                  bool selected, std::function<void()> onTap, bool tile) {
  const QString key = id ? QStringLiteral("menu-category-") + QString::fromStdString(*id)
                         : QStringLiteral("menu-category-all");
  QWidget* cell = nullptr;
  if (tile) {
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    const bool dark = colors.brightness == ui_kit::Brightness::dark;
    QWidget* count = m_actions.dishCount ? m_actions.dishCount(id) : nullptr;
    // A tile ignores `selected` and is not entered in m_cells: tiles stand only while no category
    // is chosen, and leaving them for the products is a full build.
    cell = new MenuTile(8, dark ? colors.surfaceAlt : ui_kit::MenuTones::tileGround(),
                        dark ? colors.border : ui_kit::MenuTones::tileBorder(), std::move(onTap),
                        tileFace(this, name, count));
    cell->setFixedHeight(qRound(menuTileRowHeight(window()->height())));
    cell->setObjectName(id ? QString::fromStdString(*id) : QStringLiteral("category-tile-all"));
  } else if (m_state.position == CategoryPosition::side) {
    // Looked up for its icon alone. The pointer reaches into m_state.categories, which the next
    // setState replaces, so it must not be kept beyond this call.
    const core::Category* category = nullptr;
    for (const core::Category& c : m_state.categories) {
      if (id && c.id == *id) category = &c;
    }
    auto* item = new SidebarItem(
        name, id ? categoryIcon(category ? category->icon : std::nullopt) : ui_kit::Icon::gridView,
        selected, std::move(onTap));
    // Tells a new item whether it was the selected one before this build: after a change from a to
    // b, a gets true and the others false. With no previous selection it is not told anything.
    if (m_previousSelection) item->selectFrom(*m_previousSelection == id);
    cell = item;
    cell->setObjectName(key);
    m_cells.emplace_back(id, cell);
  } else {
    auto* chip = new CategoryChip(name, selected, std::move(onTap));
    if (m_previousSelection) chip->selectFrom(*m_previousSelection == id);
    cell = chip;
    cell->setObjectName(key);
    m_cells.emplace_back(id, cell);
  }
  return cell;
}

void MenuColumn::fillCategoryList(QBoxLayout* list) {
  const bool side = m_state.position == CategoryPosition::side;
  const bool allSelected = !m_state.selectedCategoryId;
  QWidget* all = categoryCell(
      m_state.allLabel, std::nullopt, allSelected,
      [this] {
        if (m_actions.onAll) m_actions.onAll();
      },
      false);
  // The strip takes its cells straight into `list`; for the sidebar this is pointed at an inner
  // layout, so that "All" stays put while the rest scrolls.
  auto* entries = list;
  if (side) {
    // "All" stands above a divider; the categories scroll under it.
    list->addWidget(all);
    auto* divider = new QWidget;
    divider->setObjectName(QStringLiteral("menu-sidebar-divider"));
    // At least one pixel, or a small scale would make the line vanish: 0.4 rounds to 0 and is
    // raised to 1.
    divider->setFixedHeight(std::max(1, qRound(scaledSize(this, 1))));
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, ui_kit::AppColorsScope::of(this).divider);
    divider->setPalette(line);
    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(12, 0, 12, 0);
    dividerRow->addWidget(divider);
    list->addLayout(dividerRow);
    auto* items = new QWidget;
    entries = new QVBoxLayout(items);
    const int pad = qRound(scaledSize(this, 4));
    entries->setContentsMargins(0, pad, 0, pad);
    entries->setSpacing(0);
    list->addWidget(scrolling(items, true), 1);
  } else {
    list->addWidget(all);
  }
  for (const core::Category& category : m_state.categories) {
    // Copied for the callback, which runs long after this loop, when m_state.categories may have
    // been replaced.
    const std::string id = category.id;
    entries->addWidget(categoryCell(
        QString::fromStdString(category.name), id, m_state.selectedCategoryId == id,
        [this, id] {
          if (m_actions.onCategory) m_actions.onCategory(id);
        },
        false));
  }
  entries->addStretch();
}

void MenuColumn::rebuild() {
  m_builtFrom = std::make_shared<const BuiltFrom>(buildInputs());
  m_previousSelection = m_shownSelection;
  m_shownSelection = m_state.selectedCategoryId;
  // The search bar and the product area outlive every rebuild. Moving the bar
  // takes the focus from its field, where the cashier may be typing.
  QWidget* typing = QApplication::focusWidget();
  // Remembers the focused widget only if it sits inside the search bar, so a rebuild does not pull
  // the focus away from another part of the window.
  if (!m_searchBar || !typing || !m_searchBar->isAncestorOf(typing)) typing = nullptr;
  // Both are taken out of the old body before it is deleted below; left inside, they would be
  // deleted with it as its children.
  if (m_searchBar) m_searchBar->setParent(this);
  if (m_productArea) m_productArea->setParent(this);
  m_cells.clear();
  // Takes the header, the cells, the chip strip and their layouts with it. m_cells is emptied
  // first, as its entries stand for widgets of this body.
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
  // Needed only where the products have replaced the tiles; in the other positions the categories
  // are still on screen.
  if (m_state.position == CategoryPosition::grid && !tiles) {
    headerRow->addWidget(new MenuBackButton(
        [this] {
          if (m_actions.onBackToTiles) m_actions.onBackToTiles();
        },
        m_state.backTooltip));
  }
  if (m_searchBar) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("menu-search-box"));
    box->setFixedHeight(qRound(scaledSize(this, 52)));
    auto* boxRow = new QVBoxLayout(box);
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(m_searchBar);
    // Changing a widget's parent hides it, so the search bar has to be shown again after its move
    // into the new body.
    m_searchBar->show();
    headerRow->addWidget(box, 1);
  }
  column->addWidget(header);

  if (m_state.position == CategoryPosition::side) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* sidebar = new SidebarFrame;
    sidebar->setObjectName(QStringLiteral("menu-category-sidebar"));
    sidebar->setFixedWidth(qRound(s(this, ps(this).categorySidebarWidth)));
    auto* list = new QVBoxLayout(sidebar);
    // The 1 on the right leaves the sidebar's border line free.
    list->setContentsMargins(0, gap, 1, 0);
    list->setSpacing(0);
    fillCategoryList(list);
    row->addWidget(sidebar);
    if (m_productArea) row->addLayout(inset(m_productArea, pad, pad, pad, pad), 1);
    column->addLayout(row, 1);
  } else if (m_state.position == CategoryPosition::top) {
    column->addSpacing(qRound(scaledSize(this, 12)));
    m_categoryBar = makeCategoryBar();
    // Kept so that rebuildCategoryBar can later swap the strip inside this layout without touching
    // the rest of the body.
    m_categoryBarBox = inset(m_categoryBar, pad, 0, pad, 0);
    column->addLayout(m_categoryBarBox);
    if (m_productArea) column->addLayout(inset(m_productArea, pad, pad, pad, pad), 1);
  } else if (tiles) {
    column->addLayout(inset(makeTiles(), pad, pad, pad, pad), 1);
  } else if (m_productArea) {
    column->addLayout(inset(m_productArea, pad, pad, pad, pad), 1);
  }

  // While the tiles stand, the product area is in no layout and remains a hidden child of the
  // column, ready for the next build.
  if (m_productArea) m_productArea->setVisible(!tiles);
  // A body made after the column was shown stays hidden until told.
  m_body->show();
  // Comes last, once the field is back in a visible body, so typing goes on where it was. The
  // pointer still holds because the search bar was not deleted.
  if (typing) typing->setFocus(Qt::OtherFocusReason);
}

QWidget* MenuColumn::makeTiles() {
  auto* grid = new QWidget;
  auto* cells = new QGridLayout(grid);
  const int gap = qRound(menuTileGap(window()->width()));
  cells->setContentsMargins(0, 0, 0, 0);
  cells->setSpacing(gap);
  const int columns = tileColumns();
  // Kept for resizeEvent, which builds again once another number of columns fits.
  m_builtColumns = columns;
  int index = 0;
  const auto place = [&](QWidget* cell) {
    // Fills row by row: with 4 columns, index 5 goes to row 1, column 1. `columns` has to be at
    // least 1 for the division.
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
  // Equal stretch keeps the columns equally wide to share out, even when the last row is not full.
  for (int c = 0; c < columns; ++c) cells->setColumnStretch(c, 1);
  // A row past the last tile takes the spare height, so the tiles stay at the top. With 4 columns,
  // 6 tiles fill rows 0 and 1 and row 2 stretches; 8 tiles fill the same rows and row 3 stretches.
  cells->setRowStretch(index / columns + 1, 1);
  auto* area = scrolling(grid, true);
  area->setObjectName(QStringLiteral("menu-category-tiles"));
  return area;
}

}  // namespace cashier

#include "moc_menu_column.cpp"
