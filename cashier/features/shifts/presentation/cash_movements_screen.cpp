/*
 * Shows the cash movements of one session: two totals over a list, with a floating add button and
 * separate pages for loading and errors. The constructor builds the widgets and then subscribes;
 * the render callback picks the page from the provider's state, and the listener reacts to pushed
 * movements. The toolbar, the retry button, a pull, a matching event and a recorded movement all
 * go through reload(), which invalidates the session's provider, so new data reaches the widgets
 * by the render callback alone. Each movement becomes a CashMovementRow of finished texts, which
 * the model hands to the delegate by role.
 */
#include "cashier/features/shifts/presentation/cash_movements_screen.h"

#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/list_model_adapter.h"
#include "cashier/core/ui/pull_to_refresh.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/page_app_bar.h"
#include "cashier/core/ws/ws_payload_read.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/shifts/providers/cash_movement_providers.h"
#include "cashier/l10n/shifts/cash_movement_texts.h"
#include "core/utils/money.h"
#include "core/utils/text.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/signal_colors.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace texts = cashMovementTexts;

namespace {

using Movements = CashMovementList;
using RowModel = ListModelAdapter<CashMovementRow>;

QString uz(const char* text) {
  return QString::fromUtf8(text);
}

// Pads with a zero to two places in base 10: 7 gives "07" and 12 stays "12".
QString twoDigits(int value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Cards and rows both take their colour from here, so a deposit looks the same in the totals and
// in the list.
QColor colorOf(bool deposit) {
  return deposit ? ui_kit::SignalColors::income() : ui_kit::SignalColors::outgo();
}

ui_kit::Icon arrowOf(bool deposit) {
  return deposit ? ui_kit::Icon::callReceived : ui_kit::Icon::callMade;
}

// One of the two sums: the label and the amount on a pale tint of its colour.
class TotalCard final : public QWidget {
 public:
  // Sizes are scaled by `context` because the card has no parent yet while it is being built. The
  // amount stays blank until the first setAmount.
  TotalCard(const QString& key, const QString& label, bool deposit, const QWidget* context)
      : m_color(colorOf(deposit)) {
    setObjectName(key);
    const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
    m_radius = s(12);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(s(16), s(14), s(16), s(14));
    row->setSpacing(s(12));
    row->addWidget(new ui_kit::IconView(arrowOf(deposit), s(28), m_color));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(s(2));
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    auto* caption = ui_kit::styledLabel(label, s(13), QFont::Medium, colors.textSecondary);
    caption->setObjectName(QStringLiteral("label"));
    m_amount = ui_kit::styledLabel(QString(), s(20), QFont::Bold, m_color);
    m_amount->setObjectName(QStringLiteral("amount"));
    lines->addWidget(caption);
    lines->addWidget(m_amount);
    row->addLayout(lines, 1);
  }
  void setAmount(double amount) {
    m_amount->setText(QString::fromStdString(core::NumExt::currency(amount)));
  }

 protected:
  // Paints only the tinted background; the icon and the labels are child widgets and draw
  // themselves on top.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui_kit::SignalColors::paleTint(m_color));
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
  }

 private:
  QColor m_color;
  QLabel* m_amount;
  int m_radius = 12;
};

// Paints a movement row: the round badge, the title over the time and note,
// the signed amount at the end and a thin divider under all but the last.
class MovementDelegate final : public QStyledItemDelegate {
 public:
  // The list is both the delegate's owner and its source of font, scale and colours.
  explicit MovementDelegate(QListView* list) : QStyledItemDelegate(list), m_list(list) {}

  // Only the height matters, as the list stretches its rows over the viewport's width. It must
  // stay the same for every row because MovementList turns on uniform item sizes.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {0, s(68)};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(m_list);
    const bool deposit = index.data(CashMovementRow::depositRole).toBool();
    const QColor color = colorOf(deposit);
    const QRect box = option.rect;
    // The view uses one painter for all rows, so the pen, brush, font and render hint set here are
    // undone by the restore at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const int badge = s(40);
    // QRect::center() rounds down to a whole pixel and the added half makes up for that: a row 68
    // high from 0 has its centre at 33, so a badge of 40 spans 13.5 to 53.5.
    const QRectF badgeBox(box.left() + s(16), box.center().y() - badge / 2.0 + 0.5, badge, badge);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ui_kit::SignalColors::paleTint(color));
    painter->drawEllipse(badgeBox);
    ui_kit::paintIcon(*painter, badgeBox, arrowOf(deposit), color, s(22));

