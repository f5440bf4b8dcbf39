/*
 * Fills the hall with table cards while keeping widgets only for the rows in or next to view. A
 * model passes from setModel to showPhase, which shows a loading, error or empty panel, or else
 * hands over to layoutCells, which reuses, makes and deletes cells by table id. Cells render
 * themselves: build gathers bills, employees and elapsed time into facts, and the desktop or phone
 * cell turns those into its card's inputs in present. Scrolling, resizing, showing and settings
 * changes lead back to layoutCells, which shares its measures with cellRect through sizing.
 */
#include "cashier/features/floor_plan/presentation/hall_grid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "cashier/core/domain/employee_names.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/floor_plan/domain/order_kitchen_progress.h"
#include "cashier/features/floor_plan/presentation/mobile_table_card.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/floor_plan/hall_grid_texts.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/hall_tones.h"
#include "ui_kit/icons.h"
#include "ui_kit/shimmer.h"
#include "ui_kit/skeleton_box.h"

namespace cashier {

namespace {

// Compared with the window's width, not the grid's; below it the desktop layout falls back to the
// phone's margin of 12.
constexpr int kCompactWidth = 768;
// Counted in QString's UTF-16 units, without the ellipsis that a cut adds.
constexpr qsizetype kErrorLength = 240;

using namespace hallGridTexts;

// reservedFree wins over whatever status the table itself holds; with the other reservation states
// the table's own status stands.
core::TableStatus displayStatusOf(const core::RestaurantTable& table, ReservationTableState state) {
  return state == ReservationTableState::reservedFree ? core::TableStatus::reserved : table.status;
}

// A status other than reserved or occupied takes the free colour, the same fallback the card's
// words use.
int64_t userColourOf(const PosSettings& settings, core::TableStatus status) {
  switch (status) {
    case core::TableStatus::reserved:
      return settings.tableReservedBg;
    case core::TableStatus::occupied:
      return settings.tableOccupiedBg;
    default:
      return settings.tableFreeBg;
  }
}

QString text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

const AppLocalizations& l10nIn(ProviderContainer& container) {
  return *container.read(appLocalizationsProvider);
}

QLabel* centredLabel(const QString& content, int size, QFont::Weight weight, const QColor& colour) {
  auto* label = ui_kit::styledLabel(content, size, weight, colour);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

// The loading grid: its cells keep the cards' aspect ratio as it widens.
class SkeletonPanel : public QWidget {
 public:
  int columns = 6;
  double gap = 12;
  double ratio = 0;
  double least = 100;
  // Not owned here: the panel's grid layout makes the cells its children.
  std::vector<QWidget*> cells;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The 24 is the layout's left and right margin of 12 each, so it must follow the margins set
    // in makeSkeleton. At width 1224 with 6 columns and a gap of 12, a cell is (1224 - 24 - 60) /
    // 6 = 190 wide; a ratio of 1.25 then gives a height of 152. A ratio of zero or less leaves
    // every cell at the least height.
    const double cellWidth = (width() - 24 - (columns - 1) * gap) / columns;
    const int height = qRound(ratio > 0 ? std::max(least, cellWidth / ratio) : least);
    for (QWidget* cell : cells) cell->setFixedHeight(height);
  }
};

}  // namespace

// The width is the room for the columns, without the side margins, while windowWidth only decides
// the default gap and the margin. The margin does not depend on width, which lets sizing ask for
// it first and subtract it afterwards.
HallGridSizing hallGridSizing(double width, double windowWidth, bool mobile,
                              const PosSettings& settings, double scale) {
  HallGridSizing out;
  out.gap =
      settings.tableGap ? *settings.tableGap * settings.globalScale : hallGridGapFor(windowWidth);
  out.margin = !mobile && windowWidth >= kCompactWidth ? hallGutterFor(windowWidth) : 12;
  if (!mobile) {
    const double g = out.gap;
    // One gap is added to the width because the last column has none after it. With width 1000,
    // gap 10 and scale 1 this is floor(1010 / 160) = 6 columns of at least 150. The lower bound of
    // 1 keeps the divisions by the column count valid in a very narrow grid.
    int columns = std::max(1, static_cast<int>(std::floor((width + g) / (150 * scale + g))));
    // On the desktop the setting is only an upper limit: it can lower the count that fits but not
    // raise it, and zero or a negative number is ignored.
    if (settings.tableColumns && *settings.tableColumns > 0 && *settings.tableColumns < columns) {
      columns = static_cast<int>(*settings.tableColumns);
    }
    out.columns = columns;
    const double cellWidth = (width - (columns - 1) * g) / columns;
    // Six columns in 1000 with gaps of 10 are about 158.3 wide; a ratio of 1.25 would make them
    // 126.7 high, so the scaled minimum of 132 applies.
    out.rowHeight = settings.tableAspectRatio > 0
                        ? std::max(132 * scale, cellWidth / settings.tableAspectRatio)
                        : 132 * scale;
  } else {
    // Here the setting is the exact count, however narrow the cells become, and the height has no
    // minimum. Three columns in 360 with gaps of 12 are 112 wide, and a ratio of 0.8 makes them
    // 140 high; without a positive ratio they are square.
    out.columns = static_cast<int>(std::max<int64_t>(1, settings.tableColumns.value_or(6)));
    const double cellWidth = (width - (out.columns - 1) * out.gap) / out.columns;
    out.rowHeight =
        settings.tableAspectRatio > 0 ? cellWidth / settings.tableAspectRatio : cellWidth;
  }
  return out;
}

// Uses only its arguments, so the same facts and settings give the same card. Sizes are multiplied
// by the global scale here; the tap handler is left for the caller to add.
TableCard::Inputs hallTableCardInputs(const AppLocalizations& l10n, const HallCardFacts& facts,
                                      const PosSettings& settings) {
  const core::RestaurantTable& table = facts.table;
  const core::TableStatus status = displayStatusOf(table, facts.state);
  const double g = settings.globalScale;
  TableCard::Inputs inputs{
      .title = text(table.displayName()),
      .statusLabel = l10n.text(status == core::TableStatus::reserved   ? kReservedWord
                               : status == core::TableStatus::occupied ? kOrderWord
                                                                       : kFreeWord),
      .padding = settings.tableCardPadding * g,
      .radius = settings.tableCardRadius * g,
      .titleSize = settings.tableNumberSize * g,
      .statusSize = settings.tableStatusSize * g,
      .elapsedSize = settings.tableElapsedSize * g,
      .badgeSize = settings.tableBadgeSize * g,
  };
  inputs.colourFrom(hallPaletteFor(hallBasePalette(status), userColourOf(settings, status)));
  double sum = 0;
  for (const core::Order& bill : facts.bills) sum += bill.total;
  // The dash stands for having no bills; bills that add up to zero still show a formatted amount.
  inputs.totalLabel =
      facts.bills.empty() ? QStringLiteral("—") : text(core::formatMoneyNumber(sum));
  if (facts.bills.size() >= 2) inputs.billCountLabel = QString::number(facts.bills.size());
  // The lines of all the table's bills are joined first, so progress covers the whole table and
  // not one bill. Without known orders it stays unset.
  if (facts.ordersKnown && !facts.bills.empty()) {
    std::vector<core::OrderItem> lines;
    for (const core::Order& bill : facts.bills) {
      lines.insert(lines.end(), bill.items.begin(), bill.items.end());
    }
    inputs.kitchenProgress = OrderKitchenProgress::fromItems(core::List<core::OrderItem>(lines));
  }
  if (facts.elapsed) inputs.elapsedLabel = formatTableElapsed(l10n, *facts.elapsed);
  // The owner found from the bills comes first, then a non-empty waiter name on the table. Failing
  // both, an occupied table gets a dash, and a free or reserved one the text for having no owner.
  if (auto owner = tableOwnerName(facts.bills, facts.employees)) {
    inputs.ownerLabel = text(*owner);
  } else if (table.waiterName && !table.waiterName->empty()) {
    inputs.ownerLabel = text(*table.waiterName);
  } else {
    inputs.ownerLabel =
        status == core::TableStatus::occupied ? QStringLiteral("—") : l10n.text(kFreeOwner);
  }
  // Without a note the two note colours keep their defaults as well.
  if (const auto note = reservationNoteFor(facts.reservedAt, facts.state)) {
    inputs.note = text(note->text);
    inputs.noteColor = facts.state == ReservationTableState::warning ? ui_kit::HallTones::amber()
                       : facts.state == ReservationTableState::reservedFree
                           ? ui_kit::HallTones::red()
                           : ui_kit::HallTones::blue();
    inputs.noteTextColor = ui_kit::HallTones::ink();
  }
  return inputs;
}

// Only stores its arguments. Rendering waits for start, which the derived constructors call last,
// because build ends in the virtual present and a call from here could not reach the derived
// version.
HallGridCell::HallGridCell(Consumer& consumer, Inputs inputs, std::function<void()> onTap)
    : m_consumer(consumer), m_inputs(std::move(inputs)), m_onTap(std::move(onTap)) {}

HallGridCell::~HallGridCell() = default;

void HallGridCell::start() {
  m_consumer.render([this] { build(); });
}

// layoutCells calls this for every kept cell on each pass, scroll steps included. The comparison
// stops unchanged cells from rendering again each time.
void HallGridCell::setInputs(Inputs inputs) {
  if (inputs == m_inputs) return;
  m_inputs = std::move(inputs);
  start();
}

// Settings reach a cell as a widget event rather than through its inputs, so setInputs would see
// no difference and the render has to be forced. A closed consumer is left alone.
void HallGridCell::restyle() {
  if (!m_consumer.closed()) start();
}

// The closure holds this cell, so it must not outlive it. Both cell kinds give it to their own
// card, which is the same object.
std::function<void()> HallGridCell::tap() const {
  return [this] {
    if (m_onTap) m_onTap();
  };
}

void HallGridCell::build() {
  ++m_builds;
  Facts facts{.l10n = m_consumer.watch(appLocalizationsProvider),
              .bills = m_consumer.watch(tableBillsProvider(m_inputs.table.id))};
  const auto employees = m_consumer.watch(employeesProvider);
  // While there is no employee list the cell still renders with an empty one, and the owner can
  // then fall back to the waiter name stored on the table.
  facts.employees = employees.value().value_or(std::vector<core::User>{});
  if (m_consumer.watch(tableShowElapsedProvider)) {
    // The clock is sampled once per build, so the elapsed time is that of the latest render. With
    // the setting off, elapsed stays empty and the card gets no elapsed label.
    const core::DateTime now = m_consumer.read(timerFactoryProvider)->clock().now().toLocal();
    std::vector<core::DateTime> starts;
    for (const core::Order& bill : facts.bills) starts.push_back(bill.createdAt);
    facts.elapsed = tableElapsed(starts, now, m_inputs.table.occupiedAt);
  }
  present(facts);
}

namespace {

// The desktop's cell: the card with its pieces found by key.
class HallDeskCell : public TableCard, public HallGridCell {
 public:
  // The localizations come from the consumer argument because TableCard is constructed before
  // HallGridCell, when m_consumer does not exist yet. The inputs are moved into that second base,
  // so the body reads the table id back from there.
  HallDeskCell(Consumer& consumer, HallGridCell::Inputs inputs, std::function<void()> onTap,
               QWidget* parent)
      : TableCard(*consumer.read(appLocalizationsProvider), {}, parent),
        HallGridCell(consumer, std::move(inputs), std::move(onTap)) {
    setObjectName(QStringLiteral("table-card-") + text(HallGridCell::inputs().table.id));
    start();
  }

