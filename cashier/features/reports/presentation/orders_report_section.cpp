/*
 * Loads one page of the range's orders at a time and draws it as a list of cards above a pager. A
 * refresh, a page change and a range with other ends all meet in _startLoad, which raises
 * m_generation, draws the spinner and spawns _load. _load gathers its outcome in locals and copies
 * it to the members only if its generation is still the newest, then draws again and emits
 * loaded(). _draw rebuilds list and pager from those members alone, so they must be set before it
 * is called. The row widgets are thrown away and made anew at each draw, so no pointer to one may
 * be kept across a draw.
 */
#include "cashier/features/reports/presentation/orders_report_section.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/order_badges.h"
#include "cashier/features/fiscal/providers/fiscal_providers.h"
#include "cashier/features/pos/presentation/modals/order_details_modal.h"
#include "cashier/features/pos/presentation/panels/kitchen_badges.h"
#include "cashier/features/print/application/receipt_texts.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/reports/providers/reports_providers.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/reports/report_texts.h"
#include "cashier/l10n/reports/x_report_texts.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/icons.h"
#include "ui_kit/report_screen_tones.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace {

constexpr double kRowGap = 8;

// Sizes are given unscaled and go through scaledSize. The floor of 1 is there because QFont takes
// no pixel size of zero or less, which a small scale could round to.
QLabel* textLabel(QWidget* parent, const char* key, const QString& text, double size,
                  QFont::Weight weight, const QColor& ink) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromUtf8(key));
  QFont font = label->font();
  font.setPixelSize(std::max(1, qRound(scaledSize(parent, size))));
  font.setWeight(weight);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ink);
  label->setPalette(palette);
  return label;
}

// The icon is text: its ligature drawn in the icon font. That is why the colour goes into
// ButtonText and why the button's font must stay the icon font.
QToolButton* iconButton(QWidget* parent, const char* key, ui_kit::Icon icon, const QString& tip,
                        const QColor& ink, double size) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromUtf8(key));
  button->setAutoRaise(true);
  button->setFont(ui_kit::iconFont(scaledSize(parent, size)));
  button->setText(ui_kit::iconLigature(icon));
  button->setToolTip(tip);
  button->setCursor(Qt::PointingHandCursor);
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, ink);
  button->setPalette(palette);
  return button;
}

// The order's status as a small pill.
class StatusBadge : public QLabel {
 public:
  // Text and both colours are picked together by status. Only completed and cancelled have their
  // own look; every other status shares one label and one pair of tones.
  StatusBadge(const AppLocalizations& l10n, core::OrderStatus status, QWidget* parent)
      : QLabel(parent) {
    using ui_kit::ReportScreenTones;
    setObjectName(QStringLiteral("report-order-status"));
    switch (status) {
      case core::OrderStatus::completed:
        setText(l10n.text(reportTexts::kCompleted));
        m_ground = ReportScreenTones::completedGround();
        m_ink = ReportScreenTones::completedInk();
        break;
      case core::OrderStatus::cancelled:
        setText(l10n.text(reportTexts::kStatusCancelled));
        m_ground = ReportScreenTones::cancelledGround();
        m_ink = ReportScreenTones::cancelledInk();
        break;
      default:
        setText(l10n.text(reportTexts::kOtherStatus));
        m_ground = ReportScreenTones::otherGround();
        m_ink = ReportScreenTones::otherInk();
        break;
    }
    QFont font = this->font();
    font.setPixelSize(std::max(1, qRound(scaledSize(parent, 11))));
    font.setWeight(QFont::Bold);
    setFont(font);
    const int padX = qRound(scaledSize(parent, 8));
    const int padY = qRound(scaledSize(parent, 3));
    // QLabel adds its contents margins to its size hint, so this padding is what makes the pill
    // larger than its text.
    setContentsMargins(padX, padY, padX, padY);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, m_ink);
    setPalette(palette);
  }

  [[nodiscard]] QColor ground() const { return m_ground; }
  [[nodiscard]] QColor ink() const { return m_ink; }

 protected:
  // Paints the rounded ground first and lets QLabel put the text on top. The inner block ends the
  // painter before the base class opens its own, since a widget can have only one active painter
  // at a time.
  void paintEvent(QPaintEvent* event) override {
    {
      QPainter painter(this);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(m_ground);
      const double radius = scaledSize(this, 10);
      painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    QLabel::paintEvent(event);
  }

 private:
  QColor m_ground;
  QColor m_ink;
};