    QFont amountFont = m_list->font();
    amountFont.setPixelSize(s(16));
    amountFont.setWeight(QFont::Bold);
    const QString amount = index.data(CashMovementRow::amountRole).toString();
    // The amount is measured before anything else is laid out, since it is shown whole and the
    // title and subtitle get what is left.
    const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(amount);
    const QRect amountBox(box.right() - s(16) - amountWidth, box.top(), amountWidth, box.height());
    painter->setFont(amountFont);
    painter->setPen(color);
    painter->drawText(amountBox, Qt::AlignVCenter | Qt::AlignRight, amount);

    const int textLeft = qRound(badgeBox.right()) + s(14);
    // At scale 1, in a row 400 wide from 0 with an amount 90 wide, the amount starts at 399 - 16 -
    // 90 = 293 and the text at 56 + 14 = 70, which leaves 293 - 12 - 70 = 211. In a very narrow
    // row the width stops at 0 instead of going negative.
    const int textWidth = std::max(0, amountBox.left() - s(12) - textLeft);
    QFont titleFont = m_list->font();
    titleFont.setPixelSize(s(15));
    titleFont.setWeight(QFont::DemiBold);
    QFont subtitleFont = m_list->font();
    subtitleFont.setPixelSize(s(13));
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(subtitleFont);
    const int gap = s(3);
    // Title, gap and subtitle are centred as one block, so both lines keep their distance whatever
    // the row height.
    const int textHeight = titleMetrics.height() + gap + subtitleMetrics.height();
    const int top = box.top() + (box.height() - textHeight) / 2;
    painter->setFont(titleFont);
    painter->setPen(colors.textPrimary);
    painter->drawText(
        QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
    painter->setFont(subtitleFont);
    painter->setPen(colors.textSecondary);
    painter->drawText(
        QRect(textLeft, top + titleMetrics.height() + gap, textWidth, subtitleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        subtitleMetrics.elidedText(index.data(CashMovementRow::subtitleRole).toString(),
                                   Qt::ElideRight, textWidth));

    // QRect::bottom() is the last pixel row inside the box; the added half puts the one-pixel line
    // on the middle of that row, so antialiasing does not smear it over two.
    if (index.row() + 1 < index.model()->rowCount()) {
      painter->setPen(QPen(colors.divider, 1));
      painter->drawLine(QPointF(box.left() + s(16), box.bottom() + 0.5),
                        QPointF(box.right() - s(16), box.bottom() + 0.5));
    }
    painter->restore();
  }

 private:
  [[nodiscard]] int s(qreal v) const { return qRound(scaledSize(m_list, v)); }

  QListView* m_list;
};

// The list, with room under its last row for the floating button.
class MovementList final : public QListView {
 public:
  explicit MovementList(int bottomRoom) {
    setObjectName(QStringLiteral("cash_movement_list"));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Lets the list measure one row and reuse the result, which holds only while
    // MovementDelegate::sizeHint ignores the index.
    setUniformItemSizes(true);
    // The margin takes height from the viewport itself, so the strip for the button stays free at
    // any scroll position.
    setViewportMargins(0, 0, 0, bottomRoom);
    viewport()->setAutoFillBackground(false);
  }
};

// `content` across the page's width, in the middle of its height: wrapped
// texts take the height their width needs.
QWidget* centred(QWidget* content, int margin) {
  // The page has no parent here; it gets its owner when the caller adds it to a stack.
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(margin, 0, margin, 0);
  column->addStretch();
  column->addWidget(content);
  column->addStretch();
  return page;
}

}  // namespace

