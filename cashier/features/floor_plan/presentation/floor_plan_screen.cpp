#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/widgets/cashier_header.h"
#include "cashier/features/floor_plan/presentation/hall_colors.h"
#include "cashier/features/floor_plan/presentation/hall_controls.h"
#include "cashier/features/floor_plan/presentation/hall_grid.h"
#include "cashier/features/floor_plan/presentation/hall_sidebar.h"
#include "cashier/features/floor_plan/presentation/painted_part.h"
#include "cashier/features/floor_plan/presentation/table_settings.h"
#include "cashier/features/floor_plan/providers/reservation_overlay_providers.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/domain/order_type_rules.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr int kCompactWidth = 768;
constexpr int kStatsRowWidth = 1000;

constexpr LocalizedText kTitle{"Floor plan", "План столов", "Stollar rejasi", "Столлар режаси"};
constexpr LocalizedText kSubtitle{
    "Pick a table and start the order", "Выберите стол и начните заказ",
    "Stolni tanlang va buyurtmani boshlang", "Столни танланг ва буюртмани бошланг"};
constexpr LocalizedText kTableSettings{"Table settings", "Настройки стола", "Stol sozlamalari",
                                       "Стол созламалари"};
constexpr LocalizedText kSettings{"Settings", "Настройки", "Sozlamalar", "Созламалар"};
constexpr LocalizedText kSearch{"Search table", "Поиск стола", "Stol qidirish", "Стол қидириш"};
constexpr LocalizedText kSkip{"Continue without a table", "Продолжить без стола",
                              "Stolsiz davom etish", "Столсиз давом этиш"};
constexpr LocalizedText kMyTables{"My tables", "Мои столы", "Mening stollarim", "Менинг столларим"};
constexpr LocalizedText kAll{"All", "Все", "Barchasi", "Барчаси"};
constexpr LocalizedText kFree{"Free", "Свободно", "Bo'sh", "Бўш"};
constexpr LocalizedText kOccupied{"Occupied", "Занято", "Band", "Банд"};
constexpr LocalizedText kReserved{"Reserved", "Бронь", "Bron", "Брон"};
constexpr LocalizedText kTotal{"Total", "Всего", "Jami", "Жами"};
constexpr LocalizedText kOccupancy{"Occupancy", "Загрузка", "Bandlik", "Бандлик"};
constexpr LocalizedText kAllRooms{"All rooms", "Все залы", "Hamma xonalar", "Ҳамма хоналар"};
constexpr LocalizedText kTakeaway{"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"};
constexpr LocalizedText kDelivery{"Delivery", "Доставка", "Yetkazib berish", "Етказиб бериш"};

// The phone menu's two switches, in Uzbek in every language.
const char* const kAskGuest = "toggle_ask_guest";
const char* const kShowGuests = "toggle_show_guests";

constexpr core::TableStatus kStatuses[] = {core::TableStatus::free, core::TableStatus::occupied,
                                           core::TableStatus::reserved};

QString text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

const LocalizedText& statusWord(core::TableStatus status) {
  switch (status) {
    case core::TableStatus::occupied:
      return kOccupied;
    case core::TableStatus::reserved:
      return kReserved;
    default:
      return kFree;
  }
}