  QWidget* widget() override { return this; }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == PosSettingsChangeEvent::type()) restyle();
    return TableCard::event(event);
  }

  void present(const Facts& facts) override {
    const HallGridCell::Inputs& in = HallGridCell::inputs();
    TableCard::Inputs card = hallTableCardInputs(*facts.l10n,
                                                 {.table = in.table,
                                                  .state = in.state,
                                                  .reservedAt = in.reservedAt,
                                                  .bills = facts.bills.items(),
                                                  .ordersKnown = !facts.bills.empty(),
                                                  .employees = facts.employees,
                                                  .elapsed = facts.elapsed},
                                                 ps(this));
    card.onTap = tap();
    setLocalization(*facts.l10n);
    // Qualified because both bases have a setInputs: this one fills the card, while HallGridCell's
    // takes the grid's inputs and would start another render.
    TableCard::setInputs(std::move(card));
  }
};

// The phone's and the tablet's cell.
class HallPhoneCell : public MobileTableCard, public HallGridCell {
 public:
  HallPhoneCell(Consumer& consumer, HallGridCell::Inputs inputs, std::function<void()> onTap,
                QWidget* parent)
      : MobileTableCard({}, parent), HallGridCell(consumer, std::move(inputs), std::move(onTap)) {
    setObjectName(QStringLiteral("table-card-") + text(HallGridCell::inputs().table.id));
    start();
  }

