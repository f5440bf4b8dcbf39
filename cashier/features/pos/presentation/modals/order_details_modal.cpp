/*
 * Builds the order details dialog: a fixed header and footer around a scrolling body, filled at
 * once from the input and again when loaded data or watched providers change. The constructor lays
 * out empty slots, then _build refills them from m_input, m_bundle, m_settings and m_snapshot. A
 * set m_input.order means a past order, with a meta strip and a refund slot; otherwise the dialog
 * shows the current order with pay and add buttons. The first _build runs without a bundle; _load
 * stores one and builds again, so each builder must cope with both states.
 */
#include "cashier/features/pos/presentation/modals/order_details_modal.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/order_badges.h"
#include "cashier/features/fiscal/providers/fiscal_providers.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/presentation/modals/order_details_history.h"
#include "cashier/features/pos/presentation/modals/order_details_lines.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/order_details_texts.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/order_details_tones.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/spinner.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace {

namespace texts = orderDetailsTexts;
using Tones = ui_kit::OrderDetailsTones;

bool present(const std::optional<std::string>& value) {
  return value && !value->empty();
}

// Empties a slot before it is refilled. Deleting a layout item frees only the wrapper of a widget,
// so the widget is disposed of separately. deleteLater lets a widget whose own signal led to the
// rebuild live until control is back in the event loop.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    // Out of the tree at once, so that nothing finds or shows it until it goes.
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    // Emptied before it is deleted, since deleting a layout does not delete the widgets it
    // manages.
    if (QLayout* inner = item->layout()) clearLayout(inner);
    delete item;
  }
}

// A rule in the middle of `height`.
QWidget* divider(int height) {
  // Created without a parent; the layout it is added to gives it one. The stretches on both sides
  // keep the one pixel line centred, so divider(20) takes 20 pixels in all.
  auto* box = new QWidget;
  box->setFixedHeight(height);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addStretch();
  auto* line = new QFrame(box);
  ui_kit::setThemeRole(line, ui_kit::ThemeRole::divider);
  line->setFixedHeight(1);
  column->addWidget(line);
  column->addStretch();
  return box;
}

// Unparented and not a widget: the layout given the spacer owns it, and clearLayout frees it with
// delete.
QSpacerItem* gap(int height) {
  return new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

}  // namespace

// --- The dialog ---------------------------------------------------------------

namespace {

// Picks the width by window size, taking 1280 when there is no window. A 500 wide window gives 475
// - 16 = 459. In monoblock landscape, 65% is held between 720 and 1000: 1000 gives 720, 1366 gives
// 888 and 1920 gives 1000. Other windows use the scaled width from the settings.
int dialogWidthFor(QWidget* context) {
  const QWidget* window = context ? context->window() : nullptr;
  const int windowWidth = window ? window->width() : 1280;
  if (windowWidth < 600) return qRound(windowWidth * 0.95) - 16;
  if (isMonoblockLandscape(context)) {
    return std::clamp(qRound(windowWidth * 0.65), 720, 1000);
  }
  return qRound(scaledSize(context, ps(context).dialogWidth));
}

// The outer margins above and below the dialog.
int verticalMarginFor(QWidget* context) {
  const QWidget* window = context ? context->window() : nullptr;
  return window && window->width() < 600 ? 24 : 40;
}

}  // namespace

