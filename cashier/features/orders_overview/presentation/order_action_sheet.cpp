/*
 * Shows one order in a dialog and offers the actions that fit it. The constructor lays out the
 * fixed parts once, from the sheet's own copies of the order, user and options: a scrolling column
 * with the edit and close buttons below it. Two layouts inside the column, m_platform and
 * m_actions, are filled by _render, which watches the platform details and the paid state and
 * rebuilds both from nothing. Layout requests from the column lead to _fitHeight, which sizes the
 * scroll area. The value popped when the sheet closes becomes the answer of showOrderActionSheet.
 */
#include "cashier/features/orders_overview/presentation/order_action_sheet.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/payment/presentation/refund_modal.h"
#include "cashier/features/pos/domain/can_edit_order.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/orders_overview/order_action_texts.h"
#include "core/utils/money.h"
#include "core/utils/order_policies.h"
#include "core/utils/uuid.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/icons.h"
#include "ui_kit/modal_card.h"
#include "ui_kit/order_action_tones.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/spinner.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace {

namespace texts = orderActionTexts;

// Unscaled: it goes through scaledSize both for the dialog's width and for the room an item's name
// gets, so the two stay in step.
constexpr qreal kWidth = 460;

QString fromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A rounded box on a ground of its own.
class TintedBox : public QFrame {
 public:
  TintedBox(QColor ground, qreal radius, QWidget* parent)
      : QFrame(parent), m_ground(std::move(ground)), m_radius(radius) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.fillPath(path, m_ground);
  }

 private:
  QColor m_ground;
  qreal m_radius;
};

const LocalizedText& typeLabel(core::OrderType type) {
  switch (type) {
    case core::OrderType::dineIn:
      return texts::kDineIn;
    case core::OrderType::takeaway:
      return texts::kTakeaway;
    case core::OrderType::delivery:
      return texts::kDelivery;
    case core::OrderType::kiosk:
      return texts::kKiosk;
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler that
  // checks enum switches can point out a newly added type.
  return texts::kTakeaway;
}

// Null and the empty string both count as absent, so a caller may dereference the value once this
// is true. A string of spaces still counts as present.
bool present(const std::optional<std::string>& value) {
  return value && !value->empty();
}

// Empties a layout that is about to be filled again. Deleting a layout item does not delete its
// widget, so each widget is disposed of separately; otherwise old rows would stay behind as
// children of the parent. takeAt(0) moves the rest up, so index 0 stays right until nothing is
// left.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    // Hidden now, so that nothing finds or shows it until it is deleted.
    if (QWidget* widget = item->widget()) {
      widget->hide();
      // Deletion waits for the event loop because _handOver rebuilds the actions from its own
      // button's press; deleting that button at once would destroy it while its handler is still
      // running.
      widget->deleteLater();
    }
    if (QLayout* inner = item->layout()) clearLayout(inner);
    // For a nested row the item is the layout itself, so this also deletes the layout just emptied
    // above.
    delete item;
  }
}

}  // namespace

