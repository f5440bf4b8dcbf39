/*
 * Builds the whole footer once in the constructor and afterwards rewrites it in place through
 * present(). Each call stores the actions, restyles through applySizes and rewrites the texts
 * through presentMoney. Those two steps are skipped when a kept snapshot of what they read is
 * unchanged, while the buttons get their options anew on each call. The buttons carry their
 * callbacks in those options; the discount cell is a plain widget, so its taps arrive through
 * eventFilter and use the stored actions. The save spinner lies over the left button outside any
 * layout, so placeSpinner positions it by hand.
 */
#include "cashier/features/pos/presentation/panels/receipt_money_footer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "cashier/features/pos/presentation/panels/receipt_metrics.h"
#include "cashier/features/pos/presentation/panels/receipt_widget_style.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/receipt_texts.h"
#include "core/constants/app_constants.h"
#include "core/utils/money.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/pos_modal_tones.h"
#include "ui_kit/receipt_tones.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace {

using namespace receiptTexts;

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

// The nearest whole percent, halves away from zero as the money rounding does.
QString percentText(double percent) {
  // Casting NaN or an infinity to an integer is undefined, so these are printed as they are. A
  // finite 12.5 becomes 13.
  if (!std::isfinite(percent)) return QString::number(percent);
  return QString::number(static_cast<long long>(std::round(percent)));
}

// One pixel thick at any scale. The colour is not set here: applySizes gives it, so a new rule has
// to be added to the list there as well.
QWidget* rule(QWidget* parent, bool vertical) {
  auto* line = new QWidget(parent);
  if (vertical) {
    line->setFixedWidth(1);
  } else {
    line->setFixedHeight(1);
  }
  return line;
}

QColor faded(QColor color) {
  color.setAlphaF(0.55);
  return color;
}

// The look of a footer button: Save and Pay filled, Reopen and Bill outlined;
// a filled one without its action fades to 55 % with white content.
ui_kit::PosButton::Options actionButtonStyle(const ReceiptFooterButton& b,
                                             const ReceiptMoneyFooter::Actions& actions, double k) {
  using Kind = ReceiptFooterButtonKind;
  // The kind selects the callback, the fill and the colour, while the label, icon and enabled
  // state come ready from the plan. This reference points into the caller's actions and is copied
  // into the options below, so the button does not depend on the caller's object staying alive.
  const std::function<void()>& action = b.kind == Kind::reopen ? actions.onUnfreeze
                                        : b.kind == Kind::save ? actions.onSave
                                        : b.kind == Kind::bill ? actions.onPreCheck
                                                               : actions.onPay;
  const bool filled = b.kind == Kind::save || b.kind == Kind::pay;
  const QColor color = b.kind == Kind::reopen || b.kind == Kind::save
                           ? ui_kit::ReceiptTones::blue()
                           : ui_kit::ReceiptTones::green();
  // A disabled button is expressed as an empty callback. An enabled button whose action was not
  // supplied therefore ends up with the same empty callback. While a save runs the icon is left
  // out, because the spinner is laid over that spot.
  ui_kit::PosButton::Options options{
      .label = b.label,
      .onPressed = b.enabled ? action : std::function<void()>(),
      .icon = b.spinner ? std::nullopt : std::optional<ui_kit::Icon>(b.icon),
      .color = color,
      .minWidth = qInf(),
      .height = 62 * k,
      .outlined = !filled,
      .fontSize = 16 * k,
      .radius = 10,
      .borderWidth = b.kind == Kind::bill ? 1.5 : 1.0,
  };
  if (filled) {
    options.disabledColor = faded(color);
    options.disabledForegroundColor = ui_kit::PosModalTones::onAccent();
  }
  return options;
}

}  // namespace

// QLabel's own minimum is as wide as its text, which would stop a layout from making it narrower.
// A width of 0 lets the layout squeeze the label, and paintEvent then fits the text to the room.
// Where applySizes sets an explicit minimum width, that one overrides this hint.
QSize FitLabel::minimumSizeHint() const {
  return {0, QLabel::minimumSizeHint().height()};
}

void FitLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The shrinking works on a copy, so the widget's own font keeps its full size. Each paint starts
  // from that size again, and the text grows back when the room does.
  QFont font = this->font();
  const QRect room = contentsRect();
  // Shrink in whole pixels down to a floor that still reads.
  while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(text()) > room.width()) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  painter.setFont(font);
  painter.setPen(palette().color(QPalette::WindowText));
  // Text that fits passes through elidedText unchanged. It is cut with an ellipsis when it is
  // still too wide at the smallest size.
  painter.drawText(room, static_cast<int>(alignment()) | Qt::TextSingleLine,
                   QFontMetrics(font).elidedText(text(), Qt::ElideRight, room.width()));
}

// Holds everything applySizes reads. A new argument that affects the look must be added here too,
// or a change in it alone would be taken for the old look and skipped.
struct ReceiptMoneyFooter::AppliedLook {
  ReceiptTypography type;
  double k;
  ui_kit::AppColorTokens tokens;
  bool operator==(const AppliedLook&) const = default;
};

// A label at the left and its amount at the right.
class ReceiptMoneyFooter::MoneyRow : public QWidget {
 public:
  // The label takes the spare width and the amount keeps its own, which pushes the amount to the
  // right edge. The margins and spacing are starting values that look() replaces with scaled ones.
  MoneyRow(QWidget* parent, const char* key, bool muted) : QWidget(parent), muted(muted) {
    setObjectName(QString::fromLatin1(key));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(22, 0, 22, 0);
    row->setSpacing(8);
    label = new ui_kit::ElidedLabel({}, this);
    label->setObjectName(QStringLiteral("receipt-money-label"));
    amount = new QLabel(this);
    amount->setObjectName(QStringLiteral("receipt-money-amount"));
    row->addWidget(label, 1);
    row->addWidget(amount);
  }

  void set(const QString& caption, const QString& value) {
    label->setText(caption);
    amount->setText(value);
  }

  void look(double pixels, double scale, const ui_kit::AppColorTokens& tokens) {
    layout()->setContentsMargins(qRound(22 * scale), 0, qRound(22 * scale), 0);
    layout()->setSpacing(qRound(8 * scale));
    setReceiptFont(label, pixels, QFont::Normal, 0);
    setReceiptFont(amount, pixels, QFont::DemiBold, 0);
    const QColor secondary = ui_kit::ReceiptTones::secondary(tokens);
    setReceiptInk(label, secondary);
    setReceiptInk(amount, muted ? secondary : tokens.textPrimary);
  }

  // A muted row draws its amount in the label's secondary colour. It marks the charges, such as
  // delivery and service, while the order and takeaway sums stay in the primary colour.
  bool muted;
  ui_kit::ElidedLabel* label;
  QLabel* amount;
};