OrderDetailsModal::OrderDetailsModal(Consumer& consumer, QWidget* context, OrderDetailsInput input)
    : DialogPanel(dialogWidthFor(context), OwnLook{}, nullptr),
      m_consumer(consumer),
      m_context(context),
      m_input(std::move(input)) {
  setObjectName(QStringLiteral("order-details-modal"));
  const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
  const PosSettings& settings = ps(context);
  m_radius = scaledSize(context, settings.dialogRadius);
  if (context && context->window()) {
    // The margin counts twice, above and below: a window 800 high and at least 600 wide leaves 800
    // - 80 = 720. _fitHeight later reads this maximum to decide when the body scrolls.
    setMaximumHeight(context->window()->height() - 2 * verticalMarginFor(context));
  }
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(context);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);

  auto* outer = new QVBoxLayout(this);
  const int padding = s(settings.dialogPadding);
  outer->setContentsMargins(padding, padding, padding, padding);
  outer->setSpacing(0);

  // Header.
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new ui_kit::IconView(ui_kit::Icon::receiptLong, s(24), Tones::green(), this), 0,
                    Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* title =
      ui_kit::textLabel(this, 20, QFont::Bold, colors.textPrimary, l10n.text(texts::kOrder));
  title->setObjectName(QStringLiteral("order-details-title"));
  titles->addWidget(title);
  // A null badge means the source has none to show, and the title is followed directly by the
  // subtitle.
  if (auto* badge = AggregatorBadge::forOrder(m_consumer.container(), m_input.source, this)) {
    titles->addWidget(badge, 0, Qt::AlignLeft);
  }
  QString subtitle = localized(l10n, m_input.orderType);
  if (m_input.tableNumber) {
    subtitle += l10n.text(texts::kTableSuffix) + QString::number(*m_input.tableNumber);
  }
  auto* sub = ui_kit::textLabel(this, 12, QFont::Normal, Tones::slate(), subtitle);
  sub->setObjectName(QStringLiteral("order-details-subtitle"));
  titles->addWidget(sub);
  header->addLayout(titles, 1);
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("order-details-close-icon"));
  close->setAutoRaise(true);
  close->setFont(ui_kit::iconFont(s(22)));
  close->setText(ui_kit::iconLigature(ui_kit::Icon::close));
  // An empty callback closes the dialog with no follow-up action.
  connect(close, &QToolButton::clicked, this, [this] { _closeThen({}); });
  header->addWidget(close, 0, Qt::AlignTop);
  outer->addLayout(header);
  outer->addWidget(divider(20));

  // Body.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("order-details-body"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Four permanent slots fix the order of the body. The builders clear and refill a slot without
  // touching its neighbours, so a late rebuild cannot move a section.
  m_meta = new QVBoxLayout;
  m_lines = new QVBoxLayout;
  m_money = new QVBoxLayout;
  m_loadedPart = new QVBoxLayout;
  for (QVBoxLayout* part : {m_meta, m_lines, m_money, m_loadedPart}) {
    part->setContentsMargins(0, 0, 0, 0);
    part->setSpacing(0);
  }
  column->addLayout(m_meta);
  column->addLayout(m_lines);
  column->addWidget(divider(20));
  column->addLayout(m_money);
  column->addItem(gap(s(16)));
  column->addLayout(m_loadedPart);
  column->addStretch(1);
  scroll->setWidget(content);
  // Must follow setWidget, which turns the content's background fill on. With both fills off, the
  // surface drawn in paintEvent shows through.
  content->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll, 1);
  m_body = scroll;

  // Footer.
  const auto button = [&](const LocalizedText& label, ui_kit::Icon icon, QColor color,
                          bool outlined, std::function<void()> action, const char* key) {
    auto* b = new ui_kit::PosButton({.label = l10n.text(label),
                                     .onPressed = std::move(action),
                                     .icon = icon,
                                     .color = std::move(color),
                                     .minWidth = qInf(),
                                     .height = scaledSize(context, settings.buttonHeight),
                                     .outlined = outlined,
                                     .fontSize = scaledSize(context, settings.buttonFontSize)},
                                    this);
    b->setObjectName(QLatin1String(key));
    return b;
  };
  const auto reprint = [this] { spawn(_reprint()); };
  outer->addItem(gap(s(12)));
  // Only the past order branch creates m_refund, so _buildRefund does nothing for the current
  // order.
  if (!m_input.order) {
    auto* footer = new QVBoxLayout;
    footer->setSpacing(10);
    footer->addWidget(button(
        texts::kPay, ui_kit::Icon::pointOfSale, Tones::green(), false,
        [this] { _closeThen(m_input.onPay); }, "order-details-pay"));
    footer->addWidget(button(
        texts::kAddItems, ui_kit::Icon::add, Tones::green(), true,
        [this] { _closeThen(m_input.onAddItems); }, "order-details-add"));
    footer->addWidget(button(texts::kReprint, ui_kit::Icon::print, Tones::green(), true, reprint,
                             "order-details-reprint"));
    outer->addLayout(footer);
  } else {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(button(texts::kReprint, ui_kit::Icon::print, Tones::green(), true, reprint,
                          "order-details-reprint"),
                   1);
    row->addWidget(button(
                       texts::kClose, ui_kit::Icon::close, Tones::slate(), true,
                       [this] { _closeThen({}); }, "order-details-close"),
                   1);
    outer->addLayout(row);
    m_refund = new QVBoxLayout;
    m_refund->setContentsMargins(0, 0, 0, 0);
    m_refund->setSpacing(0);
    outer->addLayout(m_refund);
  }

  // Comes after the slots are made, because _build fills them. The watched values are kept in
  // members since _load also calls _build, outside this callback. Until the fiscal snapshot has a
  // value, an empty one stands in.
  m_consumer.render([this] {
    m_settings = m_consumer.watch(branchSettingsProvider);
    m_snapshot = m_consumer.watch(fiscalOrdersProvider).valueOr(FiscalOrdersSnapshot{});
    _build();
  });
  spawn(_load());
}