// The hall's search: a search icon, and a 2-wide green border while it has the focus.
class HallSearchField : public QLineEdit {
 public:
  HallSearchField() {
    setObjectName(QStringLiteral("hall-search-field"));
    setFrame(false);
    setClearButtonEnabled(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Polish || event->type() == PosSettingsChangeEvent::type()) {
      setMinimumHeight(qRound(std::max(s(this, 48), 40.0)));
      setTextMargins(qRound(s(this, 38)), 0, qRound(s(this, 10)), 0);
    }
    return QLineEdit::event(event);
  }
  void paintEvent(QPaintEvent* event) override {
    const auto tokens = ui_kit::AppColors::of(this);
    {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      const bool focused = hasFocus();
      const double width = focused ? 2 : 1;
      const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
      p.setPen(QPen(focused ? QColor::fromRgba(hall_colors::kFocusGreen) : tokens.border, width));
      p.setBrush(tokens.surface);
      p.drawRoundedRect(box, s(this, 10), s(this, 10));
    }
    QLineEdit::paintEvent(event);
    QPainter p(this);
    const double icon = s(this, 20);
    ui_kit::paintIcon(p, QRectF(s(this, 12), (height() - icon) / 2, icon, icon),
                      ui_kit::Icon::search, tokens.textSecondary, icon);
  }
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    update();
  }
};

// A scrolling area that lets the canvas show through.
void clearBackground(QScrollArea* scroll) {
  QPalette palette = scroll->palette();
  palette.setColor(QPalette::Window, Qt::transparent);
  palette.setColor(QPalette::Base, Qt::transparent);
  scroll->setPalette(palette);
  scroll->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
}

// A row of chips that scrolls sideways.
QScrollArea* sidewaysRow(QWidget* row) {
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Swiped or wheeled sideways; a bar would eat the chips' height.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  clearBackground(scroll);
  scroll->setWidget(row);
  // The area fills what it is given; the canvas shows through.
  row->setAutoFillBackground(false);
  return scroll;
}

void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
}

}  // namespace

FloorPlanScreen::FloorPlanScreen(Consumer& consumer, Inputs inputs, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_inputs(std::move(inputs)) {
  setObjectName(QStringLiteral("FloorPlanScreen"));
  m_root = new QVBoxLayout(this);
  m_root->setContentsMargins(0, 0, 0, 0);
  m_root->setSpacing(0);

  auto* search = new HallSearchField;
  connect(search, &QLineEdit::textChanged, this,
          [this](const QString& typed) { setSearch(typed.toStdString()); });
  m_search = search;
  m_grid = new HallGrid(
      m_consumer.container(), [this](const core::RestaurantTable& table) { _onTableTap(table); },
      [this] { m_consumer.container().invalidate(tablesByRoomProvider(std::nullopt)); });
  m_sidebar = new HallSidebar({});
  m_sidebar->setObjectName(QStringLiteral("hall-sidebar"));

  // The five figures, made once so that their changes can fade.
  const auto statLook = [](ui_kit::Icon icon, const HallStatusChipColors* colors) {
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
    auto* chip = new FilterBtn(
        {}, false,
        i == 0 ? std::function<void()>([this] { clearStatus(); })
               : [this, status = kStatuses[i - 1]] { toggleStatus(status); });
    chip->setObjectName(QString::fromLatin1(statusKeys[i]));
    m_statusChips.push_back(chip);
  }

  m_consumer.render([this] { render(); });
}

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

bool FloorPlanScreen::isWaiter() const {
  return m_user && m_user->role == core::UserRole::waiter;
}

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

  m_rooms = HallRooms(rooms.value_or(std::vector<core::Room>{}),
                      tables.value_or(std::vector<core::RestaurantTable>{}));
  m_openOrders.reset();
  if (orders.value()) m_openOrders = orders.value()->items();
  m_overlays = overlays.value().value_or(ReservationOverlayMap{});
  m_now = ticker.value().value_or(m_consumer.read(timerFactoryProvider)->clock().now().toLocal());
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

void FloorPlanScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_placed || m_consumer.closed()) return;
  m_placed = true;
  if (layoutKey() != m_builtLayout) rebuildBody();
  refreshControls();
  refreshGrid();
}

bool FloorPlanScreen::event(QEvent* event) {
  if (event->type() == PosSettingsChangeEvent::type() && m_placed && !m_consumer.closed()) {
    if (layoutKey() != m_builtLayout) rebuildBody();
    refreshControls();
    refreshGrid();
  }
  return QWidget::event(event);
}

void FloorPlanScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_placed && !m_consumer.closed() && layoutKey() != m_builtLayout) {
    rebuildBody();
    refreshControls();
    refreshGrid();
  }
}

void FloorPlanScreen::paintEvent(QPaintEvent*) {
  const auto tokens = ui_kit::AppColors::of(this);
  QPainter p(this);
  if (tokens.brightness == ui_kit::Brightness::dark) {
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, tokens.background);
    gradient.setColorAt(1, tokens.surfaceAlt);
    p.fillRect(rect(), gradient);
  } else {
    p.fillRect(rect(), QColor::fromRgba(hall_colors::kCanvas));
  }
}

CategoryPosition FloorPlanScreen::_filterMode() const {
  const QWidget* w = window();
  return resolveTableFilterPosition(ps(this).tableFilterPosition, w ? w->width() : width());
}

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
    m_body->deleteLater();
  }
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
      row->setContentsMargins(qRound(gutter), qRound(gutter), qRound(gutter), 0);
      row->setSpacing(qRound(gutter));
      auto* left = new QVBoxLayout;
      left->setSpacing(qRound(gap));
      left->addWidget(m_search);
      left->addWidget(m_sidebar, 1);
      auto* leftBox = new QWidget;
      leftBox->setLayout(left);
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
    m_roomColumn->setAutoFillBackground(false);
    scroll->setFixedWidth(qRound(s(this, 168)));
    scroll->setObjectName(QStringLiteral("hall-room-column"));
    row->addWidget(scroll);
    row->addWidget(m_grid, 1);
    column->addLayout(row, 1);
  }
}

QWidget* FloorPlanScreen::makeSkipButton() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const QWidget* w = window();
  const bool wide = (w ? w->width() : width()) >= kCompactWidth;
  auto* skip = new ui_kit::PosButton({.label = l10n.text(kSkip),
                                      .onPressed =
                                          [this] {
                                            if (m_inputs.onSkipTable) m_inputs.onSkipTable();
                                          },
                                      .icon = ui_kit::Icon::arrowForward,
                                      .color = QColor::fromRgba(hall_colors::kGreen),
                                      .minWidth = std::numeric_limits<qreal>::infinity(),
                                      .height = s(this, wide ? 72 : 52)});
  skip->setObjectName(QStringLiteral("skip-table-button"));
  return skip;
}

QWidget* FloorPlanScreen::makeStats(bool withSearch) {
  const QWidget* w = window();
  const bool phoneRow = (w ? w->width() : width()) < kCompactWidth;
  const double g = ps(this).globalScale;
  QWidget* chips = new QWidget;
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(qRound((phoneRow ? 6 : 10) * g));
  for (StatChip* chip : m_statChips) chipRow->addWidget(chip, phoneRow ? 1 : 0);
  QWidget* stats = chips;
  if (!phoneRow) {
    chipRow->addStretch(1);
    auto* scroll = sidewaysRow(chips);
    scroll->setFixedHeight(m_statChips.front()->sizeHint().height() + 4);
    stats = scroll;
  }
  if (!withSearch) return stats;
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("hall-stats-bar"));
  const bool row = width() >= kStatsRowWidth;
  QBoxLayout* layout = row ? static_cast<QBoxLayout*>(new QHBoxLayout(bar))
                           : static_cast<QBoxLayout*>(new QVBoxLayout(bar));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(qRound(s(this, 10)));
  layout->addWidget(stats, 1);
  if (row) {
    m_search->setFixedWidth(qRound(s(this, 320)));
  } else {
    m_search->setMinimumWidth(0);
    m_search->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  layout->addWidget(m_search, 0, row ? Qt::AlignVCenter : Qt::Alignment());
  return bar;
}

