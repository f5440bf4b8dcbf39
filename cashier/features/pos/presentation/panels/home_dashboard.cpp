/*
 * Builds the home page: a grid of dashboard cards in a scroll area, with a round-ended orders
 * button floating over it. The consumer's render callback reads the texts and the counts and
 * passes them to build(), which replaces all cards, updates the button and ends in relayout().
 * Relayout() alone sets positions: it also runs on resize, on show, when the safe area changes and
 * when a scroll bar alters the width of the viewport. HomeScreen only wraps the dashboard so that
 * it fills the screen.
 */
#include "cashier/features/pos/presentation/panels/home_dashboard.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/safe_area_scope.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/pos/domain/order_type_rules.h"
#include "cashier/features/pos/presentation/panels/dashboard_section.h"
#include "cashier/features/pos/providers/dashboard_counts_provider.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/home_texts.h"
#include "ui_kit/dashboard_colors.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_modal_tones.h"

namespace cashier {

namespace texts = homeTexts;
using ui_kit::DashboardColors;

namespace {

// Used to choose the number of columns. It is not a hard limit: a visible scroll bar can leave the
// cards slightly narrower.
constexpr double kMinCardWidth = 300;
// Free space below the last card, so that it can be scrolled clear of the orders button. At scale
// 1 the button is 84 high and stands 40 above the bottom, covering 124 of these 150.
constexpr double kScrollBottomInset = 150;
const QString kDash = QStringLiteral("\u2014");

// The rows' right-hand side for a count: green (or `present`) when known, a
// grey dash while its source loads.
void putCount(DashboardRow::Data& row, std::optional<int64_t> count, const QColor& present) {
  // A known count of 0 is shown as 0 in `present`; only an absent one gives the dash.
  if (count) {
    row.count = count;
    row.valueColor = present;
  } else {
    row.value = kDash;
    row.valueColor = DashboardColors::grey();
  }
}

// Goes into the row's text rather than its count, because the number carries a suffix. No free
// tables is still a known number and stays green.
void putFreeText(DashboardRow::Data& row, const AppLocalizations& l10n,
                 std::optional<int64_t> freeTables) {
  row.value = freeTables ? QString::number(*freeTables) + l10n.text(texts::kFreeSuffix) : kDash;
  row.valueColor = freeTables ? DashboardColors::green() : DashboardColors::grey();
}

bool allows(const std::vector<core::OrderType>& types, core::OrderType type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// `context` only supplies the scale. The label has no parent yet; the layout it is added to gives
// it one.
QLabel* whiteLabel(QWidget* context, const QString& text, double pixelSize, bool bold) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setPixelSize(qRound(scaledSize(context, pixelSize)));
  font.setBold(bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ui_kit::PosModalTones::onAccent());
  label->setPalette(palette);
  return label;
}

// The shift card's header: who works the shift and since when.
QWidget* shiftHeader(QWidget* context, const AppLocalizations& l10n, const HomeInputs& in) {
  auto* header = new QWidget;
  auto* column = new QVBoxLayout(header);
  const int pad = qRound(scaledSize(context, 16));
  column->setContentsMargins(pad, 0, pad, 0);
  column->setSpacing(qRound(scaledSize(context, 4)));
  // Equal stretches above and below keep the two lines in the middle of whatever height the card
  // gives the header.
  column->addStretch(1);
  // Shortens a name that is wider than the card instead of forcing the card wider.
  auto* name = new ui_kit::ElidedLabel(QString::fromStdString(in.user.name));
  name->setObjectName(QStringLiteral("home-shift-user"));
  name->setAlignment(Qt::AlignCenter);
  QFont font = name->font();
  font.setPixelSize(qRound(scaledSize(context, 20)));
  font.setBold(true);
  name->setFont(font);
  QPalette palette = name->palette();
  palette.setColor(QPalette::WindowText, ui_kit::PosModalTones::onAccent());
  name->setPalette(palette);
  column->addWidget(name);
  auto* since = whiteLabel(context, texts::sinceText(l10n, in.shift.startTime), 15, false);
  since->setObjectName(QStringLiteral("home-shift-since"));
  since->setAlignment(Qt::AlignCenter);
  column->addWidget(since);
  column->addStretch(1);
  return header;
}

}  // namespace

// Starts from the toolkit's usual corner spot and moves inward by the rest, so the gap to both
// edges is exactly the inset. In a 1000 by 700 body at the origin, a 200 by 84 button with inset
// 40 lands at (760, 576).
QPointF HomeFabLocation::place(const QRectF& body, const QSizeF& fab) const {
  const QPointF endFloat(body.right() - kToolkitMargin - fab.width(),
                         body.bottom() - kToolkitMargin - fab.height());
  const double inward = m_inset - kToolkitMargin;
  return endFloat - QPointF(inward, inward);
}

OrdersFab::OrdersFab(const QString& label, std::optional<int64_t> openOrders, QWidget* parent)
    : QAbstractButton(parent), m_label(label), m_count(openOrders) {
  setObjectName(QStringLiteral("ordersFab"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

// The new text can change the width the button needs. It stands in no layout, so it is relayout()
// that applies the new size hint.
void OrdersFab::setCount(const QString& label, std::optional<int64_t> openOrders) {
  m_label = label;
  m_count = openOrders;
  updateGeometry();
  update();
}

QString OrdersFab::countText() const {
  return m_count ? QString::number(*m_count) : kDash;
}

namespace {
QFont fabFont(const QWidget* fab) {
  QFont font = fab->font();
  font.setPixelSize(qRound(scaledSize(fab, 22)));
  font.setBold(true);
  return font;
}
}  // namespace

// Adds up the same steps paintEvent() walks through, so a change to a gap or size must be made in
// both. At scale 1, a label 100 wide and a count 12 wide give 28 + 30 + 12 + 100 + 14 + 34 + 24 =
// 242.
QSize OrdersFab::sizeHint() const {
  const auto s = [this](double n) { return scaledSize(this, n); };
  const double label = QFontMetricsF(fabFont(this)).horizontalAdvance(m_label);
  const double count = QFontMetricsF(fabFont(this)).horizontalAdvance(countText());
  const double pill = std::max(s(34), count + s(16));
  return {qRound(s(28) + s(30) + s(12) + label + s(14) + pill + s(24)), qRound(s(84))};
}

void OrdersFab::paintEvent(QPaintEvent*) {
  const auto s = [this](double n) { return scaledSize(this, n); };
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = rect();
  painter.setPen(Qt::NoPen);
  painter.setBrush(DashboardColors::green());
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

  double x = s(28);
  ui_kit::paintIcon(painter, QRectF(x, 0, s(30), box.height()), ui_kit::Icon::menu,
                    ui_kit::PosModalTones::onAccent(), s(30));
  x += s(30) + s(12);
  const QFont labelFont = fabFont(this);
  painter.setFont(labelFont);
  painter.setPen(ui_kit::PosModalTones::onAccent());
  const double labelWidth = QFontMetricsF(labelFont).horizontalAdvance(m_label);
  // The spare pixel keeps rounding of the measured width from cutting off the last letter.
  painter.drawText(QRectF(x, 0, labelWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   m_label);
  x += labelWidth + s(14);
  const QFont countFont = fabFont(this);
  const QString count = countText();
  // At least as wide as it is high, so a short count sits in a circle; a count 40 wide stretches
  // it to 56 at scale 1.
  const double pillWidth =
      std::max(s(34), QFontMetricsF(countFont).horizontalAdvance(count) + s(16));
  const QRectF pill(x, (box.height() - s(34)) / 2, pillWidth, s(34));
  QColor pillFill(ui_kit::PosModalTones::onAccent());
  pillFill.setAlphaF(0.25);
  painter.setPen(Qt::NoPen);
  painter.setBrush(pillFill);
  painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  painter.setFont(countFont);
  painter.setPen(ui_kit::PosModalTones::onAccent());
  painter.drawText(pill, Qt::AlignCenter, count);
}

HomeDashboard::HomeDashboard(Consumer& consumer, HomeInputs inputs, QWidget* parent)
    : QWidget(parent),
      m_inputs(std::move(inputs)),
      m_scroll(new QScrollArea(this)),
      m_page(new QWidget),
      m_fab(new OrdersFab(QString(), std::nullopt, this)) {
  setObjectName(QStringLiteral("home-dashboard"));
  m_scroll->setObjectName(QStringLiteral("home-dashboard-scroll"));
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The page's size is set by relayout(); a resizable scroll area would override it.
  m_scroll->setWidgetResizable(false);
  m_scroll->setWidget(m_page);
  m_scroll->viewport()->setAutoFillBackground(false);
  m_page->setAutoFillBackground(false);  // setWidget turns it on
  // The viewport can change width while the dashboard itself does not, and resizeEvent() would
  // miss that.
  m_scroll->viewport()->installEventFilter(this);
  connect(m_fab, &QAbstractButton::clicked, this, [this] {
    if (m_inputs.onOpenQueue) m_inputs.onOpenQueue();
  });
  consumer.render([this, &consumer] {
    const AppLocalizations& l10n = *consumer.watch(appLocalizationsProvider);
    build(l10n, consumer.watch(dashboardCountsProvider));
  });
}

// Collects the rows of each card first, then deletes the old cards and creates new ones. Nothing
// is kept from one build to the next, so pointers to cards or rows must not be held across a call.
void HomeDashboard::build(const AppLocalizations& l10n, const DashboardCounts& counts) {
  const HomeInputs& in = m_inputs;
  const auto types = allowedOrderTypes(in.user.role == core::UserRole::waiter, in.user);
  const bool takeaway = allows(types, core::OrderType::takeaway);
  const bool delivery = allows(types, core::OrderType::delivery);
  const bool dineIn = allows(types, core::OrderType::dineIn);
  const auto orderType = [&in](core::OrderType type) {
    // Holds its own copy of the callback and the type, so it doesn't depend on the lambda or the
    // inputs it was made from. Without a callback the tap does nothing.
    return [onOrderType = in.onOrderType, type] {
      if (onOrderType) onOrderType(type);
    };
  };
  const auto row = [&l10n](const char* id, const LocalizedText& label,
                           std::function<void()> onTap) {
    return DashboardRow::Data{.key = QStringLiteral("home-row-") + QString::fromUtf8(id),
                              .label = l10n.text(label),
                              .onTap = std::move(onTap)};
  };

  std::vector<DashboardRow::Data> cash;
  cash.push_back(row("openOrders", texts::kOpenOrders, in.onOpenActiveOrders));
  putCount(cash.back(), counts.activeOrders, DashboardColors::green());
  if (takeaway) {
    cash.push_back(row("quickCheck", texts::kQuickCheck, orderType(core::OrderType::takeaway)));
    cash.back().value = l10n.text(texts::kNoTable);
    cash.back().valueColor = DashboardColors::grey();
    cash.push_back(row("takeaway", texts::kTakeaway, in.onOpenTakeawayOrders));
    putCount(cash.back(), counts.takeawayOrders, DashboardColors::green());
  }
  if (delivery) {
    cash.push_back(row("delivery", texts::kDelivery, in.onOpenDeliveryOrders));
    putCount(cash.back(), counts.deliveryOrders, DashboardColors::blue());
  }
  cash.push_back(row("closedOrders", texts::kClosedOrders, in.onOpenClosedOrders));
  // Here a missing callback hides the row, as it does for cash movement, closing the shift and
  // reports. The other rows stay visible and ignore the tap.
  if (in.onOpenDebts) cash.push_back(row("debts", texts::kDebts, in.onOpenDebts));
  // Fast-food mode has no guests card, so its way to the tables goes into this one.
  if (in.isFastfood && dineIn) {
    cash.push_back(row("dineIn", texts::kDineIn, orderType(core::OrderType::dineIn)));
    putFreeText(cash.back(), l10n, counts.freeTables);
  }
  if (in.onCashMovement) {
    cash.push_back(row("cashMovement", texts::kCashInOut, in.onCashMovement));
    // Replaces the "home-row-" key set by the helper; the row takes it as its object name.
    cash.back().key = QStringLiteral("homeCashMovement");
    cash.back().background = DashboardColors::lightGreen();
  }

  // Filled in fast-food mode too, but then dropped: these are plain data, and no widget exists
  // until card() makes one.
  std::vector<DashboardRow::Data> guests;
  if (dineIn) {
    guests.push_back(row("floorPlan", texts::kFloorPlan, orderType(core::OrderType::dineIn)));
    putFreeText(guests.back(), l10n, counts.freeTables);
  }
  guests.push_back(row("reservations", texts::kBanquets, in.onOpenReservations));
  putCount(guests.back(), counts.reservationsToday, DashboardColors::grey());

  std::vector<DashboardRow::Data> kitchen;
  kitchen.push_back(row("readyToServe", texts::kReadyToServe, in.onOpenReadyDishes));
  putCount(kitchen.back(), counts.readyOrders, DashboardColors::green());

  std::vector<DashboardRow::Data> shift;
  if (in.onCloseShift) shift.push_back(row("closeShift", texts::kCloseShift, in.onCloseShift));
  if (in.onOpenReports) shift.push_back(row("reports", texts::kShiftReports, in.onOpenReports));
  shift.push_back(row("settings", texts::kSettings, in.onOpenSettings));
  shift.push_back(row("logout", texts::kLogOut, in.onSwitchUser));

  // Deleting a section deletes its rows with it. This can happen while a row is still handling the
  // tap that led here, which is why a row runs a copy of its action.
  for (const auto& card : m_cards) delete card.data();
  m_cards.clear();
  const auto card = [this](DashboardSection::Data data, std::vector<DashboardRow::Data> rows) {
    std::vector<DashboardRow*> made;
    // Created without a parent; the section adopts them when it puts them in its column.
    for (auto& r : rows) made.push_back(new DashboardRow(std::move(r)));
    auto* section = new DashboardSection(std::move(data), std::move(made), m_page);
    m_cards.emplace_back(section);
  };
  // The order of these calls is the order of the cards in the grid, from left to right and then
  // down.
  card({.key = QStringLiteral("home-card-cash"),
        .title = l10n.text(texts::kCash),
        .color = DashboardColors::green()},
       std::move(cash));
  if (!in.isFastfood) {
    card({.key = QStringLiteral("home-card-guests"),
          .title = l10n.text(texts::kGuests),
          .color = DashboardColors::blue()},
         std::move(guests));
  }
  card({.key = QStringLiteral("home-card-kitchen"),
        .title = l10n.text(texts::kKitchen),
        .color = DashboardColors::darkSlate()},
       std::move(kitchen));
  // The title stays empty because the header widget takes its place. It holds two lines, hence a
  // header of 96 instead of the default 60.
  card({.key = QStringLiteral("home-card-shift"),
        .title = {},
        .headerContent = shiftHeader(this, l10n, in),
        .color = DashboardColors::green(),
        .headerHeight = 96,
        .rowHeight = 84},
       std::move(shift));
  // Qt leaves a child hidden when it is added to a parent that is already visible, so cards made
  // by a later build would not appear without this.
  for (const auto& section : m_cards) section->show();
  m_fab->setCount(l10n.text(texts::kOrders), counts.activeOrders);
  relayout();
}

// Comparing with the width last laid out ignores changes in height alone and keeps relayout(),
// which can itself make a scroll bar appear, from running again without need. The event is only
// observed and goes on to the viewport.
bool HomeDashboard::eventFilter(QObject* watched, QEvent* event) {
  // A scroll bar that comes or goes changes the room for the cards.
  if (watched == m_scroll->viewport() && event->type() == QEvent::Resize &&
      m_scroll->viewport()->width() != m_laidOutWidth) {
    relayout();
  }
  return QWidget::eventFilter(watched, event);
}

void HomeDashboard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

// The window and the safe area above this widget may have been unknown while it was being built,
// so both are looked up again.
void HomeDashboard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  relayout();
}

void HomeDashboard::relayout() {
  // The scope may change when the widget moves to another parent. The old one is disconnected
  // first, or its changes would still trigger a layout here.
  if (SafeAreaScope* scope = SafeAreaScope::nearest(this); scope != m_safeArea) {
    if (m_safeArea) disconnect(m_safeArea, nullptr, this, nullptr);
    m_safeArea = scope;
    if (scope != nullptr) connect(scope, &SafeAreaScope::changed, this, [this] { relayout(); });
  }
  const QRect safe = SafeAreaScope::safeRect(this);
  const double g = hallGutterFor(window()->width());
  const int gutter = qRound(g);
  // There is no gutter at the bottom: the cards scroll right to the edge of the safe area.
  m_scroll->setGeometry(safe.adjusted(gutter, gutter, -gutter, 0));

  // The columns count on the page's width; a scroll bar, where one shows,
  // narrows the cards rather than taking a column.
  const double page = m_scroll->width();
  m_laidOutWidth = m_scroll->viewport()->width();
  const double w = m_laidOutWidth;
  const int cardCount = static_cast<int>(m_cards.size());
  // n columns need n cards and n - 1 gutters, hence the gutter added on both sides of the
  // division. A page of 1000 with a gutter of 20 gives 1020 / 320, so 3 columns. There are never
  // more columns than cards, and the inner max keeps the bounds valid when there are none.
  m_columns = std::clamp(static_cast<int>(std::floor((page + g) / (kMinCardWidth + g))), 1,
                         std::max(1, cardCount));
  const double cardWidth = (w - (m_columns - 1) * g) / m_columns;
  double top = 0;
  for (int first = 0; first < cardCount; first += m_columns) {
    int rowHeight = 0;
    for (int i = first; i < std::min(cardCount, first + m_columns); ++i) {
      DashboardSection* section = m_cards[static_cast<size_t>(i)];
      const int height = section->sizeHint().height();
      const double left = (i - first) * (cardWidth + g);
      // Rounds both edges rather than the width, so fractions don't add up across the row. At
      // width 1001, with 3 columns and a gutter of 20, the cards get 320, 321 and 320, and the
      // last ends exactly at 1001.
      section->setGeometry(qRound(left), qRound(top), qRound(left + cardWidth) - qRound(left),
                           height);
      // The tallest card sets where the next row starts; shorter ones keep their own height and
      // leave space below.
      rowHeight = std::max(rowHeight, height);
    }
    top += rowHeight + g;
  }
  // Takes back the gutter added after the last row, so that only the bottom inset follows it.
  if (cardCount > 0) top -= g;
  m_page->resize(qRound(w), qRound(top + scaledSize(this, kScrollBottomInset)));

  m_fab->resize(m_fab->sizeHint());
  m_fab->move(HomeFabLocation(scaledSize(this, 40)).place(safe, m_fab->size()).toPoint());
  // Keeps the button above the scroll area, where it can be seen and clicked.
  m_fab->raise();
}

// The column has no margins, since the dashboard keeps clear of the safe area and adds its gutters
// itself. Adding the dashboard to it makes the screen its parent.
HomeScreen::HomeScreen(Consumer& consumer, HomeInputs inputs, QWidget* parent)
    : QWidget(parent),
      m_dashboard(makeConsumerWidget<HomeDashboard>(consumer.container(), std::move(inputs))) {
  setObjectName(QStringLiteral("HomeScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_dashboard);
}

}  // namespace cashier

#include "moc_home_dashboard.cpp"