// Creates the widgets and their order but leaves texts, fonts and colours unset, so the footer is
// ready to be seen only after the first present(). The object names are fixed here and do not
// change with the state.
ReceiptMoneyFooter::ReceiptMoneyFooter(QWidget* parent)
    : QWidget(parent), m_column(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("receipt-money-footer"));
  m_column->setContentsMargins(0, 8, 0, 0);
  m_column->setSpacing(4);
  m_warning = new QLabel(this);
  m_warning->setObjectName(QStringLiteral("receipt-delivery-warning"));
  m_warning->setWordWrap(true);
  m_column->addWidget(m_warning);
  m_delivery = new MoneyRow(this, "receipt-delivery", true);
  m_column->addWidget(m_delivery);
  m_split = new QWidget(this);
  m_split->setObjectName(QStringLiteral("receipt-split"));
  auto* splitColumn = new QVBoxLayout(m_split);
  splitColumn->setContentsMargins(0, 0, 0, 0);
  m_order = new MoneyRow(m_split, "receipt-order-row", false);
  m_service = new MoneyRow(m_split, "receipt-service-row", true);
  m_takeaway = new MoneyRow(m_split, "receipt-takeaway-row", false);
  m_takeawayService = new MoneyRow(m_split, "receipt-takeaway-service-row", true);
  for (QWidget* row :
       {static_cast<QWidget*>(m_order), static_cast<QWidget*>(m_service),
        static_cast<QWidget*>(m_takeaway), static_cast<QWidget*>(m_takeawayService)}) {
    splitColumn->addWidget(row);
  }
  m_column->addWidget(m_split);

  auto* totals = new QWidget(this);
  auto* totalsRow = new QHBoxLayout(totals);
  totalsRow->setContentsMargins(0, 0, 0, 0);
  totalsRow->setSpacing(0);
  m_adjustments = new QWidget(totals);
  m_adjustments->setObjectName(QStringLiteral("receipt-adjustment-column"));
  auto* adjustmentColumn = new QVBoxLayout(m_adjustments);
  adjustmentColumn->setContentsMargins(0, 0, 0, 0);
  adjustmentColumn->setSpacing(0);
  // The caption and value arrive as references to the member pointers, which this helper fills in
  // while it returns the box. Equal stretch makes the discount and service cells share the
  // column's height.
  const auto cell = [&](const char* key, QLabel*& caption, FitLabel*& value, const char* valueKey) {
    auto* box = new QWidget(m_adjustments);
    box->setObjectName(QString::fromLatin1(key));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(2);
    caption = new QLabel(box);
    value = new FitLabel(box);
    value->setObjectName(QString::fromLatin1(valueKey));
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addStretch(1);
    column->addWidget(caption);
    column->addWidget(value);
    column->addStretch(1);
    adjustmentColumn->addWidget(box, 1);
    return box;
  };
  m_discountCell =
      cell("receipt-discount-cell", m_discountCaption, m_discountValue, "receipt-discount-value");
  // A plain QWidget has no clicked signal, so the footer watches the cell's events itself. Its
  // labels ignore mouse events by default, and Qt then passes those on to the cell, so a tap on
  // the text counts too.
  m_discountCell->installEventFilter(this);
  m_discountRule = rule(m_adjustments, false);
  // The column holds just the discount cell at this point, so index 1 is its end. The service cell
  // is appended afterwards and lands below the rule; creating it earlier would still leave the
  // rule between the two.
  adjustmentColumn->insertWidget(1, m_discountRule);
  m_serviceCell =
      cell("receipt-service-cell", m_serviceCaption, m_serviceValue, "receipt-service-value");
  totalsRow->addWidget(m_adjustments);
  auto* adjustmentRule = rule(totals, true);
  adjustmentRule->setObjectName(QStringLiteral("receipt-adjustment-rule"));
  totalsRow->addWidget(adjustmentRule);
  m_rules[0] = adjustmentRule;

  auto* bands = new QWidget(totals);
  auto* bandColumn = new QVBoxLayout(bands);
  bandColumn->setContentsMargins(0, 0, 0, 0);
  bandColumn->setSpacing(0);
  // Works like the cell helper above, but sets caption and value side by side. The heights and
  // margins are left to applySizes.
  const auto band = [&](const char* key, const char* valueKey, ui_kit::ElidedLabel*& caption,
                        FitLabel*& value) {
    auto* box = new QWidget(bands);
    box->setObjectName(QString::fromLatin1(key));
    auto* row = new QHBoxLayout(box);
    row->setSpacing(12);
    caption = new ui_kit::ElidedLabel({}, box);
    value = new FitLabel(box);
    value->setObjectName(QString::fromLatin1(valueKey));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption keeps its words; the amount shrinks into what is left.
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(caption, 0);
    row->addWidget(value, 1);
    bandColumn->addWidget(box);
    return box;
  };
  m_subtotalBand =
      band("receipt-subtotal-band", "receipt-subtotal-value", m_subtotalCaption, m_subtotalValue);
  m_subtotalCaption->setObjectName(QStringLiteral("receipt-subtotal-caption"));
  m_totalBand = band("receipt-total-band", "receipt-total-value", m_totalCaption, m_totalValue);
  totalsRow->addWidget(bands, 1);
  m_column->addWidget(totals);

  auto* barRule = rule(this, false);
  barRule->setObjectName(QStringLiteral("receipt-button-rule"));
  m_column->addWidget(barRule);
  m_rules[1] = barRule;
  m_buttons = new QWidget(this);
  auto* buttonRow = new QHBoxLayout(m_buttons);
  m_left = new ui_kit::PosButton({.minWidth = qInf(), .height = 62}, m_buttons);
  m_left->setObjectName(QStringLiteral("receipt-left-button"));
  m_main = new ui_kit::PosButton({.minWidth = qInf(), .height = 62}, m_buttons);
  m_main->setObjectName(QStringLiteral("receipt-main-button"));
  buttonRow->addWidget(m_left, 1);
  buttonRow->addWidget(m_main, 1);
  m_column->addWidget(m_buttons);
}