  QWidget* widget() override { return this; }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == PosSettingsChangeEvent::type()) restyle();
    return MobileTableCard::event(event);
  }

  void present(const Facts& facts) override {
    const AppLocalizations& l10n = *facts.l10n;
    const HallGridCell::Inputs& in = HallGridCell::inputs();
    const PosSettings& settings = ps(this);
    const core::TableStatus status = displayStatusOf(in.table, in.state);
    // The footer and colour follow the display status, so a table in the reservedFree state offers
    // the reservation's details.
    MobileTableCard::setInputs(MobileTableCard::Inputs{
        .table = in.table,
        .displayStatus = status,
        .statusLabel = localized(l10n, in.table.status),
        .roomLabel = in.roomLabel,
        .note = reservationNoteFor(in.reservedAt, in.state),
        .reservationState = in.state,
        .billCount = static_cast<int64_t>(facts.bills.size()),
        .capacityText = tableCapacityText(in.table, settings.tableShowGuests),
        .elapsedLabel =
            facts.elapsed ? std::optional(formatTableElapsed(l10n, *facts.elapsed)) : std::nullopt,
        .footerLabel = l10n.text(status == core::TableStatus::reserved   ? kReservationDetails
                                 : status == core::TableStatus::occupied ? kOpenOrder
                                                                         : kSeatGuests),
        .statusColor = userColourOf(settings, status),
        .radius = settings.tableCardRadius * settings.globalScale,
        .onTap = tap(),
    });
  }
};

}  // namespace