OrderActionSheet::OrderActionSheet(Consumer& consumer, QWidget* context, core::Shift shift,
                                   core::User user, core::Order order,
                                   OrderActionSheetOptions options)
    : DialogPanel(qRound(scaledSize(context, kWidth))),
      m_consumer(consumer),
      m_context(context),
      m_shift(std::move(shift)),
      m_user(std::move(user)),
      m_order(std::move(order)),
      m_options(std::move(options)),
      m_handOverKey(core::newUuidV4()) {
  setObjectName(QStringLiteral("order-action-sheet"));
  const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
  m_radius = scaledSize(context, 16);
  int height = s(720);
  // Leaves a margin to the window's edges on low screens. At scale 1 a window 768 high allows 736,
  // so the cap stays 720; a window 600 high lowers it to 568.
  if (context && context->window()) height = std::min(height, context->window()->height() - s(32));
  setMaximumHeight(height);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(s(20), s(18), s(20), s(16));
  outer->setSpacing(s(12));
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("order-action-scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(s(12));
  _buildContents(column);
  // The scroll area takes ownership of the content here and switches its autoFillBackground on, so
  // the reset below has to come after this call. The column is already installed, as Qt expects
  // before setWidget.
  scroll->setWidget(content);
  // On the card's ground: the area would fill itself in the window's.
  content->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  m_scroll = scroll;
  m_content = content;
  // Installed after m_scroll and m_content are set: the filter compares against m_content, and
  // _fitHeight uses both.
  content->installEventFilter(this);
  outer->addWidget(scroll, 1);

  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto tokens = ui_kit::AppColors::of(context);
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(s(10));
  bottom->addStretch(1);
  // Decided once: this row is not part of what _render rebuilds, and it stays outside the scroll
  // area so that it is reachable however long the order is.
  if (_canEdit()) {
    auto* edit = new ui_kit::PosButton({.label = l10n.text(texts::kEdit),
                                        .onPressed = [this] { _edit(); },
                                        .icon = ui_kit::Icon::edit,
                                        .color = tokens.accent,
                                        .height = static_cast<qreal>(s(44)),
                                        .outlined = true,
                                        .fontSize = static_cast<qreal>(s(15))},
                                       this);
    edit->setObjectName(QStringLiteral("order-action-edit"));
    bottom->addWidget(edit);
  }
  auto* close = new ui_kit::PosButton({.label = l10n.text(texts::kClose),
                                       .onPressed = [this] { _close(); },
                                       .color = tokens.textSecondary,
                                       .height = static_cast<qreal>(s(44)),
                                       .outlined = true,
                                       .fontSize = static_cast<qreal>(s(15))},
                                      this);
  close->setObjectName(QStringLiteral("order-action-close"));
  bottom->addWidget(close);
  outer->addLayout(bottom);

  // Comes last because _render fills layouts that _buildContents has created. The providers
  // watched inside it are what make the sheet follow later changes.
  m_consumer.render([this] { _render(); });
}

OrderActionSheet::~OrderActionSheet() = default;

void OrderActionSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  ui_kit::paintModalCard(p, QRectF(rect()),
                         ui_kit::modalCardDecoration(ui_kit::AppColors::of(this)), m_radius);
}

bool OrderActionSheet::_canEdit() const {
  return m_options.onOpenOrder && canEditOrder(m_user, m_order.waiterId);
}

// Uses the same test on the same three fields as the loop that fills the customer box, so the box
// is never built without a row.
bool OrderActionSheet::_hasCustomerInfo() const {
  return present(m_order.customerName) || present(m_order.customerPhone) ||
         present(m_order.customerAddress);
}

// Chooses how _cancel handles a paid order: true leads through the refund dialog, false only asks
// for confirmation. An order without items gives false whatever its source.
bool OrderActionSheet::_fiscalRefund() const {
  return !m_order.items.empty() && core::weIssueFiscalReceipt(m_order.source);
}

// Controls both the platform box and the hand-over button. A further platform has to be added here
// to get either of them.
bool OrderActionSheet::_isPlatform() const {
  return m_order.source == core::OrderSource::uzumTezkor ||
         m_order.source == core::OrderSource::yandexEats;
}

