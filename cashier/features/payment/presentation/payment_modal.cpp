// The payment dialog's making, opening and rendering; what its keys and
// buttons do is in payment_modal_tenders.cpp.

#include "cashier/features/payment/presentation/payment_modal.h"

#include <limits>
#include <utility>

#include <QBoxLayout>
#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QtMath>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/pos_bottom_sheet.h"
#include "cashier/features/fiscal/domain/fiscal_sale_lines.h"
#include "cashier/features/payment/application/payment_checkout.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/order_rules.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/providers/payment_repository_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/payment/payment_texts.h"
#include "core/enums/wire_enum.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/modal_card.h"
#include "ui_kit/numpad.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace {

// Compared with the window's width as it is, without scaling, whereas the dialog width below is
// scaled before use.
constexpr int kNarrowWindow = 720;
constexpr qreal kModalWidth = 720;

QString fromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString money(double amount) {
  return fromStd(core::formatCurrency(amount));
}

QString name(core::PaymentType method) {
  return fromStd(std::string(core::enumName(method)));
}

// The tenders offered here: aggregator payments come from the platforms.
std::vector<core::PaymentType> offeredMethods() {
  std::vector<core::PaymentType> methods;
  for (const auto method : core::enumValues<core::PaymentType>()) {
    if (method != core::PaymentType::aggregator) methods.push_back(method);
  }
  return methods;
}

// The screen's payment dialog, kept between its openings.
class KeptPaymentModal : public QObject {
 public:
  // Parented to the screen, which is how of() finds it again and why it does not outlive that
  // screen.
  explicit KeptPaymentModal(QWidget* context) : QObject(context) {}

  // Looks at direct children only. The class has no Q_OBJECT macro, so it is told apart by
  // dynamic_cast and not by qobject_cast.
  static KeptPaymentModal* of(QWidget* context) {
    for (QObject* child : context->children()) {
      if (auto* kept = dynamic_cast<KeptPaymentModal*>(child)) return kept;
    }
    return nullptr;
  }

  // Turns null by itself if the dialog is destroyed elsewhere; open() tests for that before using
  // it.
  QPointer<PaymentModal> modal;
};