// The kind is fixed for the cell's lifetime; when the model's mobile flag changes, layoutCells
// replaces the cell instead of converting it.
HallGridCell* HallGridCell::make(ProviderContainer& container, Inputs inputs,
                                 std::function<void()> onTap, QWidget* parent) {
  if (inputs.mobile) {
    return makeConsumerWidget<HallPhoneCell>(container, std::move(inputs), std::move(onTap),
                                             parent);
  }
  return makeConsumerWidget<HallDeskCell>(container, std::move(inputs), std::move(onTap), parent);
}

HallGrid::HallGrid(ProviderContainer& container,
                   std::function<void(const core::RestaurantTable&)> onTap,
                   std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent),
      m_container(container),
      m_onTap(std::move(onTap)),
      m_onRetry(std::move(onRetry)),
      m_stack(new QStackedLayout(this)),
      m_scroll(new QScrollArea),
      m_content(new QWidget) {
  setObjectName(QStringLiteral("hall-grid"));
  m_scroll->setObjectName(QStringLiteral("hall-grid-scroll"));
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // layoutCells sizes the content itself: its height must stand for all the rows, though only some
  // of them have widgets, or the scroll bar would have the wrong range.
  m_scroll->setWidgetResizable(false);
  QPalette clear = m_scroll->palette();
  clear.setColor(QPalette::Window, Qt::transparent);
  clear.setColor(QPalette::Base, Qt::transparent);
  m_scroll->setPalette(clear);
  m_scroll->setAutoFillBackground(false);
  m_scroll->viewport()->setAutoFillBackground(false);
  m_scroll->setWidget(m_content);
  // Has to follow setWidget, which turns background filling on for the widget it is given.
  m_content->setAutoFillBackground(false);
  m_stack->addWidget(m_scroll);
  // Rows entering the view have no widgets yet, so each scroll step must lay out again.
  connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { layoutCells(); });
  // The first model says which state to show: a skeleton made here would
  // mostly be thrown away unseen.
}

HallGrid::~HallGrid() = default;