OrderDetailsModal::~OrderDetailsModal() = default;

// Draws the dialog's own rounded background; the colour is looked up at each paint.
void OrderDetailsModal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
  p.fillPath(path, ui_kit::AppColors::of(this).surface);
}

// The order given in the input wins, so a past order is not replaced by whatever is current. The
// result is a copy and may be empty.
std::optional<core::Order> OrderDetailsModal::_shownOrder() const {
  if (m_input.order) return m_input.order;
  // Read, not watched: a change of the current order alone redraws nothing.
  return m_consumer.read(currentOrderProvider).order;
}

// Searches the provider's table list, not the bundle, so the service charge row can use it before
// _load has finished. An order without a table, an unloaded list and an unknown id all give
// nullopt.
std::optional<core::RestaurantTable> OrderDetailsModal::_table() const {
  const std::optional<core::Order> order = _shownOrder();
  if (!order || !present(order->tableId)) return std::nullopt;
  const std::optional<std::vector<core::RestaurantTable>> tables = m_consumer.read(tablesProvider);
  if (!tables) return std::nullopt;
  for (const core::RestaurantTable& table : *tables) {
    if (table.id == *order->tableId) return table;
  }
  return std::nullopt;
}

// Takes the table found by _table, whose roomId is the key; with no table there is no room either.
std::optional<core::Room> OrderDetailsModal::_room(
    const std::optional<core::RestaurantTable>& table) const {
  if (!table || !present(table->roomId)) return std::nullopt;
  const std::optional<std::vector<core::Room>> rooms = m_consumer.read(roomsProvider);
  if (!rooms) return std::nullopt;
  for (const core::Room& room : *rooms) {
    if (room.id == *table->roomId) return room;
  }
  return std::nullopt;
}

// Nullopt, from a missing order or from fiscalLineText, makes _buildMoney leave out the fiscal
// row.
std::optional<QString> OrderDetailsModal::_fiscalLine() const {
  const std::optional<core::Order> order = _shownOrder();
  if (!order) return std::nullopt;
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  return fiscalLineText(l10n, m_snapshot.badgeFor(*order), m_snapshot.receiptSeqFor(order->id));
}

// The pointer refers to the local copy, which outlives the call; null stands for no order.
bool OrderDetailsModal::_canRefund() const {
  const std::optional<core::Order> order = _shownOrder();
  return canRefundOrder(order ? &*order : nullptr);
}

bool OrderDetailsModal::_canFiscalOnlyRefund() const {
  const std::optional<core::Order> order = _shownOrder();
  return canFiscalOnlyRefundOrder(order ? &*order : nullptr);
}

// The order is picked once, when loading starts. The bundle is stored before _build, which reads
// it, and bundleLoaded is emitted last so that listeners find the new rows in place.
QCoro::Task<> OrderDetailsModal::_load() {
  auto loading = loadOrderDetailsBundle(m_consumer.container(), _shownOrder());
  OrderDetailsBundle bundle = co_await std::move(loading);
  m_bundle = std::move(bundle);
  _build();
  Q_EMIT bundleLoaded();
}

// Run for each provider change and once more after loading, so the builders must be repeatable:
// they clear their slot first, or keep it when nothing they show has changed. With this as the
// timer's context, the pending call is dropped if the dialog is destroyed.
void OrderDetailsModal::_build() {
  _buildMeta();
  _buildLines();
  _buildMoney();
  _buildLoaded();
  _buildRefund();
  // New rows show on the next turn; until then the layout counts them out.
  QTimer::singleShot(0, this, [this] { _fitHeight(); });
}

