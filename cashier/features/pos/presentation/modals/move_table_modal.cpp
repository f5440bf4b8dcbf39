/*
 * Shows a dialog for picking a restaurant table and hands the picked one to a callback. The filter
 * field and the room chips write m_filter or m_roomId and then call render(), which asks the view
 * source for rooms and tables and rebuilds the chips and the table area. movableTables() narrows
 * and sorts the tables, and TableGrid turns them into cards, making and deleting cards as the
 * scroll area moves. A tap goes from card to grid to modal, which closes the dialog before running
 * the callback. Size and margins come from moveTableFrame() and are not recomputed afterwards.
 */
#include "cashier/features/pos/presentation/modals/move_table_modal.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/presentation/modals/accent_chip.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/features/pos/presentation/panels/category_selector.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/move_table_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/modal_card.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/pos_modal_tones.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace {

using namespace moveTableTexts;

// Width over height of a card: a tile 140 wide becomes qRound(140 / 1.1) = 127 high. TableCard and
// TableGrid both derive the height from it, so rows and cards stay in step.
constexpr double kTileRatio = 1.1;

struct StatusLook {
  ui_kit::PosModalTones::TableTile tile;
  LocalizedText word;
};

// Free leaves the switch and shares the last return, so a value outside the enumerators also gets
// the free look.
StatusLook lookOf(core::TableStatus status) {
  switch (status) {
    case core::TableStatus::occupied:
      return {ui_kit::PosModalTones::occupiedTable(), kOrder};
    case core::TableStatus::reserved:
      return {ui_kit::PosModalTones::reservedTable(), kReserved};
    case core::TableStatus::free:
      break;
  }
  return {ui_kit::PosModalTones::freeTable(), kFree};
}

// Sort key for movableTables(), lowest first. A value outside the enumerators ranks with the
// occupied tables, at the end.
int rankOf(core::TableStatus status) {
  switch (status) {
    case core::TableStatus::free:
      return 0;
    case core::TableStatus::reserved:
      return 1;
    case core::TableStatus::occupied:
      return 2;
  }
  return 2;
}

// A chip of the room row: filled blue when chosen, bordered otherwise; it
// takes its look over the motion, from how it stood at the last drawing.
class RoomChip : public AccentChip {
 public:
  // Chips are rebuilt on each render, so a chip can't remember its own past. The base class starts
  // at wasSelected, and the last line moves m_choice to selected, which gives the motion its two
  // ends.
  RoomChip(const QString& label, bool selected, bool wasSelected, int height,
           const ui_kit::AppColorTokens& colors, QWidget* parent = nullptr)
      : AccentChip(ui_kit::PosModalTones::moveBlue(), wasSelected, height, colors,
                   "room-chip-hover", "room-chip-choice", parent) {
    setText(label);
    // The choice lives in the modal's m_roomId, so a click must not toggle a checked state in the
    // button itself.
    setCheckable(false);
    setProperty("selected", selected);
    QFont f = font();
    f.setPixelSize(qRound(height * 0.38));
    f.setWeight(QFont::DemiBold);
    setFont(f);
    m_choice.set(selected);
  }