// The language is compared by the address of its AppLocalizations object, so handing in a
// different object rewrites the texts. The pointer is compared and never read through, so it need
// not stay valid between calls.
struct ReceiptMoneyFooter::ShownMoney {
  const AppLocalizations* l10n = nullptr;
  /// Amounts are written in the currency of the moment.
  std::string currency;
  ReceiptFigures figures{};

  bool operator==(const ShownMoney&) const = default;
};

// Defined here because the header merely declares AppliedLook and ShownMoney, and a unique_ptr
// needs the complete type to delete what it holds.
ReceiptMoneyFooter::~ReceiptMoneyFooter() = default;

void ReceiptMoneyFooter::applySizes(const ReceiptTypography& type, double k,
                                    const ui_kit::AppColorTokens& tokens) {
  // Every order change presents the footer again; its look moves far less often.
  AppliedLook look{type, k, tokens};
  if (m_applied && *m_applied == look) return;
  m_applied = std::make_unique<AppliedLook>(std::move(look));
  const QColor secondary = ui_kit::ReceiptTones::secondary(tokens);
  setReceiptGround(this, tokens.surface);
  m_warning->setContentsMargins(qRound(22 * k), 0, qRound(22 * k), 0);
  setReceiptFont(m_warning, 12 * k, QFont::DemiBold, 0);
  setReceiptInk(m_warning, ui_kit::ReceiptTones::red());
  for (MoneyRow* row : {m_delivery, m_order, m_service, m_takeaway, m_takeawayService}) {
    row->look(type.moneyRowSize * k, k, tokens);
  }
  m_split->layout()->setSpacing(qRound(4 * k));
  // The adjustment column has a fixed width and the bands beside it take the rest, so a wider
  // receipt gives its extra room to the subtotal and total.
  m_adjustments->setFixedWidth(qRound(190 * k));
  for (QWidget* cell : {m_discountCell, m_serviceCell}) {
    cell->layout()->setContentsMargins(qRound(16 * k), qRound(12 * k), qRound(16 * k),
                                       qRound(12 * k));
  }
  for (QLabel* caption : {m_discountCaption, m_serviceCaption}) {
    setReceiptFont(caption, 11 * k, QFont::Bold, 0.6 * k);
    setReceiptInk(caption, secondary);
  }
  for (FitLabel* value : {m_discountValue, m_serviceValue}) {
    setReceiptFont(value, 19 * k, QFont::ExtraBold, 0);
    setReceiptInk(value, tokens.textPrimary);
  }
  for (QWidget* line : {m_rules[0], m_rules[1], m_discountRule}) {
    setReceiptGround(line, tokens.divider);
  }
  m_subtotalBand->setFixedHeight(qRound(62 * k));
  m_totalBand->setFixedHeight(qRound(88 * k));
  // The light ground is a fixed receipt tone, so dark themes use their own alternate surface
  // instead.
  setReceiptGround(m_subtotalBand, tokens.brightness == ui_kit::Brightness::dark
                                       ? tokens.surfaceAlt
                                       : ui_kit::ReceiptTones::subtotalGround());
  setReceiptGround(m_totalBand, tokens.surface);
  for (QWidget* band : {m_subtotalBand, m_totalBand}) {
    band->layout()->setContentsMargins(qRound(22 * k), 0, qRound(22 * k), 0);
    band->layout()->setSpacing(qRound(12 * k));
  }
  // A long caption is cut before the amount gets too small to read.
  m_subtotalValue->setMinimumWidth(qRound(110 * k));
  m_totalValue->setMinimumWidth(qRound(140 * k));
  setReceiptFont(m_subtotalCaption, type.subtotalLabelSize * k, QFont::Bold, 0.5 * k);
  setReceiptInk(m_subtotalCaption, secondary);
  setReceiptFont(m_subtotalValue, type.subtotalValueSize * k, QFont::Bold, 0);
  setReceiptInk(m_subtotalValue, tokens.textPrimary);
  setReceiptFont(m_totalCaption, type.totalLabelSize * k, QFont::ExtraBold, 0.5 * k);
  setReceiptInk(m_totalCaption, tokens.textPrimary);
  setReceiptFont(m_totalValue, type.totalValueSize, QFont::ExtraBold, -1.2);
  setReceiptInk(m_totalValue, ui_kit::ReceiptTones::green());
  m_buttons->layout()->setContentsMargins(qRound(14 * k), qRound(12 * k), qRound(14 * k),
                                          qRound(12 * k));
  m_buttons->layout()->setSpacing(qRound(10 * k));
}