void HallGrid::setModel(Model model) {
  m_model = std::move(model);
  showPhase();
}

// The first call gets the full viewport width and serves only for its margin; the second gets the
// width left between the two margins. A viewport of 1000 with margins of 12 leaves 976 for the
// columns.
HallGridSizing HallGrid::sizing() const {
  const QWidget* window = this->window();
  const double width = m_scroll->viewport()->width();
  const HallGridSizing probe =
      hallGridSizing(width, window ? window->width() : width, m_model.mobile, ps(this), s(this, 1));
  return hallGridSizing(std::max(0.0, width - 2 * probe.margin), window ? window->width() : width,
                        m_model.mobile, ps(this), s(this, 1));
}

// Gives the place of a table by its index in the model, whether or not it has a cell now. With 3
// columns, index 7 is row 2, column 1, both counted from 0.
QRect HallGrid::cellRect(int index) const {
  const HallGridSizing size = sizing();
  const double inner = m_scroll->viewport()->width() - 2 * size.margin;
  const double cellWidth = (inner - (size.columns - 1) * size.gap) / size.columns;
  const int row = index / size.columns;
  const int column = index % size.columns;
  const QRectF inContent(size.margin + column * (cellWidth + size.gap),
                         row * (size.rowHeight + size.gap), cellWidth, size.rowHeight);
  // The content widget moves as the view scrolls, so the mapped origin brings the scroll offset
  // into the result.
  const QPoint offset = m_content->mapTo(this, QPoint(0, 0));
  return inContent.toRect().translated(offset);
}

bool HallGrid::event(QEvent* event) {
  if (event->type() == PosSettingsChangeEvent::type()) layoutCells();
  return QWidget::event(event);
}

void HallGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutCells();
}

void HallGrid::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  layoutCells();
}

// Failure goes before loading, and loading before the tables, so tables that come with either
// phase are not shown. An empty key means the cards.
void HallGrid::showPhase() {
  QString key;
  if (m_model.phase == Phase::failed) {
    key = QStringLiteral("error:") + m_model.error;
  } else if (m_model.phase == Phase::loading) {
    key = QStringLiteral("loading");
  } else if (m_model.tables.empty()) {
    key = m_model.myTables ? QStringLiteral("empty:mine") : QStringLiteral("empty");
  }
  // An unchanged key keeps its panel, so repeated loading models do not restart the skeleton. The
  // error text is part of its key, so a different message gets a new panel.
  if (key != m_stateKey || key.isEmpty()) {
    if (m_state) {
      m_stack->removeWidget(m_state);
      // Out of the grid at once, so nothing finds the old panel until it goes.
      m_state->setParent(nullptr);
      // Deferred because a click on the panel's own retry button may lead here, and the button
      // must survive until its handler returns.
      m_state->deleteLater();
      m_state = nullptr;
    }
    m_stateKey = key;
    if (key.startsWith(QStringLiteral("error"))) {
      m_state = makeError();
    } else if (key == QStringLiteral("loading")) {
      m_state = makeSkeleton();
    } else if (!key.isEmpty()) {
      m_state = makeEmpty();
    }
    if (m_state) {
      m_stack->addWidget(m_state);
      m_stack->setCurrentWidget(m_state);
    } else {
      m_stack->setCurrentWidget(m_scroll);
    }
  }
  // The cards are hidden behind a panel, so their cells go too; the next model with tables makes
  // them anew.
  if (!key.isEmpty()) {
    for (auto& [id, cell] : m_cells) delete cell;
    m_cells.clear();
    return;
  }
  layoutCells();
}

// The index must be within the model's tables. A table without an overlay keeps the default
// reservation state, and one without a room label has none.
HallGridCell::Inputs HallGrid::cellInputs(size_t index) const {
  const core::RestaurantTable& table = m_model.tables[index];
  HallGridCell::Inputs inputs{.table = table, .mobile = m_model.mobile};
  if (const auto found = m_model.overlays.find(table.id); found != m_model.overlays.end()) {
    const ReservationOverlay& overlay = found->second;
    // Measured against the model's own time, so a reservation changes state when a new model
    // arrives, not as the clock runs.
    inputs.state =
        reservationTableState(overlay.durationMinutes, table.status == core::TableStatus::occupied,
                              m_model.now, overlay.reservedAt, overlay.status);
    inputs.reservedAt = overlay.reservedAt;
  }
  if (const auto label = m_model.roomLabels.find(table.id); label != m_model.roomLabels.end()) {
    inputs.roomLabel = label->second;
  }
  return inputs;
}