  [[nodiscard]] QSize sizeHint() const override {
    // Adds half the height on either side of the centred text: 18 pixels each at a height of 36,
    // room for the rounded ends.
    return {fontMetrics().horizontalAdvance(text()) + height(), height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintGround(painter, (height() - 1) / 2.0);
    painter.setPen(
        mixColor(m_colors.textPrimary, ui_kit::PosModalTones::onAccent(), m_choice.level()));
    painter.drawText(rect(), Qt::AlignCenter, text());
  }
};

class TableCard : public QAbstractButton {
 public:
  TableCard(const core::RestaurantTable& table, const AppLocalizations& l10n, int width,
            QWidget* parent = nullptr)
      : QAbstractButton(parent),
        m_look(lookOf(table.status)),
        m_name(QString::fromStdString(table.displayName())),
        m_capacity(QString::number(table.capacity) + QString::fromUtf8(kPersons)),
        m_word(l10n.text(m_look.word)),
        m_hover(*this, false, "table-card-hover") {
    // The card never resizes itself; TableGrid relies on this size when it places cards by row and
    // column.
    setFixedSize(width, qRound(width / kTileRatio));
    setCursor(Qt::PointingHandCursor);
    setProperty("status", m_word);
    setProperty("background", m_look.tile.background);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Under the pointer the card deepens a little towards its border colour.
    painter.setPen(QPen(m_look.tile.border, 1.4));
    painter.setBrush(mixColor(m_look.tile.background, m_look.tile.border, m_hover.level() * 0.12));
    // The inset of 0.7 is half of the 1.4 pen, so the outline stays wholly inside the widget and
    // isn't clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7), 12, 12);
    // All text bands are fractions of the height and don't overlap. At 127 high the name takes 15
    // to 66, the capacity 66 to 89 and the status word 91 to 111.
    const int h = height();
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(qRound(h * 0.28));
    painter.setFont(font);
    painter.setPen(m_look.tile.name);
    painter.drawText(QRect(0, qRound(h * 0.12), width(), qRound(h * 0.4)), Qt::AlignCenter, m_name);
    font.setBold(false);
    font.setPixelSize(qRound(h * 0.12));
    painter.setFont(font);
    painter.setPen(m_look.tile.capacity);
    painter.drawText(QRect(0, qRound(h * 0.52), width(), qRound(h * 0.18)), Qt::AlignCenter,
                     m_capacity);
    font.setBold(true);
    font.setPixelSize(qRound(h * 0.1));
    // Set only now because the same font object drew the name and the capacity, which keep normal
    // spacing.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    painter.setFont(font);
    painter.setPen(m_look.tile.border);
    painter.drawText(QRect(0, qRound(h * 0.72), width(), qRound(h * 0.16)), Qt::AlignCenter,
                     m_word);
  }
  void enterEvent(QEnterEvent* event) override {
    m_hover.set(true);
    QAbstractButton::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    m_hover.set(false);
    QAbstractButton::leaveEvent(event);
  }

 private:
  // Must stay declared before m_word: members are initialised in declaration order, and m_word
  // reads m_look.word.
  StatusLook m_look;
  QString m_name;
  QString m_capacity;
  QString m_word;
  HoverMotion m_hover;
};

// The grid of table cards. Only the rows in view (and one beyond either
// edge) have cards; scrolling makes the ones that come into view, so a floor
// of hundreds of tables opens as fast as a screenful.
class TableGrid : public QWidget {
 public:
  using OnTap = std::function<void(const core::RestaurantTable&)>;

  // Needs at least one table and one column: the column count is a divisor, and zero rows would
  // give a negative height. render() ensures both, by showing a notice for an empty list and by
  // using no fewer than one column.
  TableGrid(std::vector<core::RestaurantTable> tables, const AppLocalizations& l10n, int tile,
            int columns, int gap, QScrollArea* scroll, int viewHeight, OnTap onTap)
      : m_tables(std::move(tables)),
        m_l10n(l10n),
        m_tile(tile),
        m_tileHeight(qRound(tile / kTileRatio)),
        m_columns(columns),
        m_gap(gap),
        m_scroll(scroll),
        m_viewHeight(viewHeight),
        m_onTap(std::move(onTap)) {
    // Rounds up, so a partly filled last row counts: 10 tables in 4 columns give (10 + 3) / 4 = 3
    // rows.
    const int rows = (static_cast<int>(m_tables.size()) + m_columns - 1) / m_columns;
    // Takes the full size of all rows even though few cards exist, so the scroll bar's range is
    // right from the start. The last gap is taken off: 4 columns of 140 with gaps of 10 are 590
    // wide.
    setFixedSize(m_columns * (m_tile + m_gap) - m_gap, rows * (m_tileHeight + m_gap) - m_gap);
    // Using the grid as context ends the connection with it; the scroll area lives on and serves
    // the grid of the next render.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { sync(); });
    sync();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    sync();
  }

