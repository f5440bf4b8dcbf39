/*
 * Copies watched provider values into members with render and fills the widgets from those
 * members. Showing takes three steps in order: rebuildBody when layoutKey differs from
 * m_builtLayout, then refreshControls, then refreshGrid. Nothing is built before the first
 * showEvent sets m_placed; after that, renders, settings events and resizes that change the key
 * run these steps. Filter changes go through applyFilter, which refreshes without rebuilding. The
 * search field, grid, sidebar and chips are made once in the constructor and moved from body to
 * body while the layout around them is replaced.
 */
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/widgets/cashier_header.h"
#include "cashier/features/floor_plan/presentation/hall_controls.h"
#include "cashier/features/floor_plan/presentation/hall_grid.h"
#include "cashier/features/floor_plan/presentation/hall_layout_parts.h"
#include "cashier/features/floor_plan/presentation/hall_search_field.h"
#include "cashier/features/floor_plan/presentation/hall_sidebar.h"
#include "cashier/features/floor_plan/presentation/painted_part.h"
#include "cashier/features/floor_plan/providers/reservation_overlay_providers.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/domain/order_type_rules.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/hall_tones.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"

namespace cashier {

using namespace hallLayout;

FloorPlanScreen::FloorPlanScreen(Consumer& consumer, Inputs inputs, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_inputs(std::move(inputs)) {
  setObjectName(QStringLiteral("FloorPlanScreen"));
  m_root = new QVBoxLayout(this);
  m_root->setContentsMargins(0, 0, 0, 0);
  m_root->setSpacing(0);

  auto* search = new HallSearchField;
  // textChanged also fires when code sets the text, so setSearch has to cope with a text it
  // already holds.
  connect(search, &QLineEdit::textChanged, this,
          [this](const QString& typed) { setSearch(typed.toStdString()); });
  m_search = search;
  // The last callback invalidates tablesByRoomProvider(std::nullopt), the same key that render
  // watches, so a fresh load reaches the grid through render.
  m_grid = new HallGrid(
      m_consumer.container(), [this](const core::RestaurantTable& table) { _onTableTap(table); },
      [this] { m_consumer.container().invalidate(tablesByRoomProvider(std::nullopt)); });
  m_sidebar = new HallSidebar({});
  m_sidebar->setObjectName(QStringLiteral("hall-sidebar"));

  // The five figures, made once so that their changes can fade.
  const auto statLook = [](ui_kit::Icon icon, const HallStatusChipColors* colors) {
    // With null colors the look keeps StatChip's own defaults apart from the icon. The border is
    // the accent with its HSV value raised by 60 percent, so a value of 100 becomes 160.
    StatChip::Look look{.icon = icon};
    if (colors) {
      look.background = QColor::fromRgba(colors->background);
      look.accent = QColor::fromRgba(colors->accent);
      look.border = QColor::fromRgba(colors->accent).lighter(160);
      look.valueColor = QColor::fromRgba(colors->title);
    }
    return look;
  };
  const HallStatusChipColors freeColors = hallStatusChipColors(core::TableStatus::free);
  const HallStatusChipColors busyColors = hallStatusChipColors(core::TableStatus::occupied);
  const HallStatusChipColors heldColors = hallStatusChipColors(core::TableStatus::reserved);
  const std::pair<const char*, StatChip::Look> stats[] = {
      {"floor-stat-total", statLook(ui_kit::Icon::localCafe, nullptr)},
      {"hall-stat-free", statLook(ui_kit::Icon::checkCircleOutline, &freeColors)},
      {"hall-stat-occupied", statLook(ui_kit::Icon::radioButtonChecked, &busyColors)},
      {"hall-stat-reserved", statLook(ui_kit::Icon::timer, &heldColors)},
      {"hall-stat-occupancy", statLook(ui_kit::Icon::trendingUp, nullptr)},
  };
  // The index picks the tap: 0 clears the status, 1 to 3 toggle kStatuses[i - 1], and 4 keeps an
  // empty function. The order of kStatuses must therefore match the names above: i = 2, the
  // occupied chip, takes kStatuses[1].
  for (size_t i = 0; i < std::size(stats); ++i) {
    std::function<void()> tap;
    if (i == 0) tap = [this] { clearStatus(); };
    if (i >= 1 && i <= 3) tap = [this, status = kStatuses[i - 1]] { toggleStatus(status); };
    auto* chip = new StatChip(stats[i].second, std::move(tap));
    // The occupancy chip has no key of its own; it is found by its place.
    if (i != 4) chip->setObjectName(QString::fromLatin1(stats[i].first));
    m_statChips.push_back(chip);
  }
  m_myTablesChip = new FilterBtn(
      {}, false, [this] { setMyTables(!m_filter.myTables); }, ui_kit::Icon::person);
  m_myTablesChip->setObjectName(QStringLiteral("hall-my-tables"));
  const char* statusKeys[] = {"hall-status-all", "hall-status-free", "hall-status-occupied",
                              "hall-status-reserved"};
  for (size_t i = 0; i < 4; ++i) {
    // The first lambda is wrapped in std::function because two different lambda types have no
    // common type for the conditional operator. As with the figures, entry 0 clears and entry i
    // takes kStatuses[i - 1].
    auto* chip = new FilterBtn(
        {}, false,
        i == 0 ? std::function<void()>([this] { clearStatus(); })
               : [this, status = kStatuses[i - 1]] { toggleStatus(status); });
    chip->setObjectName(QString::fromLatin1(statusKeys[i]));
    m_statusChips.push_back(chip);
  }

  // Registered last, when the widgets that render refreshes already exist.
  m_consumer.render([this] { render(); });
}

// Pieces that stand in a body are deleted by Qt along with their parent, so just the parentless
// ones are deleted here and none is freed twice. A screen destroyed before its first show has
// placed none of them in a body.
FloorPlanScreen::~FloorPlanScreen() {
  // The pieces kept across layouts may stand outside the body just now.
  for (QWidget* kept :
       std::initializer_list<QWidget*>{m_search, m_grid, m_sidebar, m_myTablesChip}) {
    if (kept && kept->parent() == nullptr) delete kept;
  }
  for (QWidget* chip : m_statChips) {
    if (chip->parent() == nullptr) delete chip;
  }
  for (QWidget* chip : m_statusChips) {
    if (chip->parent() == nullptr) delete chip;
  }
}

// False while no user is known. The answer is part of layoutKey, so a change of user that flips it
// rebuilds the body.
bool FloorPlanScreen::isWaiter() const {
  return m_user && m_user->role == core::UserRole::waiter;
}

// The watches and the copies into members come before the m_placed check, so data that arrives
// while the screen is still unplaced is ready when showEvent builds the body.
void FloorPlanScreen::render() {
  const auto tablesState = m_consumer.watch(tablesByRoomProvider(std::nullopt));
  const auto tables = m_consumer.watch(tablesProvider);
  const auto rooms = m_consumer.watch(roomsProvider);
  m_user = m_consumer.watch(currentUserProvider);
  m_shift = m_consumer.watch(currentShiftProvider);
  const auto orders = m_consumer.watch(activeOrdersProvider);
  const auto overlays = m_consumer.watch(tableReservationOverlayProvider);
  const auto ticker = m_consumer.watch(reservationTickerProvider);
  (void)m_consumer.watch(reservationOverlayRefreshProvider);
  (void)m_consumer.watch(appLocalizationsProvider);

  // Rooms or tables that have not loaded count as empty lists here; the phase set below tells the
  // grid whether an empty hall is real.
  m_rooms = HallRooms(rooms.value_or(std::vector<core::Room>{}),
                      tables.value_or(std::vector<core::RestaurantTable>{}));
  // No value and an empty list differ: without a value _filtered passes a null pointer for the
  // orders, while an empty list means they loaded and none is open.
  m_openOrders.reset();
  if (orders.value()) m_openOrders = orders.value()->items();
  m_overlays = overlays.value().value_or(ReservationOverlayMap{});
  // Until the ticker has given a value, the time comes from the timer factory's clock, converted
  // to local time.
  m_now = ticker.value().value_or(m_consumer.read(timerFactoryProvider)->clock().now().toLocal());
  // Tables at hand win over an error, so a failed reload does not blank a hall that still has
  // data. With no tables, an error counts as failed unless a load is running; a retry after a
  // failure thus shows as loading.
  if (tables) {
    m_tablesPhase = static_cast<int>(HallGrid::Phase::shown);
  } else if (tablesState.hasError() && !tablesState.isLoading()) {
    m_tablesPhase = static_cast<int>(HallGrid::Phase::failed);
    m_tablesError = QString::fromStdString(tablesState.errorText());
  } else {
    m_tablesPhase = static_cast<int>(HallGrid::Phase::loading);
  }
  // Built once it stands in its window: a body made at the default size
  // would be laid out, styled and thrown away when the screen is placed.
  if (!m_placed) return;
  if (layoutKey() != m_builtLayout) rebuildBody();
  refreshControls();
  refreshGrid();
}

// Acts on the first show alone, since later renders keep the placed screen current. m_builtLayout
// starts empty and layoutKey always contains separators, so the first comparison always builds a
// body; refreshGrid and refreshControls then fill it.
void FloorPlanScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_placed || m_consumer.closed()) return;
  m_placed = true;
  if (layoutKey() != m_builtLayout) rebuildBody();
  refreshControls();
  refreshGrid();
}

