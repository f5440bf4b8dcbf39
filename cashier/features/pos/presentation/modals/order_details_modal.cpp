#include "cashier/features/pos/presentation/modals/order_details_modal.h"

#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr LocalizedText kOrder{"Order", "Заказ", "Buyurtma", "Буюртма"};
constexpr LocalizedText kTableSuffix{" • Table ", " • Стол ", " • Stol ", " • Стол "};
constexpr LocalizedText kSubtotal{"Subtotal", "Промежуточная", "Oraliq jami", "Оралиқ жами"};
// "%1" is the percent.
constexpr LocalizedText kTax{"Tax (%1%)", "Налог (%1%)", "Soliq (%1%)", "Солиқ (%1%)"};
constexpr LocalizedText kTotal{"TOTAL", "ИТОГО", "JAMI", "ЖАМИ"};
constexpr LocalizedText kPay{"Pay", "Оплатить", "To'lash", "Тўлаш"};
constexpr LocalizedText kAddItems{"Add items", "Добавить", "Qo'shish", "Қўшиш"};

constexpr int kWidth = 560;
const QColor kGreen(0xFF38A169);

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

}  // namespace

OrderDetailsModal::OrderDetailsModal(const AppLocalizations& l10n, OrderDetailsInput input,
                                     QWidget* parent)
    : DialogPanel(qRound(scaledSize(parent, kWidth)), parent) {
  setObjectName(QStringLiteral("order-details-modal"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [parent](qreal v) { return qRound(scaledSize(parent, v)); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), s(16), s(20), s(16));
  column->setSpacing(s(8));

  QString title = l10n.text(kOrder) + QStringLiteral(" · ") + localized(l10n, input.orderType);
  if (input.tableNumber) title += l10n.text(kTableSuffix) + QString::number(*input.tableNumber);
  auto* heading = ui_kit::styledLabel(title, s(19), QFont::Bold, colors.textPrimary);
  heading->setObjectName(QStringLiteral("order-details-title"));
  column->addWidget(heading);

  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(s(4));
  for (const core::OrderItem& line : input.lines) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("order-details-line-") + QString::fromStdString(line.id));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString quantity = line.weight
                                 ? QString::number(*line.weight, 'g', 6) + QStringLiteral(" kg")
                                 : QString::number(line.quantity) + QStringLiteral(" ×");
    layout->addWidget(ui_kit::styledLabel(quantity, s(13), QFont::Normal, colors.textSecondary));
    layout->addWidget(ui_kit::styledLabel(QString::fromStdString(line.productName), s(14),
                                          QFont::Normal, colors.textPrimary),
                      1);
    layout->addWidget(
        ui_kit::styledLabel(money(line.totalPrice), s(14), QFont::DemiBold, colors.textPrimary));
    rows->addWidget(row);
  }
  rows->addStretch();
  column->addWidget(modalListArea(list, s(300)));

  auto* divider = new QFrame;
  ui_kit::setThemeRole(divider, ui_kit::ThemeRole::divider);
  divider->setFixedHeight(1);
  column->addWidget(divider);
  const auto moneyRow = [&](const QString& label, double amount, bool emphasis, const char* key) {
    auto* row = new QHBoxLayout;
    row->addWidget(ui_kit::styledLabel(label, s(emphasis ? 16 : 13),
                                       emphasis ? QFont::Bold : QFont::Normal,
                                       colors.textSecondary));
    row->addStretch();
    auto* value = ui_kit::styledLabel(money(amount), s(emphasis ? 16 : 13),
                                      emphasis ? QFont::ExtraBold : QFont::DemiBold,
                                      emphasis ? kGreen : colors.textPrimary);
    if (key != nullptr) value->setObjectName(QLatin1String(key));
    row->addWidget(value);
    column->addLayout(row);
  };
  moneyRow(l10n.text(kSubtotal), input.subtotal, false, "order-details-subtotal");
  if (input.tax > 0 && input.subtotal > 0) {
    moneyRow(l10n.text(kTax).arg(qRound(input.tax / input.subtotal * 100)), input.tax, false,
             nullptr);
  }
  moneyRow(l10n.text(kTotal), input.total, true, "order-details-total");

  auto* footer = new QHBoxLayout;
  footer->setSpacing(s(10));
  auto* add =
      new ui_kit::PosButton({.label = l10n.text(kAddItems),
                             .onPressed = [this, action = input.onAddItems] { closeThen(action); },
                             .color = kGreen,
                             .minWidth = qInf(),
                             .height = scaledSize(parent, 52),
                             .outlined = true});
  add->setObjectName(QStringLiteral("order-details-add"));
  auto* pay =
      new ui_kit::PosButton({.label = l10n.text(kPay),
                             .onPressed = [this, action = input.onPay] { closeThen(action); },
                             .color = kGreen,
                             .minWidth = qInf(),
                             .height = scaledSize(parent, 52)});
  pay->setObjectName(QStringLiteral("order-details-pay"));
  footer->addWidget(add, 1);
  footer->addWidget(pay, 1);
  column->addLayout(footer);
}

void OrderDetailsModal::closeThen(const std::function<void()>& action) {
  const std::function<void()> then = action;
  if (auto* nav = Navigator::of(this)) nav->pop();
  if (then) then();
}

}  // namespace cashier

#include "moc_order_details_modal.cpp"