 private:
  // Brings m_cards in line with the index range [first, last): cards outside it are deleted,
  // missing ones are made, and the rest are left untouched. Calling it again at the same position
  // changes nothing.
  void sync() {
    const int pitch = m_tileHeight + m_gap;
    const int top = m_scroll->verticalScrollBar()->value();
    // The viewport may not have its real height before layout, so the frame's height is the lower
    // bound. It stays so afterwards, and a viewport shorter than the frame gets some extra rows
    // below.
    const int seen = std::max(m_scroll->viewport()->height(), m_viewHeight);
    // With a pitch of 137, top at 500 and 600 seen, the rows run from 500 / 137 - 1 = 2 to 1100 /
    // 137 + 1 = 9. In 4 columns that is index 8 up to, but not including, 40, or the table count
    // if smaller.
    const int firstRow = std::max(0, top / pitch - 1);
    const int lastRow = (top + seen) / pitch + 1;
    const auto first = static_cast<std::size_t>(firstRow * m_columns);
    // Only the end is capped. If the scroll value is left over from a longer list, first can lie
    // beyond last; the second loop then makes no cards.
    const auto last =
        std::min(m_tables.size(), static_cast<std::size_t>((lastRow + 1) * m_columns));
    for (auto it = m_cards.begin(); it != m_cards.end();) {
      if (it->first < first || it->first >= last) {
        delete it->second;
        it = m_cards.erase(it);
      } else {
        ++it;
      }
    }
    for (std::size_t i = first; i < last; ++i) {
      if (m_cards.contains(i)) continue;
      const core::RestaurantTable& table = m_tables[i];
      // The grid owns the card as its parent; m_cards only points to it, so an entry must go
      // whenever its card is deleted.
      auto* card = new TableCard(table, m_l10n, m_tile, this);
      card->setObjectName(QStringLiteral("move-table-card-") + QString::fromStdString(table.id));
      const int row = static_cast<int>(i) / m_columns;
      const int col = static_cast<int>(i) % m_columns;
      // In 4 columns of 140 with gaps of 10 and a pitch of 137, index 9 is row 2, column 1, and
      // lands at x 150, y 274.
      card->move(col * (m_tile + m_gap), row * pitch);
      connect(card, &QAbstractButton::clicked, this, [this, i] {
        // Both are copied to the stack first, because the callback closes the dialog and may take
        // the grid, its tables and m_onTap with it.
        const OnTap onTap = m_onTap;
        const core::RestaurantTable picked = m_tables[i];
        if (onTap) onTap(picked);
      });
      // A child added to a parent that is already visible stays hidden until shown, as happens
      // with cards made while scrolling.
      card->show();
      m_cards.emplace(i, card);
    }
  }

  // The grid's own copy, never changed after construction, so an index stays a valid key for
  // m_cards and for the click handlers.
  std::vector<core::RestaurantTable> m_tables;
  // Read whenever scrolling makes a card, so the object has to live as long as the grid.
  const AppLocalizations& m_l10n;
  int m_tile;
  int m_tileHeight;
  int m_columns;
  int m_gap;
  QScrollArea* m_scroll;
  int m_viewHeight;
  OnTap m_onTap;
  std::map<std::size_t, TableCard*> m_cards;
};

// No value gives the default state, loading, while an empty vector gives a list without items,
// which leads to the "no table" notice. The failed state is never produced here; it can only come
// from another view source.
template <typename T>
FloorListView<T> viewOf(const std::optional<std::vector<T>>& items) {
  if (!items) return {};
  return {.state = FloorListView<T>::State::list, .items = *items};
}

}  // namespace

