/*
 * Shows one refund attempt as a small state machine. The constructor collects the checkout's
 * dependencies, builds the widgets once and starts `_load()`, which leaves the dialog ready, with
 * nothing to refund, or with a load error. `_run()` passes through the busy phase and ends in
 * success, a failed return or a failed fiscal step, and both failures can be run again. Each of
 * these steps only sets `m_phase` and `m_message` and then calls `render()`, which derives texts,
 * visibility and enabled states from them and from the checkout's plan. A new phase therefore has
 * to be handled in `render()`, in the guard of `_run()` and in `close()`.
 */
#include "cashier/features/payment/presentation/refund_modal.h"

#include <limits>
#include <utility>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/payment/application/payment_checkout.h"
#include "cashier/features/pos/providers/markings_repository_provider.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/features/pos/providers/payment_repository_provider.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/payment/payment_texts.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/modal_card.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr qreal kWidth = 440;

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

QString fromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Everything is read once, when the dialog is built, so a change of user, shift or settings while
// it is open does not reach this refund.
RefundCheckout::Setup setupFor(Consumer& consumer, core::Order order, RefundMode mode) {
  RefundCheckout::Setup setup;
  setup.order = std::move(order);
  setup.mode = mode;
  setup.orders = consumer.read(ordersRepositoryProvider);
  setup.payments = consumer.read(paymentRepositoryProvider);
  setup.markings = consumer.read(markingsRepositoryProvider);
  // With no current user or no current shift the matching id keeps the default of `Setup`.
  if (const auto user = consumer.read(currentUserProvider)) setup.employeeId = user->id;
  if (const auto shift = consumer.read(currentShiftProvider)) setup.shiftId = shift->id;
  // Without an API client neither `fiscal` nor `taxIntegration` is set. The lambda captures its
  // own copy of `api`, which is why the client is not moved into the repository above it.
  if (auto api = consumer.read(apiClientProvider)) {
    setup.fiscal = std::make_shared<FiscalRepository>(api);
    // Read afresh, strictly, for every fiscal step: a refund is never left
    // unfiscalised on a flag that failed to load.
    setup.taxIntegration = [api] { return fetchTaxIntegrationEnabled(api); };
  }
  // A database that has not opened, or failed to, becomes a null pointer here and is passed on as
  // such to `readFiscalSaleLines`.
  const auto db = consumer.read(databaseProvider).value().value_or(nullptr);
  // The VAT percent is captured by value, so a first attempt and its retries compute the sale
  // lines with the same rate.
  const int64_t vat = consumer.read(branchSettingsProvider).vatPercent();
  setup.saleLines = [db, vat](core::List<core::OrderItem> items) {
    return readFiscalSaleLines(db, std::move(items), vat);
  };
  return setup;
}

}  // namespace