// The label starts empty because texts depend on the language and the order and are set when
// rendering. The key becomes the object name, by which a label can be looked up later.
QLabel* line(const QString& key, int size, QFont::Weight weight, const QColor& color) {
  QLabel* label = ui_kit::styledLabel({}, size, weight, color);
  label->setObjectName(key);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// What the constructor fixes for the life of the dialog: sizes, colours, the keypad's keys and the
// layout direction. The settings are compared by pointer, so a newly published object counts as a
// change even if its values are equal. Holding the pointer keeps the old object alive, so its
// address cannot be reused for a new one.
struct PaymentModal::BuiltIn {
  std::shared_ptr<const PosSettings> settings;
  ui_kit::AppColorTokens tokens;
  int moneyScale = 0;
  bool phone = false;
  bool operator==(const BuiltIn&) const = default;
};

// Reads the values as they apply to the given dialog. open() calls it again on the kept dialog and
// compares the result with what the constructor stored.
PaymentModal::BuiltIn PaymentModal::builtIn(QWidget* modal) {
  PosSettingsScope* holder = PosSettingsScope::nearest(modal);
  return {holder != nullptr ? holder->state().published() : nullptr, ui_kit::AppColors::of(modal),
          core::moneyScale(), isPhone(modal)};
}

// Builds the widgets once and leaves anything that belongs to a single order to begin(), because a
// kept dialog is shown for many orders. Whatever is read here and decides a size, a colour or a
// key must also be part of BuiltIn, or a kept dialog would go on showing the old value.
PaymentModal::PaymentModal(Consumer& consumer, PaymentModalInput input, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("payment-modal"));
  const auto tokens = ui_kit::AppColors::of(this);
  const PosSettings& settings = ps(this);
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  m_radius = scaledSize(this, settings.dialogRadius);
  m_builtIn = std::make_unique<BuiltIn>(builtIn(this));

  auto* column = new QVBoxLayout(this);
  const int padding = s(settings.dialogPadding);
  column->setContentsMargins(padding, padding, padding, padding);
  column->setSpacing(s(10));

  auto* title = line(QStringLiteral("payment-title"), s(20), QFont::Bold, tokens.textPrimary);
  column->addWidget(title);

  // A phone stacks the entry under the summary; wider screens set them side by side.
  const bool phone = parent != nullptr && isPhone(parent);
  auto* body = new QBoxLayout(phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  body->setSpacing(s(20));
  column->addLayout(body);

  // Left: where the order stands and what was taken.
  auto* summary = new QVBoxLayout;
  summary->setSpacing(s(6));
  body->addLayout(summary, 1);
  m_total = line(QStringLiteral("payment-total"), s(22), QFont::Bold, tokens.textPrimary);
  m_subtotal = line(QStringLiteral("payment-subtotal"), s(13), QFont::Normal, tokens.textSecondary);
  m_paid = line(QStringLiteral("payment-paid"), s(15), QFont::Normal, tokens.textPrimary);
  m_remaining =
      line(QStringLiteral("payment-remaining"), s(17), QFont::DemiBold, tokens.textPrimary);
  m_change = line(QStringLiteral("payment-change"), s(17), QFont::DemiBold,
                  ui_kit::StatusTones::actionGreen());
  for (QLabel* l : {m_total, m_subtotal, m_paid, m_remaining, m_change}) summary->addWidget(l);

  m_persons = new QWidget;
  m_persons->setObjectName(QStringLiteral("payment-persons"));
  auto* personColumn = new QVBoxLayout(m_persons);
  personColumn->setContentsMargins(0, s(6), 0, 0);
  personColumn->setSpacing(s(6));
  personColumn->addWidget(
      line(QStringLiteral("payment-persons-title"), s(13), QFont::DemiBold, tokens.textSecondary));
  summary->addWidget(m_persons);

  auto* tenders = new QWidget;
  tenders->setObjectName(QStringLiteral("payment-tenders"));
  m_tenderRows = new QVBoxLayout(tenders);
  m_tenderRows->setContentsMargins(0, s(6), 0, 0);
  m_tenderRows->setSpacing(s(4));
  summary->addWidget(tenders);
  // Takes up the spare height beside the entry column, which keeps the summary at the top and the
  // receipt box at the bottom. Stacked on a phone, the summary has no column beside it to match.
  if (!phone) summary->addStretch(1);
  m_print = new QCheckBox;
  m_print->setObjectName(QStringLiteral("payment-print-receipt"));
  // Ticking the box must not move the keyboard focus to it.
  m_print->setFocusPolicy(Qt::NoFocus);
  summary->addWidget(m_print);

  // Right: the tender being entered.
  m_entry = new QWidget;
  m_entry->setObjectName(QStringLiteral("payment-entry"));
  auto* entry = new QVBoxLayout(m_entry);
  entry->setContentsMargins(0, 0, 0, 0);
  entry->setSpacing(s(8));
  body->addWidget(m_entry, 1);
  auto* methods = new QWidget;
  auto* methodFlow = new ui_kit::FlowLayout(s(6), s(6), methods);
  methodFlow->setContentsMargins(0, 0, 0, 0);
  // The method is captured by value, as the loop variable is gone by the time the button is
  // pressed. The pairs kept in m_methods let render() relabel the buttons and mark the chosen one.
  for (const core::PaymentType method : offeredMethods()) {
    auto* button = new ui_kit::PosButton({.onPressed = [this, method] { selectMethod(method); },
                                          .height = scaledSize(this, 40),
                                          .fontSize = 14});
    button->setObjectName(QStringLiteral("payment-method-") + name(method));
    methodFlow->addWidget(button);
    m_methods.emplace_back(method, button);
  }
  entry->addWidget(methods);

  // Holds one fixed line and a layout whose buttons renderDebtors() makes anew; the whole box is
  // hidden unless a debt is being entered.
  m_debtorBox = new QWidget;
  m_debtorBox->setObjectName(QStringLiteral("payment-debtors"));
  auto* debtorColumn = new QVBoxLayout(m_debtorBox);
  debtorColumn->setContentsMargins(0, 0, 0, 0);
  debtorColumn->setSpacing(s(4));
  m_debtorLine = line(QStringLiteral("payment-debtor"), s(14), QFont::DemiBold, tokens.textPrimary);
  debtorColumn->addWidget(m_debtorLine);
  m_debtorRows = new QVBoxLayout;
  m_debtorRows->setSpacing(s(4));
  debtorColumn->addLayout(m_debtorRows);
  entry->addWidget(m_debtorBox);

  m_amount = line(QStringLiteral("payment-amount"), s(28), QFont::Bold, tokens.textPrimary);
  m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  entry->addWidget(m_amount);

  m_quickRow = new QWidget;
  m_quickRow->setObjectName(QStringLiteral("payment-quick"));
  auto* quickLine = new QHBoxLayout(m_quickRow);
  quickLine->setContentsMargins(0, 0, 0, 0);
  quickLine->setSpacing(s(6));
  // A preset replaces the amount through the same text that the keypad edits, so both ways of
  // entering cash end in one field.
  for (const double preset : quickCashPresets()) {
    auto* button = new ui_kit::PosButton(
        {.label = fromStd(core::formatMoneyNumber(preset)),
         .onPressed = [this, preset] { setAmountText(core::moneyInputText(preset)); },
         .minWidth = std::numeric_limits<qreal>::infinity(),
         .height = scaledSize(this, 40),
         .outlined = true,
         .fontSize = 14});
    button->setObjectName(QStringLiteral("payment-quick-%1").arg(qint64(preset)));
    quickLine->addWidget(button);
    m_quick.emplace_back(preset, button);
  }
  entry->addWidget(m_quickRow);

  // The currency's decimals decide the keys: with a scale of 0 there is a double zero and no
  // decimal key, with a scale of 2 it is the other way round. The keypad is not changed
  // afterwards, which is why the scale is part of BuiltIn.
  m_numpad = new ui_kit::Numpad({.onDigit = [this](const QString& d) { typeKey(d); },
                                 .onBackspace = [this] { removeKey(); },
                                 .onClear = [this] { clearAmount(); },
                                 .showDoubleZero = core::moneyScale() == 0,
                                 .allowDecimal = core::moneyScale() > 0,
                                 .keyHeight = scaledSize(this, settings.numpadButtonHeight)});
  m_numpad->setObjectName(QStringLiteral("payment-numpad"));
  entry->addWidget(m_numpad);

  m_errorLine = line(QStringLiteral("payment-error"), s(13), QFont::Normal, tokens.danger);
  m_noticeLine = line(QStringLiteral("payment-notice"), s(13), QFont::DemiBold, tokens.textPrimary);
  column->addWidget(m_noticeLine);
  column->addWidget(m_errorLine);

  auto* actions = new QHBoxLayout;
  actions->setSpacing(s(8));
  // The action buttons are made without labels; render() gives them their text and puts in a
  // working or an empty handler depending on the state.
  m_cancel = new ui_kit::PosButton(
      {.onPressed = [this] { leave(false); }, .height = scaledSize(this, 48), .outlined = true});
  m_cancel->setObjectName(QStringLiteral("payment-cancel"));
  m_retry = new ui_kit::PosButton(
      {.onPressed = [this] { spawn(sendAgain()); }, .height = scaledSize(this, 48)});
  m_retry->setObjectName(QStringLiteral("payment-retry"));
  m_closeAgain = new ui_kit::PosButton(
      {.onPressed = [this] { spawn(closeOrder()); }, .height = scaledSize(this, 48)});
  m_closeAgain->setObjectName(QStringLiteral("payment-close-again"));
  m_take = new ui_kit::PosButton({.onPressed = [this] { spawn(takeTender()); },
                                  .minWidth = scaledSize(this, 200),
                                  .height = scaledSize(this, 48)});
  m_take->setObjectName(QStringLiteral("payment-take"));
  actions->addWidget(m_cancel);
  actions->addStretch(1);
  actions->addWidget(m_retry);
  actions->addWidget(m_closeAgain);
  actions->addWidget(m_take);
  column->addLayout(actions);

  // Has to stand between the widgets and the render callback. begin() touches the widgets above
  // and ends in a render, and the callback below needs the checkout that begin() creates.
  begin(std::move(input));
  // The texts set directly here depend on the language alone, so render() need not repeat them for
  // each key typed. Only the localisations are watched; changes to the dialog's own state reach
  // the screen through direct calls of render().
  consumer.render([this, title] {
    (void)m_consumer.watch(appLocalizationsProvider);
    const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
    title->setText(l10n.text(paymentTexts::kTitle));
    m_print->setText(l10n.text(paymentTexts::kPrintReceipt));
    m_persons->findChild<QLabel*>(QStringLiteral("payment-persons-title"))
        ->setText(l10n.text(paymentTexts::kSplitPersons));
    render();
  });
}

// Defined here, where BuiltIn is a complete type, so that m_builtIn can delete it.
PaymentModal::~PaymentModal() = default;

// Puts the dialog at the start of an order, both for a new dialog and for a kept one about to be
// shown again. A field that belongs to one order must be reset here, otherwise its value from the
// previous order would show up in the next.
void PaymentModal::begin(PaymentModalInput input) {
  m_input = std::move(input);
  const CurrentOrderState& order = m_consumer.read(currentOrderProvider);
  m_source = order.order ? std::optional(order.order->source) : std::nullopt;
  const auto user = m_consumer.read(currentUserProvider);
  PaymentCheckout::Setup setup;
  // Without a current order the id is empty, the item list is empty and the total comes from the
  // input.
  setup.orderId = order.order ? order.order->id : std::string();
  if (user) setup.employeeId = user->id;
  setup.payments = m_consumer.read(paymentRepositoryProvider);
  setup.timers = m_consumer.read(timerFactoryProvider);
  {
    const auto db = m_consumer.read(databaseProvider).value().value_or(nullptr);
    const core::List<core::OrderItem> items =
        order.order ? order.order->items : core::List<core::OrderItem>{};
    const int64_t vat = m_consumer.read(branchSettingsProvider).vatPercent();
    // The items and the VAT rate are captured by value, so the receipt lines describe the order as
    // it was when the dialog opened, even if the current order has changed by the time they are
    // read.
    setup.saleLines = [db, items, vat] { return readFiscalSaleLines(db, items, vat); };
  }
  // A new checkout starts without tenders, so nothing entered for the previous order carries over.
  // It must exist before the next lines, which read what remains to be paid.
  m_checkout = std::make_shared<PaymentCheckout>(std::move(setup), orderTotal());
  m_method = core::PaymentType::cash;
  // The entry starts with the whole remainder, so an exact payment needs no typing. The flag marks
  // the text as filled in and not typed.
  m_amountText = core::moneyInputText(m_checkout->remaining());
  m_prefilled = true;
  m_person.reset();
  m_debtor.reset();
  // Every order asks again for the key of a debt; the staff list, once
  // listened to, stays listened to.
  m_debtApproved = false;
  m_asking = false;
  m_closing = false;
  m_closeFailed = false;
  m_lastChange.reset();
  m_error.clear();
  m_notice.clear();
  // Ticked again for each order, whatever was chosen for the one before.
  m_print->setChecked(true);

  // The number of people differs between orders, so these buttons are remade. Deleting a widget
  // also takes it out of its layout, and the title above them stays.
  for (ui_kit::PosButton* button : m_personButtons) delete button;
  m_personButtons.clear();
  if (m_input.splitPersons) {
    auto* personColumn = static_cast<QVBoxLayout*>(m_persons->layout());
    for (std::size_t i = 0; i < m_input.splitPersons->size(); ++i) {
      // Position i is shared by the button, its object name and the entry in splitPersons;
      // render() relies on that to pair them.
      auto* button = new ui_kit::PosButton({.onPressed = [this, i] { selectPerson(i); },
                                            .minWidth = std::numeric_limits<qreal>::infinity(),
                                            .height = scaledSize(this, 40),
                                            .outlined = true,
                                            .fontSize = 14});
      button->setObjectName(QStringLiteral("payment-person-%1").arg(i));
      personColumn->addWidget(button);
      m_personButtons.push_back(button);
    }
  }
  m_persons->setVisible(m_input.splitPersons.has_value());
  render();
}

// Shows the dialog and waits until it is closed. The mobile layout makes a new one in a bottom
// sheet at each opening; otherwise the screen's kept dialog is reused while it still fits.
QCoro::Task<bool> PaymentModal::open(QWidget* context, ProviderContainer& container,
                                     PaymentModalInput input) {
  const bool mobile = usesMobileLayout(context);
  RouteResult result;
  if (mobile) {
    auto shown = showPosBottomSheet(
        context,
        [&container, context, input = std::move(input)]() -> QWidget* {
          // The lambda is not mutable, so its input is const and is copied into the dialog here.
          return makeConsumerWidget<PaymentModal>(container, input, context);
        },
        /*enableDrag=*/false, /*isDismissible=*/false);
    result = co_await std::move(shown);
  } else {
    // One dialog a screen, with its backdrop, made again only when what it
    // was made in changed.
    KeptPaymentModal* kept = KeptPaymentModal::of(context);
    // A kept dialog is unusable when it has been destroyed, when it still stands in a route, or
    // when the settings, colours, money scale or phone layout differ from those it was built with.
    // The null test must come first, since the other two use the dialog.
    if (kept != nullptr && (kept->modal == nullptr || Route::of(kept->modal) != nullptr ||
                            *kept->modal->m_builtIn != builtIn(kept->modal))) {
      delete kept;
      kept = nullptr;
    }
    PaymentModal* modal = nullptr;
    if (kept != nullptr) {
      modal = kept->modal;
      // The kept dialog still holds the previous order, so it is reset before it is shown.
      modal->begin(std::move(input));
    } else {
      kept = new KeptPaymentModal(context);
      // Made below `context`, so that it is sized in that screen's settings.
      modal = makeConsumerWidget<PaymentModal>(container, std::move(input), context);
      kept->modal = modal;
    }
    // Guards against being asked after the dialog is gone; it then answers -1, as opaqueInset()
    // does for a background that is not opaque.
    const auto inset = [shown = QPointer<PaymentModal>(modal)] {
      return shown ? shown->opaqueInset() : -1;
    };
    // The order below is fixed while it is paid for.
    DialogOptions options{.barrierDismissible = false,
                          .pictureBelow = true,
                          .opaqueInset = inset,
                          .name = QStringLiteral("payment"),
                          .keeper = kept};
    auto shown = showDialog(context, modal, options);
    result = co_await std::move(shown);
  }
  // A route that ends without a result counts as false, the same as leaving through the cancel
  // button.
  co_return result && result->toBool();
}

// The height follows the content and the width follows the parent. A parent 600 wide gives 570;
// one 1024 wide gives the scaled 720. Without a parent, or before it has a width, the full width
// is used.
QSize PaymentModal::sizeHint() const {
  const QWidget* area = parentWidget();
  const int window = area != nullptr ? area->width() : 0;
  const int wide = qRound(scaledSize(this, kModalWidth));
  const int width = window >= kNarrowWindow || window <= 0 ? wide : qRound(window * 0.95);
  return {width, layout()->sizeHint().height()};
}

void PaymentModal::paintEvent(QPaintEvent*) {
  // A sheet paints its own surface; a card inside it would show a second edge.
  if (const Route* route = Route::of(this); route && route->kind() == Route::Kind::sheet) return;
  QPainter p(this);
  ui_kit::paintModalCard(p, QRectF(rect()),
                         ui_kit::modalCardDecoration(ui_kit::AppColors::of(this)), m_radius);
}

int PaymentModal::opaqueInset() {
  // A rectangle the radius inside the edges lies within the rounded corners.
  const auto decoration = ui_kit::modalCardDecoration(ui_kit::AppColors::of(this));
  // A missing or translucent background lets the screen below show through, so no part of the
  // dialog may be reported as opaque.
  if (!decoration.background.isValid() || decoration.background.alpha() < 255) return -1;
  // Rounded up so that the inset never falls short: a radius of 16.5 and a border of 1 give 18.
  return qCeil(m_radius + decoration.borderWidth);
}

// The current order's own total comes first; the input's total serves when there is no order or
// its total is not positive.
double PaymentModal::orderTotal() const {
  const CurrentOrderState& state = m_consumer.read(currentOrderProvider);
  if (state.order && state.order->total > 0) return state.order->total;
  return m_input.total;
}

void PaymentModal::renderTenders() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto tokens = ui_kit::AppColors::of(this);
  const auto& tenders = m_checkout->tenders();
  // Every render retells the rows (each key of the keypad renders): those
  // already there keep their label, only what changed is set again. Rows no
  // tender needs are hidden rather than deleted, since each order starts with
  // none and would make them all again.
  const int wanted = tenders.empty() ? 0 : static_cast<int>(tenders.size()) + 1;
  // Row 0 is the heading and tender i stands in row i + 1. After an order with four tenders there
  // are five rows, so two tenders need three and rows 3 and 4 are hidden.
  for (int at = wanted; at < m_tenderRows->count(); ++at) {
    m_tenderRows->itemAt(at)->widget()->hide();
  }
  if (tenders.empty()) return;
  // The heading is made before any tender row, which fixes it at index 0.
  if (m_tenderRows->count() == 0) {
    QLabel* heading = line(QStringLiteral("payment-tenders-title"), qRound(scaledSize(this, 13)),
                           QFont::DemiBold, tokens.textSecondary);
    m_tenderRows->addWidget(heading);
  }
  // The cast holds because only labels are added to this layout, here and below.
  auto* heading = static_cast<QLabel*>(m_tenderRows->itemAt(0)->widget());
  heading->setText(l10n.text(paymentTexts::kPayments));
  heading->show();
  for (std::size_t i = 0; i < tenders.size(); ++i) {
    const Tender& t = tenders[i];
    QString text = localized(l10n, t.method) + QStringLiteral(" · ") + money(t.amount);
    if (t.personName) text += QStringLiteral(" · ") + fromStd(*t.personName);
    if (t.debtor) text += QStringLiteral(" · ") + fromStd(t.debtor->name);
    if (!t.posted) text += QStringLiteral(" · ") + l10n.text(paymentTexts::kNotSent);
    const int at = static_cast<int>(i) + 1;
    // Tenders are walked in order, so a missing row is exactly the next one and appending it puts
    // it at the right index.
    auto* row = at < m_tenderRows->count()
                    ? static_cast<QLabel*>(m_tenderRows->itemAt(at)->widget())
                    : nullptr;
    const QColor colour = t.posted ? tokens.textPrimary : tokens.danger;
    // A new label gets its colour when it is made. For an existing one the palette is touched only
    // if the colour differs, as most renders change neither.
    if (!row) {
      row = line(QStringLiteral("payment-tender-%1").arg(i), qRound(scaledSize(this, 14)),
                 QFont::Normal, colour);
      m_tenderRows->addWidget(row);
    } else if (row->palette().color(QPalette::WindowText) != colour) {
      // Each tender is shown unsent until its post answers.
      QPalette palette = row->palette();
      palette.setColor(QPalette::WindowText, colour);
      row->setPalette(palette);
    }
    row->setText(text);
    row->show();
  }
}