// Can be called at any time: while a panel is showing or the grid is hidden it does nothing, and
// showPhase or showEvent calls it again later.
void HallGrid::layoutCells() {
  // Cells made before the grid has its size would be thrown away at once.
  if (!m_stateKey.isEmpty() || !isVisible()) return;
  const HallGridSizing size = sizing();
  const int count = static_cast<int>(m_model.tables.size());
  // Rounds up: 13 tables in 6 columns give 18 / 6 = 3 rows.
  const int rows = (count + size.columns - 1) / size.columns;
  const int viewportWidth = m_scroll->viewport()->width();
  // Rows start at the very top and the margin is added only below the last: 3 rows of 150 with
  // gaps of 10 and a margin of 12 make 450 + 20 + 12 = 482.
  const double contentHeight =
      rows > 0 ? rows * size.rowHeight + (rows - 1) * size.gap + size.margin : 0;
  // Comes before the scroll value is read, since shorter content can pull the scroll bar back.
  // That may run a nested layout through valueChanged, which finishes before this pass touches
  // m_cells.
  m_content->resize(viewportWidth, qCeil(contentHeight));
  // The rows in view, and one more on either side.
  const double top = m_scroll->verticalScrollBar()->value();
  const double bottom = top + m_scroll->viewport()->height();
  const double pitch = size.rowHeight + size.gap;
  // With a pitch of 160, a scroll value of 500 and a viewport of 600, the view touches rows 3 to
  // 6, so rows 2 to 7 get cells, as far as they exist.
  const int firstRow = std::max(0, static_cast<int>(std::floor(top / pitch)) - 1);
  const int lastRow = std::min(rows - 1, static_cast<int>(std::floor(bottom / pitch)) + 1);
  std::map<std::string, HallGridCell*> kept;
  const double inner = viewportWidth - 2 * size.margin;
  const double cellWidth = (inner - (size.columns - 1) * size.gap) / size.columns;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = 0; column < size.columns; ++column) {
      const int index = row * size.columns + column;
      if (index >= count) break;
      const core::RestaurantTable& table = m_model.tables[static_cast<size_t>(index)];
      HallGridCell* cell = nullptr;
      // A cell of the other kind (the layout changed) is made anew.
      if (auto found = m_cells.find(table.id);
          found != m_cells.end() && found->second->inputs().mobile == m_model.mobile) {
        cell = found->second;
        // Taken out of the old map, so what is left there after the loops is no longer wanted.
        m_cells.erase(found);
        cell->setInputs(cellInputs(static_cast<size_t>(index)));
      } else {
        cell = HallGridCell::make(
            m_container, cellInputs(static_cast<size_t>(index)),
            [this, id = table.id] {
              for (const core::RestaurantTable& t : m_model.tables) {
                if (t.id == id && m_onTap) {
                  m_onTap(t);
                  return;
                }
              }
            },
            m_content);
      }
      QWidget* card = cell->widget();
      card->setGeometry(QRectF(size.margin + column * (cellWidth + size.gap), row * pitch,
                               cellWidth, size.rowHeight)
                            .toRect());
      card->show();
      kept.emplace(table.id, cell);
    }
  }
  // Left over are cells scrolled out of range, those of removed tables and those of the other
  // kind.
  for (auto& [id, cell] : m_cells) delete cell;
  m_cells = std::move(kept);
}

// Null also for a table of the model whose row is too far out of view to have a cell; cellRect
// still gives its place.
HallGridCell* HallGrid::cell(const std::string& tableId) const {
  const auto found = m_cells.find(tableId);
  return found == m_cells.end() ? nullptr : found->second;
}