// Settings can move the room filter through _filterMode, hence the key check. The refreshes run
// even when the key is unchanged, and the event still goes on to QWidget.
bool FloorPlanScreen::event(QEvent* event) {
  if (event->type() == PosSettingsChangeEvent::type() && m_placed && !m_consumer.closed()) {
    if (layoutKey() != m_builtLayout) rebuildBody();
    refreshControls();
    refreshGrid();
  }
  return QWidget::event(event);
}

// Resizing within the same layout leaves the body alone and lets Qt stretch it. The m_placed check
// keeps resizes before the first show from building at a passing size.
void FloorPlanScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_placed && !m_consumer.closed() && layoutKey() != m_builtLayout) {
    rebuildBody();
    refreshControls();
    refreshGrid();
  }
}

// Painted on the screen itself and not on the body, so the canvas stays the same when rebuildBody
// swaps the body.
void FloorPlanScreen::paintEvent(QPaintEvent*) {
  const auto tokens = ui_kit::AppColors::of(this);
  QPainter p(this);
  if (tokens.brightness == ui_kit::Brightness::dark) {
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, tokens.background);
    gradient.setColorAt(1, tokens.surfaceAlt);
    p.fillRect(rect(), gradient);
  } else {
    p.fillRect(rect(), ui_kit::HallTones::canvas());
  }
}