// Does all the formatting once per movement, so painting a row only reads finished texts.
CashMovementRow CashMovementRow::of(const core::CashMovement& movement) {
  CashMovementRow row;
  row.id = movement.id;
  // Any operation other than deposit is shown as a withdrawal, as showMovements also counts it.
  row.deposit = movement.operation == core::CashMovementOperation::deposit;
  // The movement's own type name wins; the general word for a deposit or withdrawal stands in when
  // it has none.
  row.title = movement.movementTypeName ? QString::fromStdString(*movement.movementTypeName)
                                        : uz(row.deposit ? texts::kDeposit : texts::kWithdrawal);
  // The instant is moved to local time before the hour and minute are read, so the row shows the
  // till's clock time.
  const core::CivilTime at = movement.occurredAt.toLocal().civil();
  row.subtitle = twoDigits(at.hour) + QLatin1Char(':') + twoDigits(at.minute);
  // The copy needs a name because `note` is a view into it; a view into the temporary from
  // value_or would dangle. A note that is empty after trimming adds no separator.
  const std::string noteText = movement.note.value_or("");
  const std::string_view note = core::trimText(noteText);
  if (!note.empty()) {
    row.subtitle +=
        QStringLiteral(" · ") + QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size()));
  }
  // The sign comes from the kind of movement and not from the amount; withdrawals get the true
  // minus sign, U+2212, which is not the ASCII hyphen.
  row.amount = (row.deposit ? QStringLiteral("+") : QStringLiteral("\u2212")) +
               QString::fromStdString(core::NumExt::currency(movement.amount));
  return row;
}

// Plain pointers into the widget tree: Qt's parents own the widgets and this struct deletes
// nothing. They are null until build() sets them.
struct CashMovementsScreen::Parts {
  QStackedWidget* body = nullptr;
  QWidget* loading = nullptr;
  QWidget* error = nullptr;
  QLabel* errorText = nullptr;
  QWidget* contents = nullptr;
  TotalCard* deposits = nullptr;
  TotalCard* withdrawals = nullptr;
  QStackedWidget* listArea = nullptr;
  QWidget* empty = nullptr;
  MovementList* list = nullptr;
  RowModel* model = nullptr;
  ui_kit::PosButton* addButton = nullptr;
};