QWidget* FloorPlanScreen::makeToolbar() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(qRound(10 * ps(this).globalScale));
  if (isWaiter()) layout->addWidget(m_myTablesChip);
  for (FilterBtn* chip : m_statusChips) layout->addWidget(chip);
  layout->addStretch(1);
  auto* scroll = sidewaysRow(row);
  scroll->setObjectName(QStringLiteral("hall-toolbar"));
  scroll->setFixedHeight(qRound(std::max(s(this, 64), 44.0)) + 6);
  return scroll;
}

QWidget* FloorPlanScreen::makeHeader() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto tokens = ui_kit::AppColors::of(this);
  const QWidget* w = window();
  const bool phone = (w ? w->width() : width()) < kCompactWidth;
  auto* header = new QWidget;
  header->setObjectName(QStringLiteral("hall-header"));
  auto* column = new QVBoxLayout(header);
  column->setContentsMargins(12, 10, 12, 10);
  auto* row = new QHBoxLayout;
  column->addLayout(row);
  if (m_inputs.onBack) {
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("hall-back"));
    back->setText(ui_kit::iconLigature(ui_kit::Icon::arrowBack));
    back->setFont(ui_kit::iconFont(s(this, 24)));
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] {
      if (m_inputs.onBack) m_inputs.onBack();
    });
    row->addWidget(back);
  }
  auto* titles = new QVBoxLayout;
  auto* title = ui_kit::styledLabel(l10n.text(kTitle), qRound(s(this, phone ? 18 : 22)),
                                    QFont::Bold, tokens.textPrimary);
  title->setObjectName(QStringLiteral("hall-title"));
  titles->addWidget(title);
  if (!phone) {
    auto* subtitle = ui_kit::styledLabel(l10n.text(kSubtitle), qRound(s(this, 13)), QFont::Normal,
                                         tokens.textSecondary);
    subtitle->setObjectName(QStringLiteral("hall-subtitle"));
    titles->addWidget(subtitle);
  }
  row->addLayout(titles, 1);
  if (phone) {
    auto* menuButton = new QToolButton;
    menuButton->setObjectName(QStringLiteral("hall-phone-menu"));
    menuButton->setToolTip(l10n.text(kSettings));
    menuButton->setText(ui_kit::iconLigature(ui_kit::Icon::tune));
    menuButton->setFont(ui_kit::iconFont(s(this, 24)));
    menuButton->setAutoRaise(true);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuButton);
    const PosSettings& settings = ps(this);
    const auto addSwitch = [&](const char* value, const char* label, bool on) {
      QAction* action = menu->addAction(QString::fromUtf8(label));
      action->setObjectName(QString::fromLatin1(value));
      action->setData(QString::fromLatin1(value));
      action->setCheckable(true);
      action->setChecked(on);
    };
    addSwitch(kAskGuest, "Mehmonlar sonini so'rash", settings.askGuestCount);
    addSwitch(kShowGuests, "Mehmonlar sonini ko'rsatish", settings.tableShowGuests);
    connect(menu, &QMenu::triggered, this, [this](QAction* action) {
      const QString value = action->data().toString();
      updateSettings(this, [value](const PosSettings& old) {
        return old.copyWith([&](PosSettings& next) {
          if (value == QLatin1String(kAskGuest)) next.askGuestCount = !next.askGuestCount;
          if (value == QLatin1String(kShowGuests)) next.tableShowGuests = !next.tableShowGuests;
        });
      });
    });
    menuButton->setMenu(menu);
    row->addWidget(menuButton);
    column->addWidget(m_search);
    m_search->setMinimumWidth(0);
    m_search->setMaximumWidth(QWIDGETSIZE_MAX);
    return header;
  }
  auto* clockColumn = new QVBoxLayout;
  auto* clock = new HeaderClock(m_consumer.read(timerFactoryProvider), tokens.textPrimary,
                                tokens.textSecondary);
  clockColumn->addWidget(clock, 0, Qt::AlignRight);
  auto* shiftLabel =
      ui_kit::styledLabel({}, qRound(s(this, 12)), QFont::Normal, tokens.textSecondary);
  shiftLabel->setObjectName(QStringLiteral("hall-shift-number"));
  clockColumn->addWidget(shiftLabel, 0, Qt::AlignRight);
  m_shiftLabel = shiftLabel;
  row->addLayout(clockColumn);
  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::VLine);
  divider->setFixedWidth(1);
  row->addWidget(divider);
  const QString name = m_user ? text(m_user->name) : QString();
  auto* avatar = new QLabel(initialsOf(name));
  avatar->setObjectName(QStringLiteral("hall-avatar"));
  avatar->setAlignment(Qt::AlignCenter);
  avatar->setFixedSize(qRound(s(this, 40)), qRound(s(this, 40)));
  {
    QPalette palette = avatar->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(hall_colors::kAvatar));
    palette.setColor(QPalette::WindowText, QColor::fromRgba(hall_colors::kDeepGreen));
    avatar->setPalette(palette);
    avatar->setAutoFillBackground(true);
    avatar->setFont(partFont(font(), s(this, 15), 700));
  }
  row->addWidget(avatar);
  auto* who = new QVBoxLayout;
  auto* nameLabel =
      ui_kit::styledLabel(name, qRound(s(this, 14)), QFont::DemiBold, tokens.textPrimary);
  nameLabel->setObjectName(QStringLiteral("hall-user-name"));
  who->addWidget(nameLabel);
  auto* roleLabel = ui_kit::styledLabel(m_user ? localized(l10n, m_user->role) : QString(),
                                        qRound(s(this, 12)), QFont::Normal, tokens.textSecondary);
  roleLabel->setObjectName(QStringLiteral("hall-user-role"));
  who->addWidget(roleLabel);
  row->addLayout(who);
  if (m_user && !isWaiter()) {
    auto* settingsButton = new QToolButton;
    settingsButton->setObjectName(QStringLiteral("hall-table-settings"));
    settingsButton->setToolTip(l10n.text(kTableSettings));
    settingsButton->setText(ui_kit::iconLigature(ui_kit::Icon::tune));
    settingsButton->setFont(ui_kit::iconFont(s(this, 24)));
    settingsButton->setAutoRaise(true);
    connect(settingsButton, &QToolButton::clicked, this,
            [this] { openTableSettings(this, m_user, m_consumer.container()); });
    row->addWidget(settingsButton);
  }
  return header;
}