// An unset currentId or roomId, or an empty numberFilter, switches that test off.
std::vector<core::RestaurantTable> movableTables(const std::vector<core::RestaurantTable>& tables,
                                                 const std::optional<std::string>& currentId,
                                                 const std::optional<std::string>& roomId,
                                                 const QString& numberFilter) {
  std::vector<core::RestaurantTable> out;
  for (const core::RestaurantTable& table : tables) {
    if (currentId && table.id == *currentId) continue;
    // A table without a room counts under the room its section names.
    if (roomId && table.roomId.value_or(table.section) != *roomId) continue;
    // Matches digits anywhere in the number: "1" keeps 1, 10 and 21. A filter with letters matches
    // nothing.
    if (!numberFilter.isEmpty() && !QString::number(table.number).contains(numberFilter)) continue;
    out.push_back(table);
  }
  // Status decides first, then number: occupied 3, free 12, reserved 5, free 4 come out as 4, 12,
  // 5, 3. Equal pairs keep their incoming order, so cards don't swap places between renders of the
  // same data.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    const int ra = rankOf(a.status);
    const int rb = rankOf(b.status);
    return ra != rb ? ra < rb : a.number < b.number;
  });
  return out;
}

MoveTableViews watchMoveTableViews(Consumer& consumer) {
  return {.rooms = viewOf(consumer.watch(roomsProvider)),
          .tables = viewOf(consumer.watch(tablesProvider))};
}

MoveTableFrame moveTableFrame(QSize window, bool monoblockLandscape,
                              const SystemBarDialogMetrics& bars) {
  const double w = window.width();
  const double h = window.height();
  // Tested first, so the monoblock flag has no effect below 768. A window 400 wide with 800
  // available gives 384 by 752.
  if (w < 768) {
    const QMarginsF pad = bars.insetPadding;
    return {.size = QSize(qRound(std::clamp(0.96 * w, 280.0, 700.0)),
                          qRound(std::clamp(0.94 * bars.availableHeight, 360.0, 900.0))),
            .margins = QMargins(qRound(pad.left()), qRound(pad.top()), qRound(pad.right()),
                                qRound(pad.bottom()))};
  }
  // A window of 1280 by 800 gives 998 by 704 here, against 768 by 600 in the form below.
  if (monoblockLandscape) {
    return {.size = QSize(qRound(std::clamp(0.78 * w, 820.0, 1180.0)),
                          qRound(std::clamp(0.88 * h, 520.0, 720.0))),
            .margins = QMargins(40, 24, 40, 24)};
  }
  return {.size = QSize(qRound(std::clamp(0.6 * w, 560.0, 900.0)),
                        qRound(std::clamp(0.75 * h, 520.0, 800.0))),
          .margins = QMargins(40, 24, 40, 24)};
}

namespace {

MoveTableFrame frameIn(const QWidget* context) {
  // Without a context a window of 1000 by 800 is assumed, giving 600 by 600. The empty bar metrics
  // don't matter, as only the narrow form reads them.
  if (context == nullptr) return moveTableFrame(QSize(1000, 800), false, {});
  return moveTableFrame(context->window()->size(), isMonoblockLandscape(context),
                        systemBarDialogMetrics(context, 8));
}

}  // namespace

DialogOptions moveTableDialogOptions(QWidget* context) {
  DialogOptions options;
  // The frame is computed once and captured by value; the size passed in is ignored. The modal
  // measures its own frame from its parent, so both agree when given the same widget.
  options.margins = [frame = frameIn(context)](const QSize&) { return frame.margins; };
  return options;
}

