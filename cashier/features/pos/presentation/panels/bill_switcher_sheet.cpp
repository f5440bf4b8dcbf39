/*
 * Shows the open bills of one table in a bottom sheet, where the cashier can switch to a bill,
 * rename it or start a new one. The sheet builds its fixed skeleton once; fill() then rebuilds the
 * title, rows and footer from the watched language and bills. Each action goes through
 * closeThen(), which pops the sheet first and calls the caller's callback afterwards. Callbacks
 * therefore carry their own copies of what they need and must not rely on the sheet's widgets.
 */
#include "cashier/features/pos/presentation/panels/bill_switcher_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <utility>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/pos_bottom_sheet.h"
#include "cashier/features/pos/domain/bill_labels.h"
#include "cashier/features/pos/presentation/panels/outlined_box.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/bill_switcher_texts.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/pos_modal_tones.h"

namespace cashier {

namespace {

using namespace billSwitcherTexts;

QLabel* labelOf(const QString& text, int pixelSize, bool bold, const QColor& color) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

// Closes the sheet, then runs `action`: the sheet is gone before the
// terminal acts.
void closeThen(QWidget* sheet, const std::function<void()>& action) {
  // The reference may point into the very row or button that popping the sheet destroys, so the
  // action is copied before the pop.
  const auto copy = action;
  if (Navigator* navigator = Navigator::of(sheet)) navigator->pop();
  // An empty action is allowed: the sheet then just closes.
  if (copy) copy();
}

class BillRow : public OutlinedBox {
 public:
  BillRow(QWidget* context, bool current, std::function<void()> onTap)
      : OutlinedBox(10), m_current(current), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("bill-sheet-row"));
    setMinimumHeight(qRound(scaledSize(context, 60)));
    setCursor(Qt::PointingHandCursor);
    const auto tokens = ui_kit::AppColors::of(context);
    // The current bill is filled with green and outlined in the same colour; the others show the
    // surface colour with a divider outline.
    setBoxColors(current ? ui_kit::PosModalTones::green() : tokens.surface,
                 current ? ui_kit::PosModalTones::green() : tokens.divider);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts on release and only inside the row, so a press can be called off by sliding away before
    // letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      closeThen(this, m_onTap);
    }
  }

 private:
  bool m_current;
  std::function<void()> m_onTap;
};

class BillSheet : public QWidget {
 public:
  BillSheet(Consumer& consumer, BillSwitcherOptions options, QWidget* parent = nullptr)
      : QWidget(parent), m_options(std::move(options)) {
    setObjectName(QStringLiteral("bill-sheet"));
    auto* column = new QVBoxLayout(this);
    const int pad = qRound(scaledSize(this, 16));
    column->setContentsMargins(pad, 0, pad, pad);
    column->setSpacing(0);
    // The list and the footer are empty layouts kept as members: fill() empties and refills them
    // while the widgets around them stay.
    m_list = new QVBoxLayout;
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(qRound(scaledSize(this, 8)));
    m_title = new QLabel;
    column->addWidget(m_title);
    column->addSpacing(qRound(scaledSize(this, 12)));
    auto* listBox = new QWidget;
    listBox->setLayout(m_list);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("bill-sheet-list"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the rows follow the width of the sheet; as the horizontal bar is off, nothing wider
    // could be scrolled into view.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(listBox);
    // The sheet's surface shows between the rows.
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget(), which switches the background fill of its widget on.
    listBox->setAutoFillBackground(false);
    m_scroll = scroll;
    column->addWidget(scroll);
    column->addSpacing(qRound(scaledSize(this, 12)));
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    // A plain QWidget paints its Window colour only with this set; without it the line would be
    // invisible.
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, ui_kit::AppColors::of(this).divider);
    divider->setPalette(line);
    column->addWidget(divider);
    column->addSpacing(qRound(scaledSize(this, 12)));
    m_footer = new QVBoxLayout;
    m_footer->setSpacing(qRound(scaledSize(this, 8)));
    column->addLayout(m_footer);
    // Both values are watched, so a change of language or of the table's bills fills the sheet
    // again. The callback refers to the consumer, which must live as long as the sheet.
    consumer.render([this, &consumer] {
      const auto& l10n = *consumer.watch(appLocalizationsProvider);
      const auto bills = consumer.watch(tableBillsProvider(m_options.tableId));
      fill(l10n, bills);
    });
  }