QWidget* HallGrid::makeSkeleton() {
  auto* panel = new SkeletonPanel;
  panel->setObjectName(QStringLiteral("hall-grid-skeleton"));
  auto* grid = new QGridLayout(panel);
  const PosSettings& settings = ps(this);
  const double gap = settings.tableGap ? *settings.tableGap * settings.globalScale
                                       : hallGridGapFor(window() ? window()->width() : width());
  grid->setSpacing(qRound(gap));
  grid->setContentsMargins(12, 12, 12, 12);
  // The count is the setting, or 6 without one, whatever the width; at least 1, because
  // SkeletonPanel divides by it.
  const int columns = static_cast<int>(std::max<int64_t>(1, settings.tableColumns.value_or(6)));
  panel->columns = columns;
  panel->gap = gap;
  panel->ratio = settings.tableAspectRatio;
  panel->least = s(this, 100);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < columns; ++column) {
      auto* cell = new QWidget;
      auto* stack = new QVBoxLayout(cell);
      stack->setContentsMargins(0, 0, 0, 0);
      auto* box = new ui_kit::SkeletonBox(std::nullopt, s(this, 100), 12);
      box->setFixedHeight(qRound(s(this, 100)));
      box->setObjectName(QStringLiteral("hall-grid-skeleton-box"));
      stack->addWidget(new ui_kit::Shimmer(box, std::chrono::milliseconds(1400)), 0, Qt::AlignTop);
      panel->cells.push_back(cell);
      grid->addWidget(cell, row, column);
    }
  }
  // The empty fourth row takes the spare height and holds the three rows of boxes at the top.
  grid->setRowStretch(3, 1);
  return panel;
}

// Built inside a scroll area so that a long message can still be read, and the retry button
// reached, when the grid is low.
QWidget* HallGrid::makeError() {
  const AppLocalizations& l10n = l10nIn(m_container);
  const auto tokens = ui_kit::AppColors::of(this);
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("hall-grid-error"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->addStretch(1);
  column->addWidget(
      new ui_kit::IconView(ui_kit::Icon::cloudOff, s(this, 48), ui_kit::HallTones::red()), 0,
      Qt::AlignHCenter);
  auto* title = centredLabel(l10n.text(kLoadFailed), 18, QFont::Bold, tokens.textPrimary);
  title->setObjectName(QStringLiteral("hall-grid-error-title"));
  column->addWidget(title);
  QString error = m_model.error;
  // A message of 300 characters becomes its first 240 and an ellipsis; m_stateKey keeps the full
  // text, so messages that differ only past the cut still count as different.
  if (error.size() > kErrorLength) error = error.left(kErrorLength) + QStringLiteral("…");
  auto* message = centredLabel(error, 13, QFont::Normal, tokens.textSecondary);
  message->setObjectName(QStringLiteral("hall-grid-error-text"));
  column->addWidget(message);
  auto* retry = new QPushButton(l10n.text(kRetry));
  retry->setObjectName(QStringLiteral("hall-grid-retry"));
  retry->setCursor(Qt::PointingHandCursor);
  connect(retry, &QPushButton::clicked, this, [this] {
    if (m_onRetry) m_onRetry();
  });
  column->addWidget(retry, 0, Qt::AlignHCenter);
  column->addStretch(1);
  scroll->setWidget(panel);
  return scroll;
}

// The icon and message depend on myTables, which is why showPhase gives the two cases separate
// keys: switching the filter between two empty results must replace the panel.
QWidget* HallGrid::makeEmpty() {
  const AppLocalizations& l10n = l10nIn(m_container);
  const auto tokens = ui_kit::AppColors::of(this);
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("hall-grid-empty"));
  auto* column = new QVBoxLayout(panel);
  column->addStretch(1);
  column->addWidget(new ui_kit::IconView(m_model.myTables ? ui_kit::Icon::personOutline
                                                          : ui_kit::Icon::tableRestaurant,
                                         s(this, 48), tokens.textMuted),
                    0, Qt::AlignHCenter);
  auto* message = centredLabel(l10n.text(m_model.myTables ? kNoActiveTables : kNoMatch), 15,
                               QFont::DemiBold, tokens.textSecondary);
  message->setObjectName(QStringLiteral("hall-grid-empty-text"));
  column->addWidget(message);
  column->addStretch(1);
  return panel;
}

}  // namespace cashier