// Remakes both buttons at each render instead of updating them, and makes none while no debt is
// being entered.
void PaymentModal::renderDebtors() {
  // takeAt() only detaches the item. The layout no longer owns it, and deleting it does not delete
  // its widget, so both are deleted.
  while (QLayoutItem* item = m_debtorRows->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // Choosing debt is not enough: the choice of a debtor appears once the debt has been approved
  // for this order.
  const bool picking = m_method == core::PaymentType::debt && m_debtApproved;
  m_debtorBox->setVisible(picking);
  if (!picking) return;
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  m_debtorLine->setText(m_debtor ? l10n.text(paymentTexts::kDebtor) + QStringLiteral(": ") +
                                       fromStd(m_debtor->name)
                                 : l10n.text(paymentTexts::kChooseDebtor));
  // The kind of debtor chosen is drawn filled and the other outlined; with no debtor yet, both are
  // outlined.
  const bool customerChosen = m_debtor && m_debtor->type == core::DebtorType::customer;
  auto* customer = new ui_kit::PosButton({.label = l10n.text(paymentTexts::kCustomerDebtor),
                                          .onPressed = [this] { spawn(_pickDebtor()); },
                                          .icon = ui_kit::Icon::person,
                                          .minWidth = std::numeric_limits<qreal>::infinity(),
                                          .height = scaledSize(this, 36),
                                          .outlined = !customerChosen,
                                          .fontSize = 14});
  customer->setObjectName(QStringLiteral("payment-debtor-customer"));
  m_debtorRows->addWidget(customer);
  const bool employeeChosen = m_debtor && m_debtor->type == core::DebtorType::employee;
  auto* employee = new ui_kit::PosButton({.label = l10n.text(paymentTexts::kEmployeeDebtor),
                                          .onPressed = [this] { spawn(_pickEmployeeDebtor()); },
                                          .icon = ui_kit::Icon::badge,
                                          .minWidth = std::numeric_limits<qreal>::infinity(),
                                          .height = scaledSize(this, 36),
                                          .outlined = !employeeChosen,
                                          .fontSize = 14});
  employee->setObjectName(QStringLiteral("payment-debtor-employee"));
  m_debtorRows->addWidget(employee);
}

// Brings the widgets in line with the checkout and the dialog's fields without changing either, so
// it can be called after any change once begin() has made the checkout.
void PaymentModal::render() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  // Covers both posting tenders and closing the order, the two stretches in which no button may
  // start something else.
  const bool busy = m_checkout->busy() || m_closing;
  const bool settled = m_checkout->fullyPaid();
  m_total->setText(l10n.text(paymentTexts::kTotal) + QStringLiteral(": ") +
                   money(m_checkout->total()));
  m_subtotal->setText(l10n.text(paymentTexts::kSubtotal) + QStringLiteral(": ") +
                      money(m_input.subtotal));
  // Compared after rounding, so a floating-point difference too small to see does not bring up a
  // subtotal that reads the same as the total.
  m_subtotal->setVisible(m_input.subtotal > 0 && core::roundMoney(m_input.subtotal) !=
                                                     core::roundMoney(m_checkout->total()));
  m_paid->setText(l10n.text(paymentTexts::kPaid) + QStringLiteral(": ") +
                  money(m_checkout->paid()));
  m_remaining->setText(l10n.text(paymentTexts::kRemaining) + QStringLiteral(": ") +
                       money(m_checkout->remaining()));
  // The change of the tender just taken, else of the cash being typed.
  std::optional<double> change = m_lastChange;
  // check() enters nothing, so it can run at each key. With 150 left and 200 typed in cash, the
  // line shows a change of 50 before the tender is taken.
  if (!change && m_method == core::PaymentType::cash) {
    change = m_checkout->check(m_method, m_amountText, std::nullopt).change;
  }
  m_change->setVisible(change && *change > 0);
  if (change)
    m_change->setText(l10n.text(paymentTexts::kChange) + QStringLiteral(": ") + money(*change));

  if (m_input.splitPersons) {
    for (std::size_t i = 0; i < m_personButtons.size(); ++i) {
      // Indexing by button is in range because begin() makes one button per person from this same
      // list.
      const SplitPerson& person = (*m_input.splitPersons)[i];
      auto options = m_personButtons[i]->options();
      options.label = fromStd(person.label) + QStringLiteral(" — ") + money(person.amount);
      // An empty m_person differs from any index, so all the buttons are outlined until someone is
      // chosen.
      options.outlined = m_person != i;
      m_personButtons[i]->setOptions(options);
    }
  }
  for (auto& [method, button] : m_methods) {
    auto options = button->options();
    options.label = localized(l10n, method);
    options.outlined = method != m_method;
    button->setOptions(options);
  }
  renderTenders();
  renderDebtors();

  // An emptied entry is shown as 0, while the text itself stays empty.
  m_amount->setText(m_amountText.empty() ? QStringLiteral("0")
                                         : fromStd(core::formatTypedMoney(m_amountText)));
  m_quickRow->setVisible(m_method == core::PaymentType::cash && !m_quick.empty());
  // Nothing is left to take once the order is paid; only closing remains.
  m_entry->setEnabled(!settled);
  m_errorLine->setText(m_error);
  m_errorLine->setVisible(!m_error.isEmpty());
  m_noticeLine->setText(m_notice);
  m_noticeLine->setVisible(!m_notice.isEmpty());

  auto cancel = m_cancel->options();
  cancel.label =
      l10n.text(m_checkout->tenders().empty() ? paymentTexts::kCancel : paymentTexts::kClose);
  // While busy the handler is empty, so this button cannot leave the dialog in the middle of a
  // post or a close.
  cancel.onPressed = busy ? std::function<void()>() : [this] { leave(false); };
  m_cancel->setOptions(cancel);

  auto retry = m_retry->options();
  retry.label = l10n.text(paymentTexts::kSendAgain);
  retry.onPressed = busy ? std::function<void()>() : [this] { spawn(sendAgain()); };
  m_retry->setOptions(retry);
  // A tender counts as unposted until its answer arrives, so without the busy test the button
  // would flash up during each ordinary payment.
  m_retry->setVisible(m_checkout->hasUnposted() && !m_checkout->busy());

  auto again = m_closeAgain->options();
  again.label = l10n.text(paymentTexts::kCloseAgain);
  again.onPressed = busy ? std::function<void()>() : [this] { spawn(closeOrder()); };
  m_closeAgain->setOptions(again);
  // Offered only when the money is complete and closing the order is what failed; it repeats the
  // closing and takes no tender.
  m_closeAgain->setVisible(m_closeFailed && settled);

  auto take = m_take->options();
  take.label = l10n.text(paymentTexts::kTake);
  take.loading = busy;
  // Once the order is paid the button has no action, even when nothing is running.
  take.onPressed = busy || settled ? std::function<void()>() : [this] { spawn(takeTender()); };
  m_take->setOptions(take);
  // Stays visible while a paid order is being closed, so that its loading state can be seen, and
  // gives way to the close button after a failed close.
  m_take->setVisible(!settled || !m_closeFailed);
}

}  // namespace cashier