void FloorPlanScreen::refreshControls() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto tokens = ui_kit::AppColors::of(this);
  const std::vector<core::RestaurantTable>& all = m_rooms.tables();
  const bool phone = isPhone(this);
  m_search->setPlaceholderText(l10n.text(kSearch));

  // Statistics, over all tables.
  const auto look = [&](size_t i) { return m_statChips[i]->look(); };
  StatChip::Look total = look(0);
  total.label = l10n.text(kTotal);
  total.value = QString::number(all.size());
  total.background = tokens.surface;
  total.border = tokens.border;
  total.accent = tokens.textPrimary;
  total.active = !m_filter.status;
  total.compact = phone;
  m_statChips[0]->setLook(total);
  for (size_t i = 0; i < 3; ++i) {
    StatChip::Look chip = look(i + 1);
    chip.label = l10n.text(statusWord(kStatuses[i]));
    chip.value = QString::number(hallCount(all, kStatuses[i]));
    chip.active = m_filter.status == kStatuses[i];
    chip.compact = phone;
    m_statChips[i + 1]->setLook(chip);
  }
  StatChip::Look occupancy = look(4);
  occupancy.label = l10n.text(kOccupancy);
  occupancy.value = QString::number(hallOccupancyOf(all)) + QStringLiteral("%");
  occupancy.background = QColor::fromRgba(hall_colors::kOccupancyBackground);
  occupancy.border = QColor::fromRgba(hall_colors::kOccupancyBorder);
  occupancy.accent = QColor::fromRgba(hall_colors::kOccupancyAccent);
  occupancy.compact = phone;
  m_statChips[4]->setLook(occupancy);

  // The toolbar's chips.
  m_myTablesChip->setState(l10n.text(kMyTables), m_filter.myTables);
  m_statusChips[0]->setState(l10n.text(kAll), !m_filter.status);
  for (size_t i = 0; i < 3; ++i) {
    m_statusChips[i + 1]->setState(l10n.text(statusWord(kStatuses[i])) + QStringLiteral(" (") +
                                       QString::number(hallCount(all, kStatuses[i])) +
                                       QStringLiteral(")"),
                                   m_filter.status == kStatuses[i]);
  }

  // The hall sidebar.
  if (m_sidebar->parent() != nullptr && _filterMode() == CategoryPosition::side &&
      !usesMobileLayout(this)) {
    const std::vector<core::OrderType> allowed =
        m_user ? allowedOrderTypes(isWaiter(), *m_user) : std::vector<core::OrderType>{};
    const auto allows = [&](core::OrderType type) {
      return std::find(allowed.begin(), allowed.end(), type) != allowed.end();
    };
    const auto countOf = [&](core::OrderType type) -> std::optional<int64_t> {
      if (!allows(type) || !m_openOrders) return std::nullopt;
      return openOrdersOfType(*m_openOrders, type);
    };
    const HallRooms& rooms = m_rooms;
    std::vector<HallBucket> buckets = hallBuckets({
        .allRoomsLabel = l10n.text(kAllRooms).toStdString(),
        .deliveryLabel = l10n.text(kDelivery).toStdString(),
        .deliveryCount = countOf(core::OrderType::delivery),
        .roomDepth = [&rooms](const core::Room& room) { return rooms.roomDepth(room); },
        .roomIdOf =
            [](const core::RestaurantTable& t) { return std::optional(HallRooms::roomIdOf(t)); },
        .roomIdsInScope =
            [&rooms](const std::string& id) {
              const auto scope = rooms.roomIdsInScope(id);
              return std::vector<std::string>(scope.begin(), scope.end());
            },
        .rooms = m_rooms.orderedRooms(),
        .tables = all,
        .takeawayLabel = l10n.text(kTakeaway).toStdString(),
        .takeawayCount = countOf(core::OrderType::takeaway),
    });
    std::erase_if(buckets, [&](const HallBucket& b) {
      return (b.kind == HallBucketKind::takeaway && !allows(core::OrderType::takeaway)) ||
             (b.kind == HallBucketKind::delivery && !allows(core::OrderType::delivery));
    });
    int selected = 0;
    if (m_filter.room) {
      selected = -1;
      for (size_t i = 0; i < buckets.size(); ++i) {
        if (buckets[i].kind == HallBucketKind::room && buckets[i].roomId == m_filter.room) {
          selected = static_cast<int>(i);
        }
      }
    }
    if (m_sidebar->inputs().buckets != buckets || m_sidebar->inputs().selectedIndex != selected) {
      m_sidebar->setInputs({.buckets = std::move(buckets),
                            .selectedIndex = selected,
                            .onSelected = [this](const HallBucket& bucket) {
                              switch (bucket.kind) {
                                case HallBucketKind::allRooms:
                                  selectRoom(std::nullopt);
                                  return;
                                case HallBucketKind::room:
                                  selectRoom(bucket.roomId);
                                  return;
                                case HallBucketKind::takeaway:
                                  if (m_inputs.onOrderType)
                                    m_inputs.onOrderType(core::OrderType::takeaway);
                                  return;
                                case HallBucketKind::delivery:
                                  if (m_inputs.onOrderType)
                                    m_inputs.onOrderType(core::OrderType::delivery);
                                  return;
                              }
                            }});
    }
  }
  if (m_shiftLabel) {
    static_cast<QLabel*>(m_shiftLabel)
        ->setText(m_shift && m_shift->status == core::ShiftStatus::open ? text(m_shift->shiftNumber)
                                                                        : QString());
  }
  if (m_roomRow) fillRoomRow();
  if (m_roomColumn) fillRoomColumn();
}