CashMovementsScreen::CashMovementsScreen(Consumer& consumer, std::string sessionId, OnAdd onAdd,
                                         QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_sessionId(std::move(sessionId)),
      m_onAdd(std::move(onAdd)),
      m_parts(std::make_unique<Parts>()) {
  setObjectName(QStringLiteral("cash-movements-screen"));
  // Has to run before the subscriptions, since their callbacks write to the widgets in m_parts.
  build();
  consumer.render([this] {
    const auto movements = m_consumer.watch(cashMovementsBySessionProvider(m_sessionId));
    movements.when(
        [this](const Movements* held) {
          // A reload keeps the list it had under way.
          if (held != nullptr && m_parts->body->currentWidget() == m_parts->contents) return;
          // Reached when no data is held, or when data is held but the list is not on show, as on
          // a retry from the error page.
          m_parts->body->setCurrentWidget(m_parts->loading);
        },
        [this](const Movements& listed) { showMovements(listed); },
        [this, &movements](const std::exception_ptr&, const Movements*) {
          showError(QString::fromStdString(movements.errorText()));
        });
  });
  consumer.listen(wsCashMovementEventsProvider, [this](const AsyncValue<core::WsMessage>& event) {
    // An event state that is loading or has no value carries no message to read.
    if (event.isLoading() || !event.hasValue()) return;
    const auto* movement = payloadObject(payloadMap(event.value()->payload), "movement");
    if (movement == nullptr) return;
    // Movements of other sessions arrive on the same provider and are passed over; a payload
    // without a "movement" object was dropped above.
    if (payloadString(*movement, "cashierSessionId") == m_sessionId) reload();
  });
}

// Defined here, after Parts, because unique_ptr needs the complete type to destroy it.
CashMovementsScreen::~CashMovementsScreen() = default;

// Creates every page once; later updates only change texts, rows and the current page of the two
// stacks.
void CashMovementsScreen::build() {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [this](qreal v) { return qRound(scaledSize(this, v)); };
  Parts& p = *m_parts;
  p.body = buildPageWithAppBar(this, uz(texts::kScreenTitle), QStringLiteral("cash_movement"),
                               {{.icon = ui_kit::Icon::refresh,
                                 .key = QStringLiteral("cash_movement_refresh"),
                                 .toolTip = uz(texts::kRefresh),
                                 .onPressed = [this] { reload(); }}});

  auto* spinner = new ui_kit::Spinner(3.0);
  spinner->setFixedSize(s(40), s(40));
  auto* spinnerRow = new QWidget;
  (new QHBoxLayout(spinnerRow))->addWidget(spinner, 0, Qt::AlignHCenter);
  p.loading = centred(spinnerRow, s(24));
  p.loading->setObjectName(QStringLiteral("cash_movement_loading"));
  p.body->addWidget(p.loading);

  auto* failed = new QWidget;
  auto* failedColumn = new QVBoxLayout(failed);
  failedColumn->setSpacing(s(12));
  p.errorText = ui_kit::styledLabel(QString(), s(15), QFont::Normal, colors.danger);
  p.errorText->setObjectName(QStringLiteral("cash_movement_error_text"));
  // The text ends with the failure's own message, whose length is not known here, so it has to be
  // able to wrap.
  p.errorText->setWordWrap(true);
  p.errorText->setAlignment(Qt::AlignCenter);
  failedColumn->addWidget(p.errorText);
  auto* retry = new ui_kit::PosButton({.label = uz(texts::kRetry),
                                       .onPressed = [this] { reload(); },
                                       .icon = ui_kit::Icon::refresh,
                                       .height = scaledSize(this, 44),
                                       .fontSize = scaledSize(this, 15)});
  retry->setObjectName(QStringLiteral("cash_movement_retry"));
  failedColumn->addWidget(retry, 0, Qt::AlignHCenter);
  p.error = centred(failed, s(24));
  p.error->setObjectName(QStringLiteral("cash_movement_error"));
  p.body->addWidget(p.error);

  p.contents = new QWidget;
  auto* contents = new QVBoxLayout(p.contents);
  // No margin at the bottom: the list runs to the page's edge and keeps its own room for the
  // button.
  contents->setContentsMargins(s(16), s(16), s(16), 0);
  contents->setSpacing(s(12));
  auto* totals = new QHBoxLayout;
  totals->setSpacing(s(12));
  p.deposits = new TotalCard(QStringLiteral("cash_movement_deposit_total"),
                             uz(texts::kDepositTotal), true, this);
  p.withdrawals = new TotalCard(QStringLiteral("cash_movement_withdrawal_total"),
                                uz(texts::kWithdrawalTotal), false, this);
  // Equal stretch keeps the two cards the same width however long their amounts are.
  totals->addWidget(p.deposits, 1);
  totals->addWidget(p.withdrawals, 1);
  contents->addLayout(totals);

  p.listArea = new QStackedWidget;
  auto* emptyText =
      ui_kit::styledLabel(uz(texts::kNoMovements), s(15), QFont::Normal, colors.textSecondary);
  emptyText->setAlignment(Qt::AlignCenter);
  emptyText->setWordWrap(true);
  p.empty = centred(emptyText, s(24));
  p.empty->setObjectName(QStringLiteral("cash_movement_empty"));
  // The first widget added to a QStackedWidget becomes its current one, so the empty text stands
  // here until showMovements chooses.
  p.listArea->addWidget(p.empty);
  // At scale 1 the button takes 52 and its margin 16 from the bottom edge, 68 in all, so 88 leaves
  // 20 free above it. A taller button needs more room here.
  p.list = new MovementList(s(88));
  // The first function gives a row's key, the second its value for a role. MovementDelegate reads
  // these four roles, so a newly painted value needs a case here too; other roles get an invalid
  // QVariant.
  p.model = new RowModel([](const CashMovementRow& row) -> const std::string& { return row.id; },
                         [](const CashMovementRow& row, int role) -> QVariant {
                           switch (role) {
                             case Qt::DisplayRole:
                               return row.title;
                             case CashMovementRow::subtitleRole:
                               return row.subtitle;
                             case CashMovementRow::amountRole:
                               return row.amount;
                             case CashMovementRow::depositRole:
                               return row.deposit;
                             default:
                               return {};
                           }
                         },
                         p.list);
  p.list->setModel(p.model);
  // setItemDelegate does not take ownership, so the delegate gets the list as its parent to be
  // deleted with it.
  p.list->setItemDelegate(new MovementDelegate(p.list));
  PullToRefresh::attach(p.list, [this] { reload(); });
  p.listArea->addWidget(p.list);
  contents->addWidget(p.listArea, 1);
  p.body->addWidget(p.contents);

  // A child of the screen outside any layout, which lets it float over the pages; placeAddButton
  // sets its geometry. The press starts the coroutine through spawn, since a plain callback cannot
  // await it.
  p.addButton = new ui_kit::PosButton({.label = uz(texts::kAdd),
                                       .onPressed = [this] { spawn(add()); },
                                       .icon = ui_kit::Icon::add,
                                       .height = scaledSize(this, 52),
                                       .fontSize = scaledSize(this, 15)},
                                      this);
  p.addButton->setObjectName(QStringLiteral("cash_movement_add"));
  placeAddButton();
}

// Fills cards and model before switching pages, so the contents page does not come up with the
// figures of an earlier load.
void CashMovementsScreen::showMovements(const Movements& movements) {
  Parts& p = *m_parts;
  double deposits = 0;
  double withdrawals = 0;
  std::vector<CashMovementRow> rows;
  rows.reserve(movements.items.size());
  // The conditional yields a reference to one of the two sums. Deposits of 100 and 50 with a
  // withdrawal of 30 give 150 and 30: withdrawals are added up as they come, not subtracted.
  for (const core::CashMovement& movement : movements.items) {
    (movement.operation == core::CashMovementOperation::deposit ? deposits : withdrawals) +=
        movement.amount;
    rows.push_back(CashMovementRow::of(movement));
  }
  p.deposits->setAmount(deposits);
  p.withdrawals->setAmount(withdrawals);
  p.model->apply(rows);
  // Without movements only the list gives way to the empty text; the cards stay and show zero
  // sums.
  p.listArea->setCurrentWidget(rows.empty() ? p.empty : static_cast<QWidget*>(p.list));
  p.body->setCurrentWidget(p.contents);
}

// Leaves the rows and totals as they were behind the error page; the next successful load replaces
// them.
void CashMovementsScreen::showError(const QString& text) {
  m_parts->errorText->setText(uz(texts::kLoadFailed) + text);
  m_parts->body->setCurrentWidget(m_parts->error);
}

// Touches no widget itself: the render callback shows whatever state the provider takes next.
void CashMovementsScreen::reload() {
  m_consumer.container().invalidate(cashMovementsBySessionProvider(m_sessionId));
}

// Without a callback a press does nothing. The list reloads only when the callback's task reports
// a recorded movement, so a cancelled entry costs no request.
QCoro::Task<> CashMovementsScreen::add() {
  if (!m_onAdd) co_return;
  auto adding = m_onAdd();
  const bool recorded = co_await adding;
  if (recorded) reload();
}

// No layout manages the button, so each change of size has to move it back to the corner.
void CashMovementsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

void CashMovementsScreen::placeAddButton() {
  ui_kit::PosButton* button = m_parts->addButton;
  // The button is null until the end of build(), and a resize before that has nothing to place.
  if (button == nullptr) return;
  const int margin = qRound(scaledSize(this, 16));
  const QSize size = button->sizeHint();
  // At scale 1, a screen of 400 by 600 and a button of 120 by 52 give x = 400 - 16 - 120 = 264 and
  // y = 600 - 16 - 52 = 532.
  button->setGeometry(width() - margin - size.width(), height() - margin - size.height(),
                      size.width(), size.height());
  // Keeps the button above its sibling widgets, which cover the same area.
  button->raise();
}

}  // namespace cashier

#include "moc_cash_movements_screen.cpp"