// The frame is computed twice because the base class needs the width before m_frame is
// initialised.
MoveTableModal::MoveTableModal(Consumer& consumer, std::optional<std::string> currentTableId,
                               OnPick onPick, QWidget* parent, ViewSource source)
    : DialogPanel(frameIn(parent).size.width(), OwnLook{}, parent),
      m_consumer(consumer),
      m_currentTableId(std::move(currentTableId)),
      m_onPick(std::move(onPick)),
      m_source(source ? std::move(source) : ViewSource(watchMoveTableViews)),
      m_frame(frameIn(parent)) {
  setObjectName(QStringLiteral("move-table-modal"));
  setFixedSize(m_frame.size);
  const auto s = [parent](qreal v) { return qRound(scaledSize(parent, v)); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), s(16), s(20), s(16));
  column->setSpacing(s(10));

  column->addLayout(modalHeader(this, parent, ui_kit::Icon::swapHoriz,
                                ui_kit::PosModalTones::moveBlue(), QString::fromUtf8(kTitle),
                                QStringLiteral("move-table-close")));

  auto* filter = new QLineEdit;
  filter->setObjectName(QStringLiteral("move-table-filter"));
  filter->setPlaceholderText(QString::fromUtf8(kFilterHint));
  addSearchIcon(filter, ui_kit::AppColorsScope::of(this).textMuted);
  // The field lies outside everything render() rebuilds, so typing keeps its focus and cursor.
  connect(filter, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_filter = text.trimmed();
    render();
  });
  column->addWidget(filter);

  m_roomRow = new QHBoxLayout;
  m_roomRow->setContentsMargins(0, 0, 0, 0);
  m_roomRow->setSpacing(s(8));
  auto* roomStrip = new QWidget;
  roomStrip->setLayout(m_roomRow);
  auto* roomScroll = new QScrollArea;
  roomScroll->setObjectName(QStringLiteral("move-table-rooms"));
  roomScroll->setWidget(roomStrip);
  roomScroll->setWidgetResizable(true);
  roomScroll->setFrameShape(QFrame::NoFrame);
  roomScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  roomScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  roomScroll->setFixedHeight(s(44));
  roomScroll->viewport()->setAutoFillBackground(false);
  // Has to follow setWidget(), which turns the automatic background on; with it off, the painted
  // card shows through.
  roomStrip->setAutoFillBackground(false);
  column->addWidget(roomScroll);
  auto* divider = new QFrame;
  ui_kit::setThemeRole(divider, ui_kit::ThemeRole::divider);
  divider->setFixedHeight(1);
  column->addWidget(divider);

  auto* area = new QWidget;
  m_grid = new QGridLayout(area);
  m_grid->setContentsMargins(0, 0, 0, 0);
  m_grid->setSpacing(s(10));
  m_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // The grid takes what the header, the filter and the room row leave.
  QWidget* tablesArea = modalListArea(area, 0);
  // Lifts any height limits on the list area, so the stretch factor of 1 alone decides its height.
  tablesArea->setMinimumHeight(0);
  tablesArea->setMaximumHeight(QWIDGETSIZE_MAX);
  // TableGrid uses this pointer unchecked, so modalListArea() must return a QScrollArea.
  m_tablesScroll = qobject_cast<QScrollArea*>(tablesArea);
  column->addWidget(tablesArea, 1);

  // Comes last because render() uses m_roomRow, m_grid and m_tablesScroll, which must be set
  // before it can run.
  m_consumer.render([this] { render(); });
}

QSize MoveTableModal::sizeHint() const {
  return m_frame.size;
}

void MoveTableModal::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal radius = scaledSize(this, ps(this).dialogRadius);
  ui_kit::paintModalCard(painter, QRectF(rect()),
                         ui_kit::modalCardDecoration(ui_kit::AppColors::of(this)), radius);
}