void FloorPlanScreen::fillRoomRow() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  auto* layout = static_cast<QHBoxLayout*>(m_roomRow->layout());
  if (layout == nullptr) {
    layout = new QHBoxLayout(m_roomRow);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(qRound(s(this, 8)));
  }
  clearLayout(layout);
  if (isWaiter()) {
    auto* mine = new FilterBtn(
        l10n.text(kMyTables), m_filter.myTables, [this] { setMyTables(!m_filter.myTables); },
        ui_kit::Icon::person);
    mine->setObjectName(QStringLiteral("hall-room-mine"));
    layout->addWidget(mine);
  }
  auto* all = new FilterBtn(l10n.text(kAll), !m_filter.room && !m_filter.myTables, [this] {
    applyFilter([](HallFilter& f) {
      f.room.reset();
      f.myTables = false;
    });
  });
  all->setObjectName(QStringLiteral("hall-room-all"));
  layout->addWidget(all);
  for (const core::Room& room : m_rooms.orderedRooms()) {
    const QString label =
        QString(static_cast<qsizetype>(2 * m_rooms.roomDepth(room)), QLatin1Char(' ')) +
        text(room.name) + QStringLiteral(" (") + QString::number(m_rooms.tableCountForRoom(room)) +
        QStringLiteral(")");
    auto* chip =
        new FilterBtn(label, m_filter.room == room.id, [this, id = room.id] { selectRoom(id); });
    chip->setObjectName(QStringLiteral("hall-room-") + text(room.id));
    layout->addWidget(chip);
  }
  layout->addStretch(1);
}