 private:
  // Rebuilds everything instead of comparing old and new rows. Rows do not survive a refill, so no
  // pointer to one may be kept between calls.
  void fill(const AppLocalizations& l10n, const core::List<core::Order>& bills) {
    const auto tokens = ui_kit::AppColors::of(this);
    const auto px = [this](double n) { return qRound(scaledSize(this, n)); };
    m_title->setText(l10n.text(kBills));
    QFont font = m_title->font();
    font.setPixelSize(px(18));
    font.setBold(true);
    m_title->setFont(font);

    // takeAt() hands over the layout item but not the widget, which still belongs to its parent;
    // both must be deleted, or old rows would stay visible under the new ones.
    while (QLayoutItem* item = m_list->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    for (const core::Order& bill : bills) {
      const bool current = m_options.currentOrderId == bill.id;
      const QColor ink = current ? ui_kit::PosModalTones::onAccent() : tokens.textPrimary;
      const QColor muted = current ? ui_kit::PosModalTones::onAccent() : tokens.textSecondary;
      // The callback and the bill are captured by value, so a tap delivers the bill this row was
      // drawn from even after the sheet is gone.
      auto* row = new BillRow(this, current, [onSwitch = m_options.onSwitch, bill] {
        if (onSwitch) onSwitch(bill);
      });
      row->setProperty("orderId", QString::fromStdString(bill.id));
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(px(12), px(8), px(8), px(8));
      line->setSpacing(px(10));
      // Only the current bill gets the check mark, so in the other rows the texts start at the
      // left margin.
      if (current) line->addWidget(new ui_kit::IconView(ui_kit::Icon::check, px(20), ink, row));
      auto* texts = new QVBoxLayout;
      texts->setSpacing(px(2));
      auto* name = labelOf(billDisplayLabel(l10n, bill), px(15), true, ink);
      name->setObjectName(QStringLiteral("bill-sheet-row-label"));
      // A label without wrapping otherwise insists on its full text width, and a long bill name
      // would push the rename button out of the row.
      name->setMinimumWidth(1);
      texts->addWidget(name);
      // The word for items follows the number directly, so any space between them has to be part
      // of the localized text.
      const QString detail = QString::number(bill.items.size()) + l10n.text(kItems) +
                             QStringLiteral(" · ") +
                             QString::fromStdString(core::formatCurrency(bill.total));
      texts->addWidget(labelOf(detail, px(13), false, muted));
      line->addLayout(texts, 1);
      auto* rename = new ui_kit::PosButton({.onPressed =
                                                [this, onRename = m_options.onRename, bill] {
                                                  // Closes the sheet itself, not through the row's
                                                  // tap, and so runs rename without also switching to
                                                  // that bill.
                                                  closeThen(this, [onRename, bill] {
                                                    if (onRename) onRename(bill);
                                                  });
                                                },
                                            .icon = ui_kit::Icon::edit,
                                            .color = ui_kit::PosModalTones::none(),
                                            .foregroundColor = ink,
                                            .height = static_cast<qreal>(px(40))},
                                           row);
      rename->setObjectName(QStringLiteral("bill-rename-") + QString::fromStdString(bill.id));
      rename->setFixedWidth(px(40));
      line->addWidget(rename);
      m_list->addWidget(row);
    }
    // The list takes what it needs, up to most of the window.
    m_list->parentWidget()->adjustSize();
    const int wanted = m_list->sizeHint().height();
    const int cap = window() ? window()->height() / 2 : wanted;
    // The height is what the rows need, at most half the window, though that limit is never below
    // 60 scaled pixels. Rows needing 560 in a window 800 high get 400 and scroll; in a window 100
    // high the limit of 50 is raised to 60, about one row. A shorter list keeps its own height.
    m_scroll->setFixedHeight(std::min(wanted, std::max(cap, px(60))));

    while (QLayoutItem* item = m_footer->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    // A reason does two things: it is shown as a note above the button, and it leaves the button
    // without a handler.
    const auto& reason = m_options.newBillBlockedReason;
    if (reason) {
      auto* info = new QWidget;
      info->setObjectName(QStringLiteral("bill-sheet-new-bill-blocked-reason"));
      auto* infoRow = new QHBoxLayout(info);
      infoRow->setContentsMargins(0, 0, 0, 0);
      infoRow->addWidget(
          new ui_kit::IconView(ui_kit::Icon::infoOutline, px(18), tokens.textSecondary, info));
      auto* why = labelOf(*reason, px(13), false, tokens.textSecondary);
      // The reason is free text of any length, so it wraps instead of widening the sheet.
      why->setWordWrap(true);
      infoRow->addWidget(why, 1);
      m_footer->addWidget(info);
    }
    std::function<void()> create;
    if (!reason) {
      // The callback is copied into the handler, and closeThen() copies it once more before the
      // pop can destroy the button that holds it.
      create = [this, onNewBill = m_options.onNewBill] { closeThen(this, onNewBill); };
    }
    // Read before create is moved into the button below; a moved-from function no longer tells
    // whether it was set.
    const bool enabled = static_cast<bool>(create);
    auto* box = new OutlinedBox(
        enabled ? ui_kit::PosModalTones::greenGround() : ui_kit::PosModalTones::none(),
        enabled ? ui_kit::PosModalTones::green() : ui_kit::PosModalTones::none(), 12);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(0, 0, 0, 0);
    auto* newBill = new ui_kit::PosButton({.label = l10n.text(kNewBill),
                                           .onPressed = std::move(create),
                                           .icon = ui_kit::Icon::add,
                                           .color = ui_kit::PosModalTones::none(),
                                           .foregroundColor = ui_kit::PosModalTones::green(),
                                           .minWidth = std::numeric_limits<qreal>::infinity(),
                                           .height = static_cast<qreal>(px(52))},
                                          box);
    newBill->setObjectName(QStringLiteral("bill-sheet-new-bill"));
    boxRow->addWidget(newBill);
    m_footer->addWidget(box);
  }

  BillSwitcherOptions m_options;
  QLabel* m_title = nullptr;
  QVBoxLayout* m_list = nullptr;
  QScrollArea* m_scroll = nullptr;
  QVBoxLayout* m_footer = nullptr;
};

}  // namespace

// Picks the name in three steps. Without a label the order number is used, as in "#17", or "#—"
// when that is absent too. A label that billNumberOf() recognises is written anew in the current
// language, and any other label is shown exactly as stored.
QString billDisplayLabel(const AppLocalizations& l10n, const core::Order& order) {
  if (!order.label) {
    return u'#' +
           (order.orderNumber ? QString::fromStdString(*order.orderNumber) : QStringLiteral("—"));
  }
  if (const auto number = billNumberOf(order.label)) {
    return l10n.text(kBillNumber).arg(*number);
  }
  return QString::fromStdString(*order.label);
}

QCoro::Task<> showBillSwitcherSheet(QWidget* context, ProviderContainer& container,
                                    BillSwitcherOptions options) {
  // The builder owns the options and copies them into the sheet it makes, but holds the container
  // by reference, so the container has to outlive the sheet.
  auto opening = showPosBottomSheet(context, [&container, options = std::move(options)] {
    return makeConsumerWidget<BillSheet>(container, options);
  });
  co_await std::move(opening);
}

}  // namespace cashier