// Scale and colours come from `context`, the widget the dialog is opened over. `order` is moved
// into the checkout, so the body must not read it.
RefundModal::RefundModal(Consumer& consumer, core::Order order, RefundMode mode, QWidget* context)
    : DialogPanel(qRound(scaledSize(context, kWidth))),
      m_consumer(consumer),
      m_checkout(std::make_shared<RefundCheckout>(setupFor(consumer, std::move(order), mode))) {
  setObjectName(QStringLiteral("refund-modal"));
  const auto tokens = ui_kit::AppColors::of(context);
  // Layout sizes and fonts are rounded to whole pixels, while `m_radius` below stays fractional
  // because it is only used for painting.
  const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
  m_radius = scaledSize(context, 16);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(24), s(22), s(24), s(18));
  column->setSpacing(s(12));

  m_title =
      ui_kit::styledLabel(l10n.text(mode == RefundMode::full ? paymentTexts::kRefundTitle
                                                             : paymentTexts::kRefundFiscalTitle),
                          s(20), QFont::Bold, tokens.textPrimary);
  m_title->setObjectName(QStringLiteral("refund-title"));
  column->addWidget(m_title);
  // The body, amount, split and error labels start empty, and `render()` fills or hides them.
  m_body = ui_kit::styledLabel({}, s(15), QFont::Normal, tokens.textSecondary);
  m_body->setObjectName(QStringLiteral("refund-body"));
  m_body->setWordWrap(true);
  column->addWidget(m_body);
  m_amount = ui_kit::styledLabel({}, s(24), QFont::Bold, tokens.textPrimary);
  m_amount->setObjectName(QStringLiteral("refund-amount"));
  column->addWidget(m_amount);
  m_split = ui_kit::styledLabel({}, s(14), QFont::Normal, tokens.textSecondary);
  m_split->setObjectName(QStringLiteral("refund-split"));
  m_split->setWordWrap(true);
  column->addWidget(m_split);

  m_reason = new QLineEdit(this);
  m_reason->setObjectName(QStringLiteral("refund-reason"));
  m_reason->setPlaceholderText(l10n.text(paymentTexts::kRefundReason));
  m_reason->setMinimumHeight(s(40));
  column->addWidget(m_reason);
  m_restock = new QCheckBox(l10n.text(paymentTexts::kRefundRestock), this);
  m_restock->setObjectName(QStringLiteral("refund-restock"));
  column->addWidget(m_restock, 0, Qt::AlignLeft);

  m_error = ui_kit::styledLabel({}, s(14), QFont::DemiBold, tokens.danger);
  m_error->setObjectName(QStringLiteral("refund-error"));
  m_error->setWordWrap(true);
  column->addWidget(m_error);

  auto* actions = new QHBoxLayout;
  actions->setSpacing(s(10));
  // The phase is looked at when the button is pressed, not when it is built: the same button
  // reports a refund on the success screen and nothing elsewhere.
  m_cancel = new ui_kit::PosButton({.label = l10n.text(paymentTexts::kCancel),
                                    .onPressed = [this] { close(m_phase == Phase::done); },
                                    .color = tokens.textSecondary,
                                    .height = static_cast<qreal>(s(48)),
                                    .outlined = true,
                                    .fontSize = static_cast<qreal>(s(15))},
                                   this);
  m_cancel->setObjectName(QStringLiteral("refund-cancel"));
  actions->addWidget(m_cancel, 1);
  m_confirm = new ui_kit::PosButton({.label = l10n.text(paymentTexts::kRefundConfirm),
                                     .onPressed = [this] { spawn(_run()); },
                                     .color = tokens.danger,
                                     .height = static_cast<qreal>(s(48)),
                                     .fontSize = static_cast<qreal>(s(15))},
                                    this);
  m_confirm->setObjectName(QStringLiteral("refund-confirm"));
  actions->addWidget(m_confirm, 1);
  // Starts the same `_run()` as the confirm button. The conditions in `render()` exclude each
  // other, so at most one of the two is visible.
  m_fiscalAgain = new ui_kit::PosButton({.label = l10n.text(paymentTexts::kRefundFiscalAgain),
                                         .onPressed = [this] { spawn(_run()); },
                                         .color = tokens.accent,
                                         .height = static_cast<qreal>(s(48)),
                                         .fontSize = static_cast<qreal>(s(15))},
                                        this);
  m_fiscalAgain->setObjectName(QStringLiteral("refund-fiscal-again"));
  actions->addWidget(m_fiscalAgain, 1);
  column->addLayout(actions);
  // The loading phase is drawn before the reading starts. `_load()` comes last because a QCoro
  // task begins running as soon as it is called, and its `render()` touches every widget made
  // above.
  render();
  spawn(_load());
}

RefundModal::~RefundModal() = default;

QCoro::Task<std::optional<bool>> RefundModal::open(QWidget* context, ProviderContainer& container,
                                                   core::Order order, RefundMode mode) {
  auto* dialog = makeConsumerWidget<RefundModal>(container, std::move(order), mode, context);
  DialogOptions options;
  options.barrierDismissible = false;
  options.name = QStringLiteral("refund");
  auto showing = showDialog(context, dialog, std::move(options));
  const RouteResult result = co_await std::move(showing);
  // `close()` pops either `QVariant(true)` or an invalid `QVariant`, whose `toBool()` is false.
  // The caller thus gets true or nothing, never an explicit false.
  if (!result || !result->toBool()) co_return std::nullopt;
  co_return true;
}

void RefundModal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  ui_kit::paintModalCard(p, QRectF(rect()),
                         ui_kit::modalCardDecoration(ui_kit::AppColors::of(this)), m_radius);
}

QCoro::Task<> RefundModal::_load() {
  // The local copy shares ownership, so the checkout lives on while this coroutine is suspended,
  // even if the dialog gives up its own pointer.
  const auto checkout = m_checkout;
  auto loading = checkout->load();
  // A value here is the failure text; an empty optional means the plan was loaded.
  const std::optional<std::string> failure = co_await std::move(loading);
  if (failure) {
    m_phase = Phase::loadFailed;
    m_message = fromStd(*failure);
  } else {
    m_phase = checkout->nothingLeft() ? Phase::nothingLeft : Phase::ready;
  }
  render();
}

QCoro::Task<> RefundModal::_run() {
  // Only a ready or failed refund may start. There is no `co_await` between this check and the
  // switch to busy, so a second press finds the busy phase and returns.
  if (m_phase != Phase::ready && m_phase != Phase::failed && m_phase != Phase::fiscalFailed) {
    co_return;
  }
  const auto checkout = m_checkout;
  m_phase = Phase::busy;
  render();
  // Both inputs are read at each attempt, so a retry takes what was edited in between. A reason of
  // blanks only is passed as an empty string.
  auto running = checkout->run(m_reason->text().trimmed().toStdString(), m_restock->isChecked());
  const RefundCheckout::Outcome outcome = co_await std::move(running);
  // A completed refund can still carry a `releaseProblem`, which the success screen shows as an
  // error line. Without one the message becomes empty, which also clears the text of an earlier
  // failed attempt.
  m_message = fromStd(outcome.step == RefundCheckout::Step::done
                          ? outcome.releaseProblem.value_or(std::string())
                          : outcome.message);
  switch (outcome.step) {
    case RefundCheckout::Step::done:
      m_phase = Phase::done;
      break;
    case RefundCheckout::Step::returnFailed:
      m_phase = Phase::failed;
      break;
    case RefundCheckout::Step::fiscalFailed:
      m_phase = Phase::fiscalFailed;
      break;
  }
  render();
}

