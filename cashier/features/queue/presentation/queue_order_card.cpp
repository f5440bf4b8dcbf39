/*
 * Builds one queue ticket as a widget and paints its background. The constructor does nearly all
 * the work: from the inputs it lays out a top row with the ticket and its waiting time, a kitchen
 * chip where there is progress to show, a line of facts and the action button. Nothing is updated
 * afterwards, so the waiting time and the colours are those of the moment of making. The texts are
 * small widgets that paint themselves and cut what does not fit. paintEvent draws the rounded
 * surface and the accent stripe into room that the constructor's margins keep free.
 */
#include "cashier/features/queue/presentation/queue_order_card.h"

#include <atomic>
#include <chrono>
#include <limits>
#include <string>

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "cashier/core/widgets/order_badges.h"
#include "cashier/features/floor_plan/domain/order_kitchen_progress.h"
#include "cashier/features/pos/presentation/panels/kitchen_badges.h"
#include "cashier/features/queue/domain/queue_urgency.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/queue/queue_board_texts.h"
#include "core/utils/queue_board.h"
#include "core/utils/text.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/queue_tones.h"

namespace cashier {

namespace {

// Only ever counted up, so it tells how many cards were made, not how many are alive.
std::atomic<int64_t> g_made{0};

// QFont takes only pixel sizes above zero, so a size that rounds to 0 at a small scale, such as
// 0.4, becomes 1.
QFont sized(QFont font, double pixels, QFont::Weight weight) {
  font.setPixelSize(std::max(1, qRound(pixels)));
  font.setWeight(weight);
  return font;
}

// The normal case leaves the switch and gets the muted colour that the caller passes in.
QColor urgencyColor(QueueUrgency urgency, const QColor& muted) {
  switch (urgency) {
    case QueueUrgency::late:
      return ui_kit::QueueTones::waitLate();
    case QueueUrgency::warn:
      return ui_kit::QueueTones::waitWarn();
    case QueueUrgency::normal:
      break;
  }
  return muted;
}

}  // namespace

QueueCardText::QueueCardText(QString text, const QFont& font, QColor color, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_color(std::move(color)) {
  setFont(font);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize QueueCardText::sizeHint() const {
  // The spare pixel makes up for the advance being rounded to whole pixels, so that a text given
  // its full hint is not cut.
  return {fontMetrics().horizontalAdvance(m_text) + 1, fontMetrics().height()};
}

// A minimum width of 0 lets a layout squeeze the text below its hint; paintEvent then shortens it.
QSize QueueCardText::minimumSizeHint() const {
  return {0, fontMetrics().height()};
}

void QueueCardText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(m_color);
  // The cut is worked out from the present width at every paint, so a resize needs no handling of
  // its own.
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(m_text, Qt::ElideRight, width()));
}

QueueOrderCard::QueueOrderCard(ProviderContainer& container, const AppLocalizations& l10n,
                               const PosSettings& ps, double scale, Inputs inputs, QWidget* parent)
    : QWidget(parent),
      m_inputs(std::move(inputs)),
      m_radius(ps.queueCardRadius * scale),
      m_gap(ps.queueCardGap * scale),
      m_metaSize(ps.queueMetaSize * scale),
      m_scale(scale) {
  ++g_made;
  // Refers to the card's own copy, since the inputs parameter has been moved from by now.
  const core::Order& order = m_inputs.order;
  setObjectName(QStringLiteral("queue-card-") + QString::fromStdString(order.id));
  const auto tokens = ui_kit::AppColors::of(parent != nullptr ? parent : this);
  m_surface = tokens.surface;
  m_muted = tokens.textMuted;
  m_secondary = tokens.textSecondary;
  const auto s = [scale](double n) { return qRound(n * scale); };
  const int padding = qRound(ps.queueCardPadding * scale);
  // The same 4 scaled units that paintEvent uses for the accent stripe; the two must change
  // together or the content runs into the stripe.
  const int stripe = s(4);

  auto* column = new QVBoxLayout(this);
  // The gap between cards is part of the card's own height. With a padding of 12, a gap of 8 and a
  // scale of 1 the left margin is 12 + 4 = 16 and the bottom one 12 + 8 = 20, of which paintEvent
  // leaves the last 8 unpainted.
  column->setContentsMargins(padding + stripe, padding, padding, padding + qRound(m_gap));
  column->setSpacing(s(8));

  // The ticket and how long it has waited.
  const std::chrono::microseconds elapsed = m_inputs.now.difference(order.createdAt);
  // The late limit goes before the warn limit. Both are plain minutes, so swapping them would
  // still compile.
  const auto urgency = queueUrgencyOf(elapsed, std::chrono::minutes(ps.queueLateMinutes),
                                      std::chrono::minutes(ps.queueWarnMinutes));
  // Whole minutes, cut and not rounded: 7 min 59 s is 479,000,000 microseconds and shows as 7. The
  // urgency above is judged from the full duration instead.
  const int64_t minutes = elapsed.count() / 60'000'000;
  const QColor waitColor = urgencyColor(urgency, m_muted);
  auto* top = new QHBoxLayout;
  top->setSpacing(s(8));
  auto* ticket = new QueueCardText(QString::fromStdString(core::queueTicketOf(order)),
                                   sized(font(), ps.queueTicketSize * scale, QFont::Black),
                                   tokens.textPrimary, this);
  ticket->setObjectName(QStringLiteral("queue-card-ticket"));
  // With its width hint ignored and the only stretch in the row, the ticket takes what the icon
  // and the waiting time leave, so a long ticket is cut instead of widening the card.
  ticket->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  top->addWidget(ticket, 1);
  const double waitSize = ps.queueWaitSize * scale;
  auto* waitIcon = new ui_kit::IconView(
      urgency == QueueUrgency::normal ? ui_kit::Icon::schedule : ui_kit::Icon::timer,
      waitSize + s(3), waitColor, this);
  waitIcon->setObjectName(QStringLiteral("queue-card-wait-icon"));
  top->addWidget(waitIcon, 0, Qt::AlignVCenter);
  auto* wait = new QueueCardText(
      l10n.text(queueBoardTexts::kMinutes).arg(minutes),
      sized(font(), waitSize, urgency == QueueUrgency::normal ? QFont::DemiBold : QFont::ExtraBold),
      waitColor, this);
  wait->setObjectName(QStringLiteral("queue-card-wait"));
  top->addWidget(wait, 0, Qt::AlignVCenter);
  column->addLayout(top);

  // The kitchen's progress, while the order is open and something was fired.
  const auto progress = OrderKitchenProgress::fromItems(order.items);
  if (order.status != core::OrderStatus::completed &&
      order.status != core::OrderStatus::cancelled && progress.anythingFired()) {
    auto* chip = new KitchenProgressChip(l10n, progress, false, this);
    chip->setObjectName(QStringLiteral("queue-card-kitchen"));
    column->addWidget(chip, 0, Qt::AlignLeft);
  }

  // What the order is: its platform, its pieces, its table and its guest.
  auto* metaLine = new QWidget(this);
  metaLine->setObjectName(QStringLiteral("queue-card-meta"));
  auto* flow = new ui_kit::FlowLayout(s(12), s(4), metaLine);
  flow->setLeftAligned(true);
  flow->setContentsMargins(0, 0, 0, 0);
  if (order.source != core::OrderSource::own) {
    // There may be no badge for a source; the line then begins with the item count.
    if (auto* badge = AggregatorBadge::forOrder(container, order.source, metaLine)) {
      badge->setObjectName(QStringLiteral("queue-card-platform"));
      flow->addWidget(badge);
    }
  }
  flow->addWidget(meta(ui_kit::Icon::restaurantMenu,
                       l10n.text(queueBoardTexts::kItems).arg(queueItemCountOf(order)),
                       "queue-card-items"));
  if (m_inputs.tableNumber) {
    flow->addWidget(meta(ui_kit::Icon::tableRestaurant,
                         l10n.text(queueBoardTexts::kTable).arg(*m_inputs.tableNumber),
                         "queue-card-table"));
  }
  if (order.customerName) {
    const auto name = core::trimText(*order.customerName);
    // A name made only of spaces is treated like no name and adds no entry.
    if (!name.empty()) {
      flow->addWidget(meta(ui_kit::Icon::person,
                           QString::fromUtf8(name.data(), qsizetype(name.size())),
                           "queue-card-customer"));
    }
  }
  column->addWidget(metaLine);

  // The one step on; inert while it runs.
  const bool busy = m_inputs.busy;
  auto* action = new ui_kit::PosButton(
      {.label = m_inputs.actionLabel,
       .onPressed = busy ? std::function<void()>() :
                           [this] {
                             // The action may remake the board, and this card with it.
                             const auto run = m_inputs.onAction;
                             // The copy lives on the stack, so the function outlasts the card's
                             // m_inputs if the call destroys the card. Nothing of the card may be
                             // touched after it.
                             if (run) run();
                           },
       .icon = m_inputs.actionIcon,
       .color = m_inputs.accent,
       .foregroundColor = ui_kit::QueueTones::onAccent(),
       .disabledColor = m_inputs.accent,
       .disabledForegroundColor = ui_kit::QueueTones::onAccent(),
       .minWidth = std::numeric_limits<qreal>::infinity(),
       .height = ps.queueActionHeight * scale,
       .loading = busy,
       .fontSize = ps.queueActionFontSize * scale,
       .radius = 10 * scale},
      this);
  action->setObjectName(QStringLiteral("queue-card-action"));
  column->addWidget(action);
}

QueueOrderCard::~QueueOrderCard() = default;

int64_t QueueOrderCard::madeCount() {
  return g_made.load();
}

// Makes an icon and text pair for the line of facts. The constructor calls it, so the two colours
// must be set before the first call; the sizes come from the initializer list.
QWidget* QueueOrderCard::meta(ui_kit::Icon icon, const QString& text, const char* name) {
  auto* entry = new QWidget(this);
  entry->setObjectName(QLatin1String(name));
  auto* row = new QHBoxLayout(entry);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(qRound(4 * m_scale));
  row->addWidget(new ui_kit::IconView(icon, m_metaSize + 2 * m_scale, m_muted, entry));
  auto* label =
      new QueueCardText(text, sized(font(), m_metaSize, QFont::Medium), m_secondary, entry);
  label->setObjectName(QStringLiteral("queue-card-meta-text"));
  row->addWidget(label);
  return entry;
}

void QueueOrderCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Leaves the gap at the bottom bare: a widget 200 high with a gap of 10 gets a card 190 high.
  const QRectF box = QRectF(rect()).adjusted(0, 0, 0, -m_gap);
  QPainterPath card;
  card.addRoundedRect(box, m_radius, m_radius);
  painter.fillPath(card, m_surface);
  // The clip makes the straight stripe follow the rounded corners on the left.
  painter.setClipPath(card);
  painter.fillRect(QRectF(box.left(), box.top(), 4 * m_scale, box.height()), m_inputs.accent);
}

}  // namespace cashier