// One order of the page: id and time, badges and line count, total, print.
class OrderRow : public QFrame {
 public:
  // Everything shown is fixed at construction: the row has no update path, and a change in the
  // order, language or fiscal state means a new row.
  OrderRow(ProviderContainer& container, const AppLocalizations& l10n, const core::Order& order,
           const QString& shortId, const QString& time, FiscalBadgeState fiscalState,
           std::function<void()> onTap, std::function<void()> onReprint, QWidget* parent)
      : QFrame(parent), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("report-order-row"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The width is read once, in unscaled pixels. At 599 the row takes padding 8, gap 8 and a 13
    // total; at 600 it takes 14, 16 and 15. A window resized later changes the layout only when
    // the rows are next rebuilt.
    const bool compact = window()->width() < 600;
    const ui_kit::AppColorTokens tokens = ui_kit::AppColorsScope::of(parent);
    const int pad = qRound(scaledSize(parent, compact ? 8 : 14));
    const int gap = qRound(scaledSize(parent, compact ? 8 : 16));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(gap);

    auto* idColumn = new QVBoxLayout;
    idColumn->setSpacing(qRound(scaledSize(parent, 2)));
    QLabel* id = textLabel(this, "report-order-id", QStringLiteral("#") + shortId, 14, QFont::Bold,
                           tokens.textPrimary);
    QFont mono = id->font();
    mono.setStyleHint(QFont::Monospace);
    mono.setFamily(QStringLiteral("monospace"));
    id->setFont(mono);
    idColumn->addWidget(id);
    QLabel* when = textLabel(this, "report-order-time", time, 11, QFont::Normal, tokens.textMuted);
    QFont monoSmall = when->font();
    monoSmall.setStyleHint(QFont::Monospace);
    monoSmall.setFamily(QStringLiteral("monospace"));
    when->setFont(monoSmall);
    idColumn->addWidget(when);
    // Every row's badges start at one edge, however long its id.
    id->setMinimumWidth(QFontMetrics(mono).horizontalAdvance(QStringLiteral("#MMMMMMMM")));
    row->addLayout(idColumn);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(qRound(scaledSize(parent, 4)));
    auto* badges = new QWidget(this);
    badges->setObjectName(QStringLiteral("report-order-badges"));
    auto* flow = new ui_kit::FlowLayout(qRound(scaledSize(parent, 6)),
                                        qRound(scaledSize(parent, 4)), badges);
    flow->setLeftAligned(true);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(new StatusBadge(l10n, order.status, badges));
    flow->addWidget(new OrderSyncBadge(l10n, order.syncState(), badges));
    // Both factories may answer null, meaning this order has no such badge; the flow then simply
    // holds fewer items.
    if (auto* platform = AggregatorBadge::forOrder(container, order.source, badges)) {
      flow->addWidget(platform);
    }
    if (auto* fiscal = FiscalBadge::forState(container, fiscalState, badges)) {
      flow->addWidget(fiscal);
    }
    middle->addWidget(badges);
    QLabel* items = textLabel(this, "report-order-items",
                              QString::number(order.items.size()) + l10n.text(reportTexts::kItems),
                              12, QFont::Normal, tokens.textMuted);
    middle->addWidget(items);
    row->addLayout(middle, 1);

    QLabel* total = textLabel(this, "report-order-total",
                              QString::fromStdString(core::NumExt::currency(order.total)),
                              compact ? 13 : 15, QFont::Bold, tokens.textPrimary);
    row->addWidget(total);

    QToolButton* print =
        iconButton(this, "report-order-reprint", ui_kit::Icon::print,
                   l10n.text(reportTexts::kReprint), ui_kit::ReportScreenTones::accent(), 22);
    // The button takes its own mouse events, so a print click does not also count as a tap on the
    // row. The handler is copied to a local before it runs, so the callable lives through the call
    // even if the connection holding it goes away meanwhile.
    QObject::connect(print, &QToolButton::clicked, this, [onReprint = std::move(onReprint)] {
      const auto run = onReprint;
      run();
    });
    row->addWidget(print);
    m_ground = tokens.surface;
    m_edge = tokens.border;
  }