// The plan must hold at least one button, because its last entry is read without a check as the
// main one. The order of an entry decides its place: the first of two goes left and the last goes
// right.
void ReceiptMoneyFooter::present(const AppLocalizations& l10n, const ReceiptFigures& f,
                                 const ReceiptFooterPlan& plan, const Actions& actions,
                                 const ReceiptTypography& type, double k,
                                 const ui_kit::AppColorTokens& tokens) {
  // Callbacks cannot be compared, so they are stored on each call, even when the money and the
  // look are unchanged. Otherwise a discount tap could run a callback from an earlier order state.
  m_actions = actions;
  m_discountTappable = plan.discountTappable;
  applySizes(type, k, tokens);

  // Most order changes leave the money as it was: the rows and bands read
  // nothing but the language, the currency and the figures.
  ShownMoney shown{&l10n, core::AppConstants::currencyCode(), f};
  if (!m_shownMoney || !(*m_shownMoney == shown)) {
    presentMoney(l10n, f);
    m_shownMoney = std::make_unique<ShownMoney>(std::move(shown));
  }
  // A cursor set anew is made anew and announced to the window each time.
  const Qt::CursorShape discountCursor =
      m_discountTappable ? Qt::PointingHandCursor : Qt::ArrowCursor;
  if (!m_discountCell->testAttribute(Qt::WA_SetCursor) ||
      m_discountCell->cursor().shape() != discountCursor) {
    m_discountCell->setCursor(discountCursor);
  }

  const bool two = plan.buttons.size() > 1;
  // With a single button the left one keeps its old options and is just hidden, and the main one
  // takes the full width.
  if (two) m_left->setOptions(actionButtonStyle(plan.buttons.front(), actions, k));
  m_left->setVisible(two);
  m_main->setOptions(actionButtonStyle(plan.buttons.back(), actions, k));
  const bool spinning = two && plan.buttons.front().spinner;
  // The spinner is made on the first save and then kept and hidden between saves, so the resize
  // filter is installed along with it just once.
  if (spinning && !m_spinner) {
    m_spinner = new ui_kit::Spinner(2.4, m_left);
    m_spinner->setObjectName(QStringLiteral("receipt-save-spinner"));
    m_spinner->setColor(ui_kit::PosModalTones::onAccent());
    m_left->installEventFilter(this);
  }
  if (m_spinner) {
    // Size and visibility come before placing, since placeSpinner reads the spinner's size and
    // returns early while it is hidden.
    m_spinner->setFixedSize(qRound(16 * k), qRound(16 * k));
    m_spinner->setVisible(spinning);
    placeSpinner();
  }
}