void RefundModal::close(bool refunded) {
  // A running refund cannot be left through the cancel button, as its outcome would then go
  // unseen.
  if (m_phase == Phase::busy) return;
  if (auto* navigator = Navigator::of(this)) {
    navigator->pop(refunded ? QVariant(true) : QVariant());
  }
}

// Sets every widget on each call instead of tracking what changed, so it may be called from any
// phase. The texts are looked up again each time.
void RefundModal::render() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto& plan = m_checkout->plan();
  const bool full = m_checkout->mode() == RefundMode::full;
  // Amounts need both a plan and a phase that concerns it. With nothing left to refund they stay
  // hidden even if a plan exists.
  const bool planned =
      plan && (m_phase == Phase::ready || m_phase == Phase::busy || m_phase == Phase::failed ||
               m_phase == Phase::fiscalFailed || m_phase == Phase::done);
  QString body;
  QString error;
  switch (m_phase) {
    case Phase::loading:
      body = l10n.text(paymentTexts::kRefundLoading);
      break;
    case Phase::loadFailed:
      error = l10n.text(paymentTexts::kRefundLoadFailed) + m_message;
      break;
    case Phase::nothingLeft:
      body = l10n.text(paymentTexts::kRefundNothingLeft);
      break;
    case Phase::failed:
      error = l10n.text(paymentTexts::kRefundFailed) + m_message;
      break;
    case Phase::fiscalFailed:
      error = l10n.text(full ? paymentTexts::kRefundFiscalFailed
                             : paymentTexts::kRefundFiscalOnlyFailed) +
              m_message;
      break;
    case Phase::done:
      if (!m_message.isEmpty()) error = l10n.text(paymentTexts::kRefundReleaseFailed) + m_message;
      break;
    case Phase::ready:
    case Phase::busy:
      break;
  }
  // With three planned lines the body ends in "3". On success it stays empty, and its label is
  // hidden below.
  if (planned && m_phase != Phase::done) {
    body = l10n.text(paymentTexts::kRefundLines) + QString::number(plan->lines.size());
  }
  // The success screen says so in its title.
  m_title->setText(l10n.text(m_phase == Phase::done ? paymentTexts::kRefundDone
                             : full                 ? paymentTexts::kRefundTitle
                                                    : paymentTexts::kRefundFiscalTitle));
  m_body->setText(body);
  m_body->setVisible(!body.isEmpty());
  m_amount->setVisible(planned);
  m_split->setVisible(planned);
  if (planned) {
    m_amount->setText(l10n.text(paymentTexts::kRefundAmount) + QStringLiteral(": ") +
                      money(plan->refund));
    QStringList parts;
    // A part of zero is left out: a refund of 70 split as cash 0 and card 70 shows the card alone,
    // while 30 and 40 show both, joined by the dot.
    if (plan->split.cash > 0)
      parts << l10n.text(paymentTexts::kRefundCash) + money(plan->split.cash);
    if (plan->split.card > 0)
      parts << l10n.text(paymentTexts::kRefundCard) + money(plan->split.card);
    m_split->setText(parts.join(QStringLiteral(" · ")));
  }
  // The reason and the stock go with the return: once it is recorded they
  // can no longer change.
  const bool asking =
      full && plan && !m_checkout->returnRecorded() &&
      (m_phase == Phase::ready || m_phase == Phase::failed || m_phase == Phase::busy);
  m_reason->setVisible(asking);
  m_restock->setVisible(asking);
  m_reason->setEnabled(m_phase != Phase::busy);
  m_restock->setEnabled(m_phase != Phase::busy);
  m_error->setText(error);
  m_error->setVisible(!error.isEmpty());

  // Changing a copy of the current options keeps the handler, colour and sizes; only the label
  // differs.
  ui_kit::PosButton::Options cancel = m_cancel->options();
  cancel.label = l10n.text(m_phase == Phase::done || m_phase == Phase::nothingLeft ||
                                   m_phase == Phase::loadFailed
                               ? paymentTexts::kClose
                               : paymentTexts::kCancel);
  m_cancel->setOptions(std::move(cancel));
  m_cancel->setEnabled(m_phase != Phase::busy);
  const bool busy = m_phase == Phase::busy;
  // While busy, `returnRecorded()` decides which button stays and shows the loading state: confirm
  // before the return is recorded, the fiscal retry after it.
  m_confirm->setVisible(m_phase == Phase::ready || m_phase == Phase::failed ||
                        (busy && !m_checkout->returnRecorded()));
  m_confirm->setLoading(busy);
  m_fiscalAgain->setVisible(m_phase == Phase::fiscalFailed ||
                            (busy && m_checkout->returnRecorded()));
  m_fiscalAgain->setLoading(busy);
  // Rows were shown or hidden, so the size hint may have changed and the enclosing layout has to
  // ask for it again.
  updateGeometry();
}

}  // namespace cashier