void OrderDetailsModal::_fitHeight() {
  // The body grows with what it holds up to the dialog's height, then scrolls.
  QLayout* outer = layout();
  const QMargins margins = outer->contentsMargins();
  const int width = maximumWidth() - margins.left() - margins.right();
  int chrome = margins.top() + margins.bottom();
  // Adds up everything outside the body: margins, header, divider and footer. Items whose height
  // depends on width, such as wrapped text, are measured at the inner width.
  for (int i = 0; i < outer->count(); ++i) {
    QLayoutItem* item = outer->itemAt(i);
    if (item->widget() == m_body) continue;
    chrome += item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
  }
  QLayout* column = m_body->widget()->layout();
  const int wanted = column->hasHeightForWidth() ? column->totalHeightForWidth(width)
                                                 : column->totalSizeHint().height();
  // With a maximum height of 720 and 260 of chrome, the body may take 460: content of 300 gets
  // 300, content of 900 gets 460 and scrolls. The outer max keeps the minimum from going negative
  // when the chrome alone exceeds the dialog.
  m_body->setMinimumHeight(std::max(0, std::min(wanted, maximumHeight() - chrome)));
  updateGeometry();
}

// Only a past order has this strip. Before the bundle arrives it is built without waiter, room and
// table, then replaced.
void OrderDetailsModal::_buildMeta() {
  clearLayout(m_meta);
  if (!m_input.order) return;
  const HistoricalOrderMeta meta =
      m_bundle ? buildHistoricalOrderMeta(*m_input.order, m_bundle->waiterName, m_bundle->roomName,
                                          m_bundle->table)
               : buildHistoricalOrderMeta(*m_input.order, std::nullopt, std::nullopt, std::nullopt);
  m_meta->addWidget(buildOrderMetaStrip(meta, m_context));
  m_meta->addWidget(divider(16));
}

void OrderDetailsModal::_buildLines() {
  // A bundle without returns counts the same as no bundle. The first call finds the slot empty and
  // builds; later provider changes compare false with false and keep the rows; a bundle with
  // returns flips the flag and rebuilds them.
  const bool withReturns = m_bundle && !m_bundle->returns.empty();
  // The rows are many and change only once the returns arrive.
  if (m_lines->count() > 0 && withReturns == m_linesWithReturns) return;
  clearLayout(m_lines);
  m_linesWithReturns = withReturns;
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  static const std::vector<core::OrderReturn> kNone;
  m_lines->addWidget(
      buildOrderDetailsLines(l10n, m_context, m_input.lines, m_bundle ? m_bundle->returns : kNone));
}