// Builds what does not change while the sheet is open. The platform box and the action column are
// only prepared here, empty, for _render.
void OrderActionSheet::_buildContents(QVBoxLayout* column) {
  QWidget* parent = column->parentWidget();
  const auto s = [this](double n) { return qRound(scaledSize(m_context, n)); };
  const auto tokens = ui_kit::AppColors::of(m_context);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  // Widgets get `owner` as their parent at once, while the row's layout gets its parent when it is
  // added to `into`. The key becomes the label's object name.
  const auto iconRow = [&](QWidget* owner, QBoxLayout* into, ui_kit::Icon icon, QColor iconColor,
                           const QString& text, QColor textColor, const char* key) {
    auto* row = new QHBoxLayout;
    row->setSpacing(s(8));
    row->addWidget(new ui_kit::IconView(icon, s(18), std::move(iconColor), owner));
    auto* label = ui_kit::textLabel(owner, s(14), QFont::Normal, textColor, text);
    label->setObjectName(QString::fromLatin1(key));
    label->setWordWrap(true);
    row->addWidget(label, 1);
    into->addLayout(row);
  };

  // Title.
  auto* title = new QHBoxLayout;
  // Trimmed, so a missing number and one made of spaces both leave the type alone as the title.
  // With number 42 the title is 42, the separator and the type.
  const QString number = fromStd(m_order.orderNumber.value_or("")).trimmed();
  const QString type = l10n.text(typeLabel(m_order.orderType));
  auto* heading = ui_kit::textLabel(
      parent, s(20), QFont::Bold, tokens.textPrimary,
      number.isEmpty() ? type : number + l10n.text(texts::kTitleSeparator) + type);
  heading->setObjectName(QStringLiteral("order-action-title"));
  title->addWidget(heading, 1);
  auto* print = new QToolButton(parent);
  print->setObjectName(QStringLiteral("order-action-print"));
  print->setToolTip(l10n.text(texts::kPrint));
  print->setAutoRaise(true);
  print->setFont(ui_kit::iconFont(s(22)));
  print->setText(ui_kit::iconLigature(ui_kit::Icon::print));
  print->setFixedSize(s(40), s(40));
  connect(print, &QToolButton::clicked, this, [this] { spawn(_print()); });
  title->addWidget(print);
  column->addLayout(title);

  if (m_options.notice) {
    auto* box = new TintedBox(tokens.surfaceAlt, s(10), parent);
    box->setObjectName(QStringLiteral("order-action-notice"));
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(s(12), s(10), s(12), s(10));
    iconRow(box, inner, ui_kit::Icon::infoOutline, tokens.accent, *m_options.notice,
            tokens.textPrimary, "order-action-notice-text");
    column->addWidget(box);
  }

  if (_hasCustomerInfo()) {
    auto* box = new TintedBox(ui_kit::OrderActionTones::customerGround(), s(10), parent);
    box->setObjectName(QStringLiteral("order-action-customer"));
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(s(12), s(10), s(12), s(10));
    inner->setSpacing(s(6));
    // Pointers to the order's own fields, each paired with its icon and object name, so the three
    // rows share one path and keep this order.
    const std::pair<const std::optional<std::string>*, std::pair<ui_kit::Icon, const char*>>
        rows[] = {
            {&m_order.customerName, {ui_kit::Icon::person, "order-action-customer-name"}},
            {&m_order.customerPhone, {ui_kit::Icon::phone, "order-action-customer-phone"}},
            {&m_order.customerAddress, {ui_kit::Icon::personPin, "order-action-customer-address"}}};
    for (const auto& [value, look] : rows) {
      if (!present(*value)) continue;
      iconRow(box, inner, look.first, tokens.textSecondary, fromStd(**value), tokens.textPrimary,
              look.second);
    }
    column->addWidget(box);
  }

  if (_isPlatform()) {
    auto* box = new TintedBox(ui_kit::OrderActionTones::platformGround(), s(10), parent);
    box->setObjectName(QStringLiteral("order-action-platform"));
    m_platform = new QVBoxLayout(box);
    m_platform->setContentsMargins(s(12), s(10), s(12), s(10));
    m_platform->setSpacing(s(6));
    // Hidden until _renderPlatform finds details for this order, so no empty tinted box shows
    // while they load or when there are none.
    box->hide();
    column->addWidget(box);
  }

  if (m_order.items.empty()) {
    auto* none = ui_kit::textLabel(parent, s(14), QFont::Normal, tokens.textMuted,
                                   l10n.text(texts::kNoItems));
    none->setObjectName(QStringLiteral("order-action-no-items"));
    column->addWidget(none);
  }
  for (const core::OrderItem& item : m_order.items) {
    auto* row = new QHBoxLayout;
    row->setSpacing(s(8));
    row->addWidget(ui_kit::textLabel(parent, s(14), QFont::Bold, tokens.textPrimary,
                                     QString::number(item.quantity) + QStringLiteral("×")));
    QString name = fromStd(item.productName);
    if (present(item.variantName))
      name += QStringLiteral(" (") + fromStd(*item.variantName) + QStringLiteral(")");
    auto* label = ui_kit::textLabel(parent, s(14), QFont::Normal, tokens.textPrimary);
    label->setObjectName(QStringLiteral("order-action-item"));
    // Keeps 200 units for the quantity, the price and the margins: at scale 1 a name gets 460 -
    // 200 = 260 pixels and is cut with an ellipsis beyond that. Without the cut, a long name would
    // widen the row, and the horizontal scroll bar is off.
    const int room = qRound(scaledSize(m_context, kWidth)) - s(200);
    label->setText(label->fontMetrics().elidedText(name, Qt::ElideRight, room));
    row->addWidget(label, 1);
    // The number and the currency code, as `formatCurrency` writes them.
    row->addWidget(ui_kit::textLabel(parent, s(14), QFont::Normal, tokens.textPrimary,
                                     fromStd(core::formatCurrency(item.totalPrice))));
    column->addLayout(row);
  }

  auto* total = new QHBoxLayout;
  total->addWidget(
      ui_kit::textLabel(parent, s(16), QFont::Bold, tokens.textPrimary, l10n.text(texts::kTotal)),
      1);
  auto* sum = ui_kit::textLabel(parent, s(16), QFont::Bold, tokens.textPrimary,
                                fromStd(core::NumExt::currency(m_order.total)));
  sum->setObjectName(QStringLiteral("order-action-total"));
  total->addWidget(sum);
  column->addLayout(total);

  // Stays in the column for the sheet's whole life; only its contents are replaced. It must be
  // added to the column before _renderActions runs, which asks it for its parent widget.
  m_actions = new QVBoxLayout;
  m_actions->setSpacing(s(8));
  column->addLayout(m_actions);
  // Takes up spare height, so the rows stay together at the top when the column is shorter than
  // the viewport.
  column->addStretch(1);
}