 protected:
  // The m_edge shape is the card moved down one pixel, so it shows as a thin line under it. The
  // card gives up 1.5 pixels at the bottom for that: in a row 60 high it spans 0.5 to 58.5 and the
  // edge 1.5 to 59.5, still inside the widget. The half pixels centre the 1-pixel pen on whole
  // pixels.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = scaledSize(this, 10);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_edge);
    painter.drawRoundedRect(card.translated(0, 1), radius, radius);
    painter.setPen(QPen(ui_kit::ReportScreenTones::cardBorder(), 1));
    painter.setBrush(m_ground);
    painter.drawRoundedRect(card, radius, radius);
  }

  // A tap counts on release, and only with the left button and the pointer still over the row, so
  // dragging off the row cancels it.
  void mouseReleaseEvent(QMouseEvent* event) override {
    QFrame::mouseReleaseEvent(event);
    if (m_onTap && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
      // Called through a copy, so the callable outlives the call even if the row is destroyed
      // during it.
      const auto onTap = m_onTap;
      onTap();
    }
  }

 private:
  std::function<void()> m_onTap;
  QColor m_ground;
  QColor m_edge;
};

// Up to eight characters are shown whole, longer ids are cut to eight: "a1b2c3d4-e5f6" gives
// "a1b2c3d4". OrderRow sizes its id column for "#" and eight wide letters, so a longer cut here
// needs a wider column there.
QString shortIdOf(const std::string& id) {
  const QString whole = QString::fromStdString(id);
  return whole.size() < 9 ? whole : whole.left(8);
}