void FloorPlanScreen::fillRoomColumn() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  auto* layout = static_cast<QVBoxLayout*>(m_roomColumn->layout());
  if (layout == nullptr) {
    layout = new QVBoxLayout(m_roomColumn);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
  }
  clearLayout(layout);
  auto* all = new SideFilterItem(l10n.text(kAll), std::nullopt, 0, !m_filter.room,
                                 [this] { selectRoom(std::nullopt); });
  all->setObjectName(QStringLiteral("hall-side-filter-all"));
  layout->addWidget(all);
  for (const core::Room& room : m_rooms.orderedRooms()) {
    auto* item = new SideFilterItem(text(room.name), m_rooms.tableCountForRoom(room),
                                    m_rooms.roomDepth(room), m_filter.room == room.id,
                                    [this, id = room.id] { selectRoom(id); });
    item->setObjectName(QStringLiteral("hall-side-filter-") + text(room.id));
    layout->addWidget(item);
  }
  layout->addStretch(1);
}

std::vector<core::RestaurantTable> FloorPlanScreen::_filtered() const {
  const std::optional<std::string> userId =
      m_user ? std::optional<std::string>(m_user->id) : std::nullopt;
  return hallFiltered(m_rooms, m_filter, m_openOrders ? &*m_openOrders : nullptr, userId);
}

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

void FloorPlanScreen::applyFilter(const std::function<void(HallFilter&)>& change) {
  change(m_filter);
  refreshControls();
  refreshGrid();
}

void FloorPlanScreen::selectRoom(std::optional<std::string> roomId) {
  applyFilter([&](HallFilter& f) { f.room = std::move(roomId); });
}

void FloorPlanScreen::setSearch(std::string text) {
  if (text == m_filter.search) return;
  applyFilter([&](HallFilter& f) { f.search = std::move(text); });
}

void FloorPlanScreen::setMyTables(bool on) {
  applyFilter([&](HallFilter& f) { f.myTables = on; });
}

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