void OrderActionSheet::_render() {
  _renderPlatform();
  _renderActions();
}

bool OrderActionSheet::eventFilter(QObject* watched, QEvent* event) {
  // Rows added to a shown column show a turn later; only then do they count.
  if (watched == m_content && event->type() == QEvent::LayoutRequest) _fitHeight();
  return DialogPanel::eventFilter(watched, event);
}

void OrderActionSheet::_fitHeight() {
  // The column grows with its content up to the dialog's height, then scrolls.
  const auto s = [this](double n) { return qRound(scaledSize(m_context, n)); };
  QLayout* column = m_content->layout();
  // The 40 are the outer layout's left and right margins, 20 each, which leaves the width the
  // column really has. Wrapped labels need it, since their height depends on the width.
  const int width = maximumWidth() - s(40);
  const int wanted = column->hasHeightForWidth() ? column->totalHeightForWidth(width)
                                                 : column->totalSizeHint().height();
  // The 96 cover what surrounds the scroll area: margins of 18 and 16, a gap of 12 and buttons of
  // 44 make 90, with 6 to spare. At a maximum height of 720 the area's minimum thus stops at 624,
  // and a longer column scrolls.
  m_scroll->setMinimumHeight(std::min(wanted, maximumHeight() - s(96)));
  updateGeometry();
}