void ReceiptMoneyFooter::presentMoney(const AppLocalizations& l10n, const ReceiptFigures& f) {
  m_warning->setText(f.deliveryMinWarning.value_or(QString()));
  m_warning->setVisible(f.deliveryMinWarning.has_value());
  // The row appears for a charged delivery and for one marked free, and is hidden otherwise. If
  // both hold, the fee is shown.
  m_delivery->setVisible(f.deliveryFee > 0 || f.deliveryIsFree);
  m_delivery->set(l10n.text(kDelivery),
                  f.deliveryFee > 0 ? money(f.deliveryFee) : l10n.text(kFree));
  // The separate rows make sense when both parts of the order have a sum. An order with one part
  // hides the whole block, whatever visibility its rows were given.
  const bool split = f.dineInSubtotal > 0 && f.takeawaySubtotal > 0;
  const QString serviceText =
      l10n.text(kServiceChargeOpen) + percentText(f.servicePercent) + QStringLiteral("%)");
  // The service charge covers both parts, so the dine-in share is what remains: 30 in all with 10
  // for takeaway leaves 20.
  const double dineInService = f.serviceCharge - f.takeawayServiceCharge;
  m_order->set(l10n.text(kOrderRow), money(f.dineInSubtotal));
  m_service->set(serviceText, money(dineInService));
  m_service->setVisible(dineInService > 0);
  m_takeaway->set(l10n.text(kTakeaway), money(f.takeawaySubtotal));
  m_takeawayService->set(l10n.text(kTakeawayServiceCharge), money(f.takeawayServiceCharge));
  m_takeawayService->setVisible(f.takeawayServiceCharge > 0);
  m_split->setVisible(split);

  m_discountCaption->setText(l10n.text(kDiscount).toUpper());
  // The discount arrives as a positive amount and gets its minus sign here. Zero or less is
  // written as a plain zero.
  m_discountValue->setText(f.discount > 0 ? QStringLiteral("-") + money(f.discount) : money(0));
  m_serviceCaption->setText(l10n.text(kServiceCharge).toUpper());
  m_serviceValue->setText(money(f.serviceCharge));
  QString subtotalCaption = l10n.text(kSubtotal);
  // Without the split the service rows are hidden, so the percentage moves into the subtotal's
  // caption. With the split shown it already stands in the service row and is not repeated.
  if (!split && f.servicePercent > 0) subtotalCaption += QStringLiteral(" · ") + serviceText;
  m_subtotalCaption->setText(subtotalCaption);
  m_subtotalValue->setText(money(f.subtotal));
  m_totalCaption->setText(l10n.text(kTotal));
  m_totalValue->setText(money(f.total));
}

void ReceiptMoneyFooter::placeSpinner() {
  // isHidden() is false for a child whose parent has not been shown yet, so the spinner can be
  // placed before the footer first appears. isVisible() would rule that case out.
  if (!m_spinner || m_spinner->isHidden()) return;
  // Left of the centred label, as an icon would stand.
  QFont font = m_left->font();
  font.setPixelSize(qMax(1, qRound(m_left->options().fontSize)));
  font.setWeight(QFont::ExtraBold);
  // Measuring text is repeated just when the font or label differs from last time, so a run of
  // resizes reuses the stored width.
  if (font != m_measuredFont || m_left->options().label != m_measuredLabel) {
    m_measuredFont = font;
    m_measuredLabel = m_left->options().label;
    m_labelWidth = QFontMetrics(font).horizontalAdvance(m_measuredLabel);
  }
  const int label = m_labelWidth;
  const int gap = 10;
  // In a button 300 wide with a label of 80 and a spinner of 16, x is 110 - 10 - 16 = 84. In a
  // button 100 wide the same sum gives -16, so the spinner stops 8 from the left edge.
  const int x = qMax(8, (m_left->width() - label) / 2 - gap - m_spinner->width());
  m_spinner->move(x, (m_left->height() - m_spinner->height()) / 2);
}

bool ReceiptMoneyFooter::eventFilter(QObject* watched, QEvent* event) {
  // Qt has already given the button its new size when the resize event arrives, so the spinner can
  // be placed at once. The event then goes on to the button.
  if (watched == m_left && event->type() == QEvent::Resize) placeSpinner();
  if (watched == m_discountCell && event->type() == QEvent::MouseButtonRelease &&
      m_discountTappable && m_actions.onDiscount) {
    // The callback may lead back into present(), which overwrites m_actions and would destroy the
    // function while it runs. The local copy keeps it alive, and no member is touched after the
    // call.
    const auto tap = m_actions.onDiscount;
    tap();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace cashier

#include "moc_receipt_money_footer.cpp"
