/*
 * Fills a layout with the part of the order details that comes from the server. Without a bundle
 * it adds a spinner and stops; with one it adds a row per payment and then a row per status
 * change, each group under its own heading and left out when its list is empty. Scale and colours
 * are read from the context once per call and shared by the local helpers that add headings and
 * rows.
 */
#include "cashier/features/pos/presentation/modals/order_details_history.h"

// The records before any Qt header, whose "slots" macro would eat a field.
#include "cashier/features/pos/presentation/modals/order_details_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/ui/scaled_size.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/order_details_texts.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/icons.h"
#include "ui_kit/order_details_tones.h"
#include "ui_kit/spinner.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace {

namespace texts = orderDetailsTexts;
using Tones = ui_kit::OrderDetailsTones;

// A fixed vertical space. The layout it is added to takes ownership.
QSpacerItem* gap(int height) {
  return new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

// There is no default branch, so compilers that check enum switches can point out a method added
// later. The return after the switch covers a value outside the enum.
ui_kit::Icon paymentIcon(core::PaymentType method) {
  switch (method) {
    case core::PaymentType::cash:
      return ui_kit::Icon::payments;
    case core::PaymentType::card:
      return ui_kit::Icon::pointOfSale;
    case core::PaymentType::transfer:
      return ui_kit::Icon::swapHoriz;
    case core::PaymentType::payme:
      return ui_kit::Icon::accountBalanceWallet;
    case core::PaymentType::click:
      return ui_kit::Icon::phone;
    case core::PaymentType::debt:
      return ui_kit::Icon::schedule;
    case core::PaymentType::qr:
      return ui_kit::Icon::qrCodeScanner;
    case core::PaymentType::aggregator:
      return ui_kit::Icon::deliveryDining;
  }
  return ui_kit::Icon::payments;
}

}  // namespace

// Only adds to the layout: what an earlier call put there stays, so the caller has to clear it
// before showing the bundle in place of the spinner.
void buildOrderDetailsHistory(QVBoxLayout& into, const OrderDetailsBundle* bundle,
                              const AppLocalizations& l10n, QWidget* context) {
  const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(context);
  // Null means still loading, which differs from a bundle with empty lists: that one adds nothing
  // at all.
  if (!bundle) {
    auto* spinner = new ui_kit::Spinner(2);
    spinner->setColor(Tones::green());
    spinner->setFixedSize(s(16), s(16));
    spinner->setObjectName(QStringLiteral("order-details-loading"));
    into.addItem(gap(s(8)));
    into.addWidget(spinner, 0, Qt::AlignHCenter);
    into.addItem(gap(s(8)));
    return;
  }
  const auto heading = [&](const LocalizedText& text) {
    into.addWidget(
        ui_kit::textLabel(nullptr, s(12), QFont::Bold, colors.textSecondary, l10n.text(text)));
    into.addItem(gap(s(6)));
  };
  // Puts an icon, a text and an optional right-hand text in one row. With an end label, the
  // stretch between the two pushes it to the right edge; without one, the middle label takes the
  // spare width itself. The labels arrive without a parent and get the box as theirs through its
  // layout.
  const auto iconRow = [&](ui_kit::Icon icon, QLabel* middle, QLabel* end, const char* key) {
    auto* box = new QWidget;
    box->setObjectName(QLatin1String(key));
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, s(2), 0, s(2));
    line->setSpacing(s(6));
    line->addWidget(new ui_kit::IconView(icon, s(14), colors.textSecondary, box));
    line->addWidget(middle, end ? 0 : 1);
    if (end) {
      line->addStretch(1);
      line->addWidget(end);
    }
    into.addWidget(box);
  };
  // An empty list leaves out the heading and the gaps as well, so no blank space remains.
  if (!bundle->payments.empty()) {
    into.addItem(gap(s(4)));
    heading(texts::kPayments);
    for (const core::Payment& payment : bundle->payments) {
      auto* method = ui_kit::textLabel(nullptr, s(12), QFont::Normal, colors.textSecondary,
                                       localized(l10n, payment.method));
      method->setObjectName(QStringLiteral("order-details-payment-method"));
      auto* amount = ui_kit::textLabel(nullptr, s(12), QFont::DemiBold, colors.textPrimary,
                                       orderDetailsMoney(payment.amount));
      amount->setObjectName(QStringLiteral("order-details-payment-amount"));
      iconRow(paymentIcon(payment.method), method, amount, "order-details-payment");
    }
    into.addItem(gap(s(8)));
  }
  if (!bundle->statusEvents.empty()) {
    heading(texts::kStatusHistory);
    for (const OrderStatusEvent& event : bundle->statusEvents) {
      // The time as the server wrote it: no move between UTC and local time.
      const core::CivilTime at = event.occurredAt.civil();
      // Both parts are padded to two digits, so hour 9 and minute 5 read 09:05.
      auto* time = ui_kit::textLabel(nullptr, s(11), QFont::Normal, colors.textSecondary,
                                     QStringLiteral("%1:%2")
                                         .arg(at.hour, 2, 10, QLatin1Char('0'))
                                         .arg(at.minute, 2, 10, QLatin1Char('0')));
      QFont mono = time->font();
      // Digits of equal width keep the times, and the texts after them, in line from row to row.
      // The style hint lets Qt choose another fixed-width font if no family of that name is found.
      mono.setStyleHint(QFont::Monospace);
      mono.setFamily(QStringLiteral("monospace"));
      time->setFont(mono);
      // An event may have no earlier status, as fromStatus is optional. The empty value is passed
      // on, and orderStatusNameLabel decides how it reads.
      const std::optional<QString> from =
          event.fromStatus ? std::optional<QString>(orderDetailsText(*event.fromStatus))
                           : std::nullopt;
      auto* change =
          ui_kit::textLabel(nullptr, s(12), QFont::DemiBold, colors.textPrimary,
                            orderStatusNameLabel(from, l10n) + QStringLiteral(" → ") +
                                orderStatusNameLabel(orderDetailsText(event.toStatus), l10n));
      change->setObjectName(QStringLiteral("order-details-event-change"));
      auto* box = new QWidget;
      box->setObjectName(QStringLiteral("order-details-event"));
      auto* line = new QHBoxLayout(box);
      line->setContentsMargins(0, s(2), 0, s(2));
      line->setSpacing(0);
      // This row is built by hand rather than with iconRow, because the time sits between the icon
      // and the text with spacing of its own: 6 before it and 8 after. The stretch on the last
      // label gives it the remaining width.
      line->addWidget(
          new ui_kit::IconView(ui_kit::Icon::history, s(14), colors.textSecondary, box));
      line->addSpacing(s(6));
      line->addWidget(time);
      line->addSpacing(s(8));
      line->addWidget(change, 1);
      into.addWidget(box);
    }
    into.addItem(gap(s(8)));
  }
}

}  // namespace cashier