void OrderActionSheet::_renderPlatform() {
  // Null for an order that is not from a platform. Returning before the watch keeps such a sheet
  // from depending on the platform details at all.
  if (!m_platform) return;
  const auto infos = m_consumer.watch(aggregatorInfoProvider);
  // Every run starts from an empty box, so rows from an earlier result cannot remain beside the
  // new ones or outlive an order that is no longer found.
  clearLayout(m_platform);
  // Empty while it loads or when it failed.
  const std::map<std::string, AggregatorInfo> byId =
      infos.hasError() ? std::map<std::string, AggregatorInfo>{}
                       : infos.value().value_or(std::map<std::string, AggregatorInfo>{});
  const auto found = byId.find(m_order.id);
  QWidget* box = m_platform->parentWidget();
  // Set on every run, so the box also disappears again if a later result lacks this order.
  box->setVisible(found != byId.end());
  if (found == byId.end()) return;
  const AggregatorInfo& info = found->second;
  const auto s = [this](double n) { return qRound(scaledSize(m_context, n)); };
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const QColor accent = ui_kit::OrderActionTones::platform();
  const QColor ink = ui_kit::OrderActionTones::platformText();
  const auto row = [&](ui_kit::Icon icon, const QString& text, const char* key) {
    auto* line = new QHBoxLayout;
    line->setSpacing(s(8));
    line->addWidget(new ui_kit::IconView(icon, s(18), accent, box));
    auto* label = ui_kit::textLabel(box, s(14), QFont::DemiBold, ink, text);
    label->setObjectName(QString::fromLatin1(key));
    line->addWidget(label, 1);
    m_platform->addLayout(line);
  };
  row(ui_kit::Icon::receiptLong,
      l10n.text(texts::kPlatformNumber) + QStringLiteral(": ") + fromStd(info.externalId),
      "order-action-platform-number");
  if (info.courierArrivalAt) {
    // Turned into local time first, because only the hour and minute are taken from it; the date
    // is not shown.
    const core::CivilTime at = info.courierArrivalAt->toLocal().civil();
    // The hour and the minute only, in the locale's order.
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    format.remove(QStringLiteral(":ss"));
    // An arrival at 14:05 reads 14:05 under a 24-hour format and 2:05 PM under a 12-hour one.
    row(ui_kit::Icon::schedule,
        l10n.text(texts::kCourierAt) + QLocale().toString(QTime(at.hour, at.minute), format),
        "order-action-courier-arrival");
  }
  // A missing phone and one made only of spaces are treated alike: no row.
  const QString phone = fromStd(info.courierPhone.value_or("")).trimmed();
  if (!phone.isEmpty()) {
    row(ui_kit::Icon::phone, l10n.text(texts::kCourierPhone) + QStringLiteral(": ") + phone,
        "order-action-courier-phone");
  }
}