// Formats the moment's own civil fields with no zone conversion, each padded to two digits: hour
// 9, minute 5 gives "09:05".
QString timeOf(const core::DateTime& at) {
  const auto civil = at.civil();
  return QStringLiteral("%1:%2")
      .arg(civil.hour, 2, 10, QLatin1Char('0'))
      .arg(civil.minute, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Builds every widget once; later draws only switch pages, refill the rows and update the pager.
// The order in which pages join m_pages matters: loading 0, error 1, empty 2, list 3, and
// _buildList picks the list by its index.
OrdersSection::OrdersSection(Consumer& consumer, ReportRange range, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_range(std::move(range)) {
  setObjectName(QStringLiteral("report-section-orders"));
  const ui_kit::AppColorTokens tokens = ui_kit::AppColorsScope::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* body = new QWidget(this);
  m_pages = new QStackedLayout(body);
  m_loading = new QWidget(body);
  m_loading->setObjectName(QStringLiteral("report-orders-loading"));
  auto* spinning = new QVBoxLayout(m_loading);
  auto* spinner = new ui_kit::Spinner(scaledSize(this, 3), m_loading);
  const int spin = qRound(scaledSize(this, 32));
  spinner->setFixedSize(spin, spin);
  spinning->addWidget(spinner, 0, Qt::AlignCenter);
  m_pages->addWidget(m_loading);
  // Besides making the label, this adds it to m_pages, so the order of the calls below sets the
  // page indexes.
  const auto centred = [this, body](const char* key, const QColor& ink) {
    QLabel* label = textLabel(body, key, QString(), 14, QFont::Normal, ink);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    const int pad = qRound(scaledSize(this, 24));
    label->setContentsMargins(pad, pad, pad, pad);
    m_pages->addWidget(label);
    return label;
  };
  m_error = centred("report-orders-error", ui_kit::ReportScreenTones::error());
  m_empty = centred("report-orders-empty", tokens.textMuted);
  auto* scroll = new QScrollArea(body);
  scroll->setObjectName(QStringLiteral("report-orders-list"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  // Made without a parent because setWidget below hands it to the scroll area, which then owns it.
  m_rows = new QWidget;
  m_rowColumn = new QVBoxLayout(m_rows);
  const int margin = qRound(scaledSize(this, 16));
  m_rowColumn->setContentsMargins(margin, margin, margin, margin);
  m_rowColumn->setSpacing(qRound(scaledSize(this, kRowGap)));
  // This stretch stays the last item of the column for good. It pushes a short list to the top,
  // and _buildList both clears down to it and inserts rows before it.
  m_rowColumn->addStretch(1);
  scroll->setWidget(m_rows);
  // The scroll area paints what it holds; the tab's ground shows through.
  m_rows->setAutoFillBackground(false);
  m_pages->addWidget(scroll);
  column->addWidget(body, 1);

  auto* divider = new QFrame(this);
  divider->setFixedHeight(qMax(1, qRound(scaledSize(this, 1))));
  divider->setAutoFillBackground(true);
  QPalette line = divider->palette();
  line.setColor(QPalette::Window, tokens.divider);
  divider->setPalette(line);
  column->addWidget(divider);

  auto* pager = new QWidget(this);
  pager->setObjectName(QStringLiteral("report-orders-pager"));
  auto* pagerRow = new QHBoxLayout(pager);
  const int pagerPad = qRound(scaledSize(this, 6));
  pagerRow->setContentsMargins(pagerPad, pagerPad, pagerPad, pagerPad);
  pagerRow->addStretch(1);
  m_previous = iconButton(pager, "report-orders-previous", ui_kit::Icon::chevronLeft, QString(),
                          tokens.textPrimary, 24);
  m_pageLabel =
      textLabel(pager, "report-orders-page", QString(), 14, QFont::Bold, tokens.textPrimary);
  m_next = iconButton(pager, "report-orders-next", ui_kit::Icon::chevronRight, QString(),
                      tokens.textPrimary, 24);
  m_refresh = iconButton(pager, "report-orders-refresh", ui_kit::Icon::refresh, QString(),
                         tokens.textPrimary, 22);
  pagerRow->addWidget(m_previous);
  pagerRow->addWidget(m_pageLabel);
  pagerRow->addWidget(m_next);
  pagerRow->addSpacing(qRound(scaledSize(this, 12)));
  pagerRow->addWidget(m_refresh);
  pagerRow->addStretch(1);
  // The page is read when the click comes, not when the connection is made, so each click moves on
  // from the current page.
  connect(m_previous, &QToolButton::clicked, this, [this] { goToPage(m_page - 1); });
  connect(m_next, &QToolButton::clicked, this, [this] { goToPage(m_page + 1); });
  connect(m_refresh, &QToolButton::clicked, this, [this] { refresh(); });
  column->addWidget(pager);

  // Must come last: it draws at once, and drawing touches the list pages and all of the pager's
  // widgets.
  _startLoad();
}

void OrdersSection::setRange(ReportRange range) {
  // Compared before the move below overwrites m_range. A range that differs in neither end is
  // still stored, but the page and the rows stay as they are.
  const bool moved = range.from != m_range.from || range.to != m_range.to;
  m_range = std::move(range);
  if (!moved) return;
  m_page = 0;
  _startLoad();
}

// Pages count from 0 and a negative one is ignored. There is no upper check here: the next button
// is kept within the last page by _buildPager, which disables it there.
void OrdersSection::goToPage(int page) {
  if (page < 0) return;
  m_page = page;
  _startLoad();
}

void OrdersSection::refresh() {
  _startLoad();
}

// m_orders, m_failure and m_total keep the previous load's values until the new one lands. The
// list hides them because _buildList looks at m_loaded first, while the pager goes on using the
// old total: with 120 orders, going on from "2 / 3" reads "3 / 3" at once, before any answer.
void OrdersSection::_startLoad() {
  ++m_generation;
  m_loaded = false;
  m_thrown.reset();
  _draw();
  // The load gets its own copies of generation, range and page, so later changes to the members do
  // not reach a load already under way.
  spawn(_load(m_generation, m_range, m_page));
}

// Nothing the tab shows is written before the generation check near the end. If load 4 is still
// waiting when load 5 starts, load 4 finds 4 != 5 on its return and leaves, whichever of the two
// answers first.
QCoro::Task<> OrdersSection::_load(int generation, ReportRange range, int page) {
  std::shared_ptr<const Failure> failure;
  int64_t total = 0;
  std::vector<core::Order> orders;
  std::optional<QString> thrown;
  const std::shared_ptr<ReportsRepository> repository = m_consumer.read(reportsRepositoryProvider);
  // With no repository the load asks nothing and ends like any other failed one, through the same
  // drawing and signal.
  if (!repository) {
    failure = std::make_shared<NetworkFailure>(kReportsNoClient);
  } else {
    try {
      auto call = repository->orders(std::move(range), page, kPageSize);
      Result<ReportOrdersPage> read = co_await std::move(call);
      if (read) {
        ReportOrdersPage got = std::move(read).value();
        total = got.total;
        orders = std::move(got.items);
      } else {
        // A failure the repository returns is kept as an object and shown by its message.
        // Something thrown is kept as text instead and gets the load-failed wording in front,
        // which is why the two are stored apart.
        failure = read.sharedFailure();
      }
    } catch (...) {
      thrown = QString::fromStdString(describeError(std::current_exception()));
    }
  }
  // Counted before the check below, so a superseded load is counted too.
  ++m_finishedLoads;
  if (generation != m_generation) co_return;
  // Reads as (failure || thrown) ? 0 : total, and has to come before the moves below empty both. A
  // total of 0 makes one page, so after a failed load the next button is off.
  m_total = failure || thrown ? 0 : total;
  m_failure = std::move(failure);
  m_thrown = std::move(thrown);
  m_orders = std::move(orders);
  // Set before the draw, which would otherwise show the spinner again; the signal follows the draw
  // so that listeners find the new rows in place.
  m_loaded = true;
  _draw();
  Q_EMIT loaded();
}

void OrdersSection::_draw() {
  // The rows follow the fiscal snapshot and the language.
  m_consumer.render([this] {
    _buildList();
    _buildPager();
  });
}

// The closing stretch has no widget and is skipped. Visibility is asked relative to m_rows, so the
// rows count even while the tab itself is hidden.
std::vector<QWidget*> OrdersSection::rows() const {
  std::vector<QWidget*> shown;
  for (int i = 0; i < m_rowColumn->count(); ++i) {
    QWidget* row = m_rowColumn->itemAt(i)->widget();
    if (row != nullptr && row->isVisibleTo(m_rows)) shown.push_back(row);
  }
  return shown;
}

QString OrdersSection::shownState() const {
  QWidget* shown = m_pages->currentWidget();
  return shown != nullptr ? shown->objectName() : QString();
}

// The states are tried in a fixed order: loading, thrown, failure, empty, list. Each one returns
// early, so the rows are made only for a finished load that brought orders.
void OrdersSection::_buildList() {
  // Both watches stand before the early returns, so a draw that ends at the spinner or an error
  // has still asked for the language and the fiscal snapshot.
  const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
  const AsyncValue<FiscalOrdersSnapshot> fiscal = m_consumer.watch(fiscalOrdersProvider);
  // The old rows go at once: none of them is found or tapped again.
  while (m_rowColumn->count() > 1) {
    // The item taken from the layout is ours to delete.
    const std::unique_ptr<QLayoutItem> item(m_rowColumn->takeAt(0));
    // Deleting a layout item does not delete its widget, so the widget is dealt with on its own
    // below.
    QWidget* old = item->widget();
    if (old == nullptr) continue;
    // Hidden now but deleted later: the draw may have been set off from one of these rows' own
    // handlers, and deleting the row there would pull it from under the running event.
    old->hide();
    old->deleteLater();
  }
  if (!m_loaded) {
    m_pages->setCurrentWidget(m_loading);
    return;
  }
  if (m_thrown) {
    m_error->setText(l10n.text(reportTexts::kLoadFailed) + *m_thrown);
    m_pages->setCurrentWidget(m_error);
    return;
  }
  if (m_failure) {
    m_error->setText(QString::fromStdString(m_failure->message()));
    m_pages->setCurrentWidget(m_error);
    return;
  }
  if (m_orders.empty()) {
    m_empty->setText(l10n.text(reportTexts::kNoOrders));
    m_pages->setCurrentWidget(m_empty);
    return;
  }
  // An error, or a snapshot not there yet, is replaced by an empty one. The orders are listed
  // either way; only their fiscal badges depend on it.
  const FiscalOrdersSnapshot snapshot =
      fiscal.hasError() ? FiscalOrdersSnapshot{} : fiscal.valueOr(FiscalOrdersSnapshot{});
  ProviderContainer& container = m_consumer.container();
  int at = 0;
  for (const core::Order& order : m_orders) {
    // The handlers capture the order by value. m_orders is replaced by the next load, so a
    // reference into it would dangle.
    auto* row = new OrderRow(
        container, l10n, order, shortIdOf(order.id), timeOf(order.createdAt),
        snapshot.badgeFor(order), [this, order] { spawn(_openDetails(order)); },
        [this, order] { spawn(_reprint(order)); }, m_rows);
    // Inserting at a rising index keeps the repository's order and leaves the stretch at the end.
    m_rowColumn->insertWidget(at++, row);
  }
  // Index 3 is the scroll area, the fourth page added in the constructor; no member points to it.
  m_pages->setCurrentIndex(3);
}

void OrdersSection::_buildPager() {
  const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
  // Division rounded up, with an empty total still one page: 0 and 50 orders give 1, 51 gives 2,
  // 120 gives 3.
  const int64_t pages = m_total == 0 ? 1 : (m_total - 1) / kPageSize + 1;
  // The buttons are made without tips; setting them here lets them follow the language.
  m_previous->setToolTip(l10n.text(reportTexts::kPreviousPage));
  m_next->setToolTip(l10n.text(reportTexts::kNextPage));
  m_refresh->setToolTip(l10n.text(reportTexts::kRefresh));
  m_previous->setEnabled(m_page > 0);
  // m_page counts from 0 and the label from 1. With 3 pages, m_page 1 reads "2 / 3" and can go on
  // (2 < 3); m_page 2 cannot (3 < 3 fails).
  m_next->setEnabled(m_page + 1 < pages);
  m_pageLabel->setText(QString::number(m_page + 1) + QStringLiteral(" / ") +
                       QString::number(pages));
}

// Takes the order by value, because the coroutine may wait while a new load replaces the rows and
// m_orders. Without a print service it only shows a notice and leaves.
QCoro::Task<> OrdersSection::_reprint(core::Order order) {
  ProviderContainer& container = m_consumer.container();
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  if (m_consumer.read(printServiceProvider) == nullptr) {
    if (auto* host = MessageBarHost::of(this)) {
      host->show({.text = l10n.text(xReportTexts::kNoPrinter),
                  .duration = std::chrono::seconds(3),
                  .background = ui_kit::ReportScreenTones::error()});
    }
    co_return;
  }
  // Taken before the wait, since afterwards the section may be gone; the guard must be asked
  // before anything of `this` is used again.
  const LifetimeGuard shown = screenGuard(this);
  auto printing = reprintReceipt(std::move(order), container, receiptStringsOf(ps(this), container),
                                 std::nullopt, "reports-reprint");
  co_await std::move(printing);
  if (!shown) co_return;
  if (auto* host = MessageBarHost::of(this)) {
    // The texts are read again rather than taken from l10n above, as the language may have changed
    // during the wait.
    host->show({.text = m_consumer.read(appLocalizationsProvider)->text(reportTexts::kReprintSent),
                .duration = std::chrono::seconds(2)});
  }
}

// The by-value order keeps the details' source alive in the coroutine whatever happens to
// m_orders. Nothing of the section is used after the wait, so there is no guard to ask.
QCoro::Task<> OrdersSection::_openDetails(core::Order order) {
  auto showing = showOrderDetails(this, m_consumer.container(), closedOrderDetailsInput(order));
  co_await std::move(showing);
}

}  // namespace cashier

#include "moc_orders_report_section.cpp"