void OrderDetailsModal::_buildMoney() {
  clearLayout(m_money);
  const auto s = [this](qreal v) { return qRound(scaledSize(m_context, v)); };
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(m_context);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const std::optional<core::Order> order = _shownOrder();
  // Adds one label and value pair to the money slot. The key names the box, and its "-label" and
  // "-value" forms name the two texts. An explicit valueColor wins over the emphasis colour.
  const auto row = [&](const QString& label, const QString& value, bool emphasis,
                       std::optional<QColor> valueColor, const QString& key) {
    auto* box = new QWidget;
    box->setObjectName(key);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, s(2), 0, s(2));
    auto* left =
        ui_kit::textLabel(box, s(emphasis ? 16 : 13), emphasis ? QFont::Bold : QFont::Normal,
                          colors.textSecondary, label);
    left->setObjectName(key + QStringLiteral("-label"));
    auto* right = ui_kit::textLabel(
        box, s(emphasis ? 16 : 13), emphasis ? QFont::ExtraBold : QFont::DemiBold,
        valueColor.value_or(emphasis ? Tones::green() : colors.textPrimary), value);
    right->setObjectName(key + QStringLiteral("-value"));
    line->addWidget(left, 1);
    line->addWidget(right, 0, Qt::AlignRight);
    m_money->addWidget(box);
  };

  row(l10n.text(texts::kSubtotal), orderDetailsMoney(m_input.subtotal), false, std::nullopt,
      QStringLiteral("order-details-subtotal"));
  if (m_input.tax > 0) {
    row(l10n.text(texts::kTax).arg(taxPercentOf(m_input.tax, m_input.subtotal)),
        orderDetailsMoney(m_input.tax), false, std::nullopt,
        QStringLiteral("order-details-row-tax"));
  }
  // The stored charge decides whether the row appears; the amount and percent shown come from
  // modalServiceChargeDisplay, which also gets the room, table and branch settings, null where not
  // found.
  if (order && order->serviceCharge > 0) {
    const std::optional<core::RestaurantTable> table = _table();
    const std::optional<core::Room> room = _room(table);
    const auto [amount, percent] = modalServiceChargeDisplay(
        room ? &*room : nullptr, m_settings, table ? &*table : nullptr, order->serviceCharge);
    row(l10n.text(texts::kServiceCharge).arg(percent), orderDetailsMoney(amount), false,
        std::nullopt, QStringLiteral("order-details-row-service"));
  }
  if (order && order->deliveryFee > 0) {
    row(l10n.text(texts::kDelivery), orderDetailsMoney(order->deliveryFee), false, std::nullopt,
        QStringLiteral("order-details-row-delivery"));
  }
  if (order) {
    const std::vector<std::string> takeaway = takeawayNames(*order);
    if (!takeaway.empty()) {
      QStringList names;
      for (const std::string& name : takeaway) names << orderDetailsText(name);
      auto* note = ui_kit::textLabel(
          nullptr, s(11), QFont::Normal, colors.textMuted,
          l10n.text(texts::kNoServiceForTakeaway) + names.join(QStringLiteral(", ")));
      note->setObjectName(QStringLiteral("order-details-takeaway-note"));
      note->setWordWrap(true);
      note->setContentsMargins(0, s(2), 0, 0);
      m_money->addWidget(note);
    }
  }
  m_money->addWidget(divider(16));
  row(l10n.text(texts::kTotal), orderDetailsMoney(m_input.total), true, std::nullopt,
      QStringLiteral("order-details-total"));
  // Needs the loaded bundle, so these rows first appear after _load. The total row keeps the full
  // amount: a total of 50 with 20 refunded shows 50, then -20, then a net of 30.
  if (m_bundle && m_bundle->refundedTotal() > 0) {
    const double refunded = m_bundle->refundedTotal();
    row(l10n.text(texts::kRefundedRow), QStringLiteral("-") + orderDetailsMoney(refunded), false,
        Tones::red(), QStringLiteral("order-details-row-refunded"));
    row(l10n.text(texts::kNetTotal), orderDetailsMoney(m_input.total - refunded), true,
        std::nullopt, QStringLiteral("order-details-row-net"));
  }
  if (const std::optional<QString> fiscal = _fiscalLine()) {
    m_money->addItem(gap(s(6)));
    row(l10n.text(texts::kFiscalReceipt), *fiscal, false, std::nullopt,
        QStringLiteral("order-details-row-fiscal"));
  }
}

void OrderDetailsModal::_buildLoaded() {
  clearLayout(m_loadedPart);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  // A null bundle tells the history builder that loading has not finished, which differs from a
  // loaded bundle with nothing in it.
  buildOrderDetailsHistory(*m_loadedPart, m_bundle ? &*m_bundle : nullptr, l10n, m_context);
}

void OrderDetailsModal::_buildRefund() {
  if (!m_refund) return;
  clearLayout(m_refund);
  // Either right is enough to show the button, and the slot stays empty without both. The single
  // tap is always connected, while the double tap is set only when a fiscal-only refund is
  // allowed; otherwise RefundButton gets an empty function.
  if (!_canRefund() && !_canFiscalOnlyRefund()) return;
  const PosSettings& settings = ps(m_context);
  std::function<void()> onDoubleTap;
  if (_canFiscalOnlyRefund()) onDoubleTap = [this] { spawn(_openRefund(true)); };
  auto* button = new RefundButton([this] { _onRefundTap(); }, std::move(onDoubleTap),
                                  scaledSize(m_context, settings.buttonHeight),
                                  scaledSize(m_context, settings.buttonFontSize));
  button->setObjectName(QStringLiteral("order-details-refund"));
  m_refund->addItem(gap(10));
  m_refund->addWidget(button);
}

}  // namespace cashier

#include "moc_order_details_modal.cpp"