// Rebuilds the whole action column from the paid state. It runs from _render and also directly
// from _handOver, before and after the request, to show the change in m_handingOver.
void OrderActionSheet::_renderActions() {
  const AsyncValue<bool> paid = m_consumer.watch(orderPaidProvider(m_order));
  clearLayout(m_actions);
  // The button it pointed to has just been scheduled for deletion, and not every state below
  // creates a new one.
  m_handOverButton = nullptr;
  QWidget* parent = m_actions->parentWidget();
  const auto s = [this](double n) { return qRound(scaledSize(m_context, n)); };
  const auto tokens = ui_kit::AppColors::of(m_context);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto caption = [&](const LocalizedText& text, const char* key) {
    auto* label =
        ui_kit::textLabel(parent, s(12), QFont::Normal, tokens.textMuted, l10n.text(text));
    label->setObjectName(QString::fromLatin1(key));
    label->setWordWrap(true);
    m_actions->addWidget(label);
  };
  // Sets height, font size and minimum width itself, overriding whatever the caller put there, so
  // the action buttons keep one size.
  const auto button = [&](ui_kit::PosButton::Options options, const char* key) {
    options.height = s(48);
    options.fontSize = s(15);
    options.minWidth = std::numeric_limits<qreal>::infinity();
    auto* b = new ui_kit::PosButton(std::move(options), parent);
    b->setObjectName(QString::fromLatin1(key));
    m_actions->addWidget(b);
    return b;
  };
  paid.when(
      [&](const bool*) {
        // No action is offered until the paid state is known, cancel included, because cancelling
        // depends on whether a refund has to come first.
        auto* spinner = new ui_kit::Spinner(s(2), parent);
        spinner->setObjectName(QStringLiteral("order-action-loading"));
        spinner->setFixedSize(s(22), s(22));
        m_actions->addWidget(spinner, 0, Qt::AlignHCenter);
      },
      [&](bool isPaid) {
        // The tests below are independent, so their buttons add up. An unpaid order of our own
        // channel gets complete without a handler, then payment and cancel; once it is paid,
        // complete works and the payment button goes.
        const bool ownChannel = core::weIssueFiscalReceipt(m_order.source);
        if (ownChannel || isPaid) {
          ui_kit::PosButton::Options complete{.label = l10n.text(texts::kComplete),
                                              .icon = ui_kit::Icon::check,
                                              .color = tokens.accent};
          // Without a handler the button is still shown but starts nothing; the caption under the
          // payment button goes with that state.
          if (isPaid) complete.onPressed = [this] { spawn(_complete()); };
          button(std::move(complete), "order-action-complete");
        }
        if (_isPlatform() && !isPaid) {
          ui_kit::PosButton::Options handOver{.label = l10n.text(texts::kCourierPickedUp),
                                              .icon = ui_kit::Icon::deliveryDining,
                                              .color = ui_kit::OrderActionTones::platform(),
                                              .loading = m_handingOver};
          // The flag lives in the sheet and not in the button, so a rebuild during the request,
          // for instance when the paid state changes, still yields a loading button without a
          // handler.
          if (!m_handingOver) handOver.onPressed = [this] { spawn(_handOver()); };
          m_handOverButton = button(std::move(handOver), "order-action-handover");
          caption(texts::kPlatformSettles, "order-action-handover-caption");
        }
        if (ownChannel && !isPaid) {
          button({.label = l10n.text(texts::kGoToPayment),
                  .onPressed = [this] { _goToPayment(); },
                  .icon = ui_kit::Icon::payments,
                  .color = tokens.accent,
                  .outlined = true},
                 "order-action-payment");
          caption(texts::kPayFirst, "order-action-payment-caption");
        }
        // isPaid is captured by value because the press comes long after this callback has
        // returned. A change of the paid state rebuilds the button with the new value.
        button({.label = l10n.text(texts::kCancel),
                .onPressed = [this, isPaid] { spawn(_cancel(isPaid, _fiscalRefund())); },
                .icon = ui_kit::Icon::cancel,
                .color = ui_kit::OrderActionTones::cancel(),
                .outlined = true},
               "order-action-cancel");
      },
      [&](const std::exception_ptr&, const bool*) {
        // With the paid state unknown, no action is offered here either; edit, where allowed, and
        // close remain below.
        auto* label = ui_kit::textLabel(parent, s(14), QFont::DemiBold, tokens.danger,
                                        l10n.text(texts::kPaidUnreadable));
        label->setObjectName(QStringLiteral("order-action-paid-error"));
        label->setWordWrap(true);
        m_actions->addWidget(label);
      });
}

QCoro::Task<bool> showOrderActionSheet(QWidget* context, ProviderContainer& container,
                                       core::Shift shift, core::User user, core::Order order,
                                       OrderActionSheetOptions options) {
  auto* sheet = makeConsumerWidget<OrderActionSheet>(
      container, context, std::move(shift), std::move(user), std::move(order), std::move(options));
  DialogOptions dialog;
  dialog.name = QStringLiteral("order-action-sheet");
  auto showing = showDialog(context, sheet, std::move(dialog));
  const RouteResult result = co_await std::move(showing);
  // Closing without a result and the null value popped by _close() both give false; only
  // _close(true) gives true.
  co_return result && result->toBool();
}

QCoro::Task<bool> openRefundModal(QWidget* context, ProviderContainer& container,
                                  core::Order order) {
  auto opening = RefundModal::open(context, container, std::move(order), RefundMode::full);
  const std::optional<bool> refunded = co_await std::move(opening);
  // A dialog that ends without an answer counts as not refunded, so _cancel stops there and leaves
  // the order as it is.
  co_return refunded.value_or(false);
}

}  // namespace cashier