void MoveTableModal::renderRooms(const FloorListView<core::Room>& rooms) {
  // A taken layout item doesn't own its widget, so both are deleted. The closing stretch has no
  // widget, and deleting null does nothing.
  while (QLayoutItem* item = m_roomRow->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // Loading or failed: the row stays empty, and "all" is what stands.
  if (rooms.state != FloorListView<core::Room>::State::list) return;
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const int height = qRound(scaledSize(this, 36));
  const auto chip = [&](const QString& label, const std::optional<std::string>& id,
                        const QString& key) {
    // Two empty optionals compare equal, so "all" is selected while no room is chosen. Going from
    // "all" to a room builds "all" as (false, true) and the room as (true, false), and both move
    // to their new look.
    auto* button = new RoomChip(label, m_roomId == id, m_drawnRoomId == id, height, colors);
    button->setObjectName(key);
    connect(button, &QAbstractButton::clicked, this, [this, id] {
      m_roomId = id;
      render();
    });
    m_roomRow->addWidget(button);
  };
  chip(QString::fromUtf8(kAll), std::nullopt, QStringLiteral("move-table-room-all"));
  for (const core::Room& room : rooms.items) {
    chip(QString::fromStdString(room.name), room.id,
         QStringLiteral("move-table-room-") + QString::fromStdString(room.id));
  }
  m_roomRow->addStretch();
}

void MoveTableModal::render() {
  const MoveTableViews views = m_source(m_consumer);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  // Scales once and then works in whole numbers, rounding down: if 100 scales to 125, s(15) is 18.
  const int scale100 = qRound(scaledSize(this, 100));
  const auto s = [scale100](int v) { return v * scale100 / 100; };
  renderRooms(views.rooms);
  // Must follow renderRooms(), which compares the two ids to find the chip that changes; set
  // earlier, the motion would have no starting point.
  m_drawnRoomId = m_roomId;
  // Clears the old content before any branch, since each branch below puts a single widget into
  // cell 0, 0.
  while (QLayoutItem* item = m_grid->takeAt(0)) {
    delete item->widget();
    delete item;
  }

  const auto notice = [&](const QString& text, const QColor& color, const char* key) {
    auto* label = ui_kit::styledLabel(text, s(15), QFont::Normal, color);
    label->setObjectName(QLatin1String(key));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    m_grid->addWidget(label, 0, 0);
  };
  using State = FloorListView<core::RestaurantTable>::State;
  // Loading and failed are handled before the items are looked at; both normally carry no items
  // and would otherwise read as "no table".
  if (views.tables.state == State::loading) {
    auto* spinner = new ui_kit::Spinner(3);
    spinner->setFixedSize(s(28), s(28));
    spinner->setObjectName(QStringLiteral("move-table-loading"));
    m_grid->addWidget(spinner, 0, 0, Qt::AlignCenter);
    return;
  }
  if (views.tables.state == State::failed) {
    notice(QString::fromUtf8(kError) + views.tables.error, ui_kit::PosModalTones::danger(),
           "move-table-error");
    return;
  }
  const auto shown = movableTables(views.tables.items, m_currentTableId, m_roomId, m_filter);
  if (shown.empty()) {
    notice(QString::fromUtf8(kNoTable), colors.textSecondary, "move-table-empty");
    return;
  }
  // As many columns as tiles of the widest allowed fit, sharing the width.
  const int widest = s(isMonoblockLandscape(this) ? 180 : 140);
  const int gap = s(10);
  // s(40) equals the column's left and right margins together. The lower bound keeps one full tile
  // in a very narrow frame.
  const int room = std::max(widest, m_frame.size.width() - s(40) - s(12));
  // Rounds up, so tiles shrink below the widest rather than leave a strip free. At scale 1 a frame
  // of 900 with widest 140 has room 848: (848 + 149) / 150 = 6 columns of (848 - 50) / 6 = 133.
  const int columns = std::max(1, (room + gap + widest - 1) / (widest + gap));
  const int tile = std::min(widest, (room - gap * (columns - 1)) / columns);
  // Until the dialog is laid out, the grid counts on the frame's height.
  auto* grid = new TableGrid(shown, l10n, tile, columns, gap, m_tablesScroll, m_frame.size.height(),
                             [this](const core::RestaurantTable& table) {
                               // Copied because pop() may destroy this modal, so no member is
                               // touched after it. The table reference stays valid, as it points
                               // to the copy made in the grid's click handler. Without a navigator
                               // the pick still runs.
                               const OnPick onPick = m_onPick;
                               if (auto* nav = Navigator::of(this)) nav->pop();
                               if (onPick) onPick(table);
                             });
  m_grid->addWidget(grid, 0, 0);
}

}  // namespace cashier

#include "moc_move_table_modal.cpp"