// Judged by the width of the whole window, not of this widget, together with the position chosen
// in the settings.
CategoryPosition FloorPlanScreen::_filterMode() const {
  const QWidget* w = window();
  return resolveTableFilterPosition(ps(this).tableFilterPosition, w ? w->width() : width());
}

// Joins the facts that decide the structure of the body; a difference in any field causes a
// rebuild. Thresholds enter as 0 or 1, not as pixels: a window growing from one pixel below
// kCompactWidth to exactly that width turns the third field from 0 to 1, while further growth
// leaves it at 1. A new structural choice in rebuildBody needs a field here, or the old body stays
// up when it changes.
QString FloorPlanScreen::layoutKey() const {
  const QWidget* w = window();
  const int windowWidth = w ? w->width() : width();
  return QStringLiteral("%1|%2|%3|%4|%5|%6")
      .arg(usesMobileLayout(this))
      .arg(static_cast<int>(_filterMode()))
      .arg(windowWidth >= kCompactWidth)
      .arg(width() >= kStatsRowWidth)
      .arg(static_cast<bool>(m_inputs.onSkipTable))
      .arg(isWaiter());
}

void FloorPlanScreen::rebuildBody() {
  m_builtLayout = layoutKey();
  // Take the kept pieces out of the old body before it goes.
  for (QWidget* kept :
       std::initializer_list<QWidget*>{m_search, m_grid, m_sidebar, m_myTablesChip}) {
    kept->setParent(nullptr);
  }
  for (QWidget* chip : m_statChips) chip->setParent(nullptr);
  for (QWidget* chip : m_statusChips) chip->setParent(nullptr);
  if (m_body) {
    m_root->removeWidget(m_body);
    // Deletion waits for the event loop, so a handler still running in a widget of the old body
    // can finish. The kept pieces had to be detached first, because a deleted widget takes its
    // children with it.
    m_body->deleteLater();
  }
  // These pointed into the old body and would dangle. The branches below set the ones their layout
  // has: the desktop side layout makes neither a room row nor a room column, so both stay null
  // there.
  m_roomRow = nullptr;
  m_roomColumn = nullptr;
  m_shiftLabel = nullptr;
  m_body = new QWidget;
  m_body->setObjectName(QStringLiteral("floor-plan-canvas"));
  m_root->addWidget(m_body);

  const QWidget* w = window();
  const double windowWidth = w ? w->width() : width();
  const bool mobile = usesMobileLayout(this);
  const bool side = _filterMode() == CategoryPosition::side;
  const double gutter = hallGutterFor(windowWidth);
  const double gap = hallGridGapFor(windowWidth);
  if (!mobile) {
    auto* page = new QVBoxLayout(m_body);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    if (side) {
      auto* row = new QHBoxLayout;
      // No bottom margin, so the grid reaches the lower edge or the skip bar, which brings its own
      // margins.
      row->setContentsMargins(qRound(gutter), qRound(gutter), qRound(gutter), 0);
      row->setSpacing(qRound(gutter));
      auto* left = new QVBoxLayout;
      left->setSpacing(qRound(gap));
      left->addWidget(m_search);
      left->addWidget(m_sidebar, 1);
      auto* leftBox = new QWidget;
      leftBox->setLayout(left);
      // A layout set on a widget takes its margins from the style; zero keeps the search field and
      // sidebar flush with the column's fixed width.
      left->setContentsMargins(0, 0, 0, 0);
      leftBox->setFixedWidth(qRound(hallLeftColumnWidth(this)));
      row->addWidget(leftBox);
      auto* main = new QVBoxLayout;
      main->setSpacing(qRound(gap));
      main->addWidget(makeToolbar());
      main->addWidget(m_grid, 1);
      row->addLayout(main, 1);
      page->addLayout(row, 1);
    } else {
      // The page has no side margins, so the room row and grid span the full width, while the
      // figures get their side gutters from statsBox.
      page->setContentsMargins(0, qRound(gutter), 0, 0);
      page->setSpacing(qRound(gap));
      auto* statsBox = new QWidget;
      auto* statsLayout = new QVBoxLayout(statsBox);
      statsLayout->setContentsMargins(qRound(gutter), 0, qRound(gutter), 0);
      statsLayout->addWidget(makeStats(true));
      page->addWidget(statsBox);
      m_roomRow = new QWidget;
      page->addWidget(sidewaysRow(m_roomRow));
      page->addWidget(m_grid, 1);
    }
    if (m_inputs.onSkipTable) {
      auto* bar = new QWidget;
      auto* barLayout = new QHBoxLayout(bar);
      barLayout->setContentsMargins(qRound(gutter), qRound(gap), qRound(gutter), qRound(gap));
      barLayout->addWidget(makeSkipButton());
      page->addWidget(bar);
    }
    return;
  }
  // The mobile layout from here on adds the header itself and does not place the sidebar, which
  // stays parentless until a side layout on a wide screen takes it back.
  auto* column = new QVBoxLayout(m_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(qRound(s(this, 8)));
  column->addWidget(makeHeader());
  if (m_inputs.onSkipTable) {
    auto* skip = new QWidget;
    auto* skipLayout = new QHBoxLayout(skip);
    skipLayout->setContentsMargins(12, 0, 12, 0);
    skipLayout->addWidget(makeSkipButton());
    column->addWidget(skip);
  }
  auto* statsBox = new QWidget;
  auto* statsLayout = new QVBoxLayout(statsBox);
  statsLayout->setContentsMargins(12, 0, 12, 0);
  // The same comparison is a field of layoutKey, so crossing kCompactWidth makes this row anew.
  statsLayout->addWidget(makeStats(windowWidth >= kCompactWidth));
  column->addWidget(statsBox);
  if (!side) {
    m_roomRow = new QWidget;
    column->addWidget(sidewaysRow(m_roomRow));
    column->addWidget(m_grid, 1);
  } else {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    m_roomColumn = new QWidget;
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clearBackground(scroll);
    scroll->setWidget(m_roomColumn);
    // Must follow setWidget, which turns autoFillBackground on for the widget it is given; set
    // earlier, it would be undone and the column would hide the canvas.
    m_roomColumn->setAutoFillBackground(false);
    scroll->setFixedWidth(qRound(s(this, 168)));
    scroll->setObjectName(QStringLiteral("hall-room-column"));
    row->addWidget(scroll);
    row->addWidget(m_grid, 1);
    column->addLayout(row, 1);
  }
}

// Filters the stored copies afresh on each call, so the result follows the last render and the
// current filter. The pointer to the orders is valid for this call, as m_openOrders owns them.
std::vector<core::RestaurantTable> FloorPlanScreen::_filtered() const {
  const std::optional<std::string> userId =
      m_user ? std::optional<std::string>(m_user->id) : std::nullopt;
  return hallFiltered(m_rooms, m_filter, m_openOrders ? &*m_openOrders : nullptr, userId);
}

// Hands the grid a complete new model each time. Tables and their room labels are filled in the
// shown phase alone; in the loading and failed phases both stay empty.
void FloorPlanScreen::refreshGrid() {
  HallGrid::Model model{.phase = static_cast<HallGrid::Phase>(m_tablesPhase),
                        .error = m_tablesError,
                        .overlays = m_overlays,
                        .now = m_now,
                        .myTables = m_filter.myTables,
                        .mobile = usesMobileLayout(this)};
  if (model.phase == HallGrid::Phase::shown) {
    model.tables = _filtered();
    for (const core::RestaurantTable& table : model.tables) {
      model.roomLabels.emplace(table.id, text(m_rooms.roomLabelOf(table)));
    }
  }
  m_grid->setModel(std::move(model));
}

// Runs the change at once, before the refreshes read m_filter. It calls it a single time, which
// lets the callers' lambdas capture by reference and move their arguments out.
void FloorPlanScreen::applyFilter(const std::function<void(HallFilter&)>& change) {
  change(m_filter);
  refreshControls();
  refreshGrid();
}

void FloorPlanScreen::selectRoom(std::optional<std::string> roomId) {
  applyFilter([&](HallFilter& f) { f.room = std::move(roomId); });
}

void FloorPlanScreen::setSearch(std::string text) {
  // An unchanged text returns early, so a repeated signal costs no filtering.
  if (text == m_filter.search) return;
  applyFilter([&](HallFilter& f) { f.search = std::move(text); });
}

void FloorPlanScreen::setMyTables(bool on) {
  applyFilter([&](HallFilter& f) { f.myTables = on; });
}

// At most one status is set at a time. With free set, toggling free clears it and toggling
// occupied replaces it; with none set, the comparison with an empty optional is false, so the
// status is set.
void FloorPlanScreen::toggleStatus(core::TableStatus status) {
  applyFilter([&](HallFilter& f) {
    if (f.status == status) {
      f.status.reset();
    } else {
      f.status = status;
    }
  });
}

void FloorPlanScreen::clearStatus() {
  applyFilter([](HallFilter& f) { f.status.reset(); });
}

}  // namespace cashier
