/*
 * Builds the dialog that opens a shift and carries one opening from the typed float to the server,
 * then to the fiscal register and the printer. Keys change the entry string and render() redraws
 * the widgets from the fields, so a handler sets its state first and calls render() after.
 * submit() copies what the opening needs into a shared record and starts a static coroutine that
 * holds the dialog only through a QPointer. A refusal by the server usually returns the dialog to
 * editing, while fiscal and print failures are logged and leave the server's shift open.
 */
#include "cashier/features/shifts/presentation/open_shift_modal.h"

#include <exception>
#include <limits>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/fiscal/providers/fiscal_providers.h"
#include "cashier/features/print/application/print_service.h"
#include "cashier/features/print/application/receipt_texts.h"
#include "cashier/features/print/application/shop_identity_notifier.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/features/shifts/application/shift_printouts.h"
#include "cashier/features/shifts/data/shift_repository.h"
#include "cashier/features/shifts/presentation/shift_modal_parts.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/shifts/shift_modal_texts.h"
#include "cashier/l10n/shifts/shift_texts.h"
#include "core/constants/app_constants.h"
#include "core/utils/logger.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/dashboard_colors.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"
#include "ui_kit/numpad.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/signal_colors.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace texts = shiftModalTexts;

// What a submit hands to the opening that outlives the dialog.
struct OpenShiftModal::Opening {
  // The id goes to the server call, the name to the fiscal shift.
  core::User user;
  // An entry that cannot be read as money is carried as 0.
  double amount = 0;
  // Gathered in submit() because the settings are looked up through the dialog, which may be gone
  // by the time of printing.
  ReceiptStrings strings;
  // Called last, after the fiscal and print attempts, and only while the dialog still exists.
  std::function<void(core::Shift)> onOpened;
  // Called in place of an error text when the server answers with the code "branch-session-open".
  std::function<void()> onBranchSessionOpen;
};

// The labels start without text. The render callback is registered last, so that each widget
// render() touches already exists when it first runs.
OpenShiftModal::OpenShiftModal(Consumer& consumer, core::User user,
                               std::function<void(core::Shift)> onOpened,
                               std::function<void()> onBranchSessionOpen, QWidget* parent)
    : ShiftModalCard(parent),
      m_consumer(consumer),
      m_user(std::move(user)),
      m_onOpened(std::move(onOpened)),
      m_onBranchSessionOpen(std::move(onBranchSessionOpen)) {
  setObjectName(QStringLiteral("OpenShiftModal"));
  const auto tokens = ui_kit::AppColors::of(this);
  const PosSettings& settings = ps(this);
  const QColor green = ui_kit::DashboardColors::green();
  QVBoxLayout* column = body();

  auto* header = new QHBoxLayout;
  header->setSpacing(scaled(10));
  header->addWidget(new ui_kit::IconView(ui_kit::Icon::schedule, scaled(28), green));
  m_title = shiftLabel("open-shift-title", {}, scaled(20), QFont::Bold, tokens.textPrimary);
  header->addWidget(m_title, 1);
  m_close = dialogCloseButton(this, "open-shift-close", scaled(40));
  header->addWidget(m_close);
  column->addLayout(header);

  m_cashier = new ui_kit::ElidedLabel;
  m_cashier->setObjectName(QStringLiteral("open-shift-cashier"));
  QFont cashierFont = m_cashier->font();
  cashierFont.setPixelSize(scaled(15));
  m_cashier->setFont(cashierFont);
  QPalette cashierColours = m_cashier->palette();
  cashierColours.setColor(QPalette::WindowText, tokens.textSecondary);
  m_cashier->setPalette(cashierColours);
  column->addWidget(m_cashier);

  m_amountLabel =
      shiftLabel("open-shift-amount-label", {}, scaled(14), QFont::Medium, tokens.textSecondary);
  column->addWidget(m_amountLabel);
  m_amount = new AmountBox;
  m_amount->setObjectName(QStringLiteral("open-shift-amount"));
  column->addWidget(m_amount);

  // Stays hidden until an offer sets m_offered; render() decides this.
  m_carry = new TintedBox(green);
  m_carry->setObjectName(QStringLiteral("open-shift-carry"));
  auto* carryColumn = new QVBoxLayout(m_carry);
  carryColumn->setContentsMargins(scaled(12), scaled(10), scaled(12), scaled(10));
  carryColumn->setSpacing(scaled(4));
  m_carryLine = shiftLabel("open-shift-carry-amount", {}, scaled(14), QFont::DemiBold, green);
  m_carryNote =
      shiftLabel("open-shift-carry-note", {}, scaled(13), QFont::Normal, tokens.textSecondary);
  carryColumn->addWidget(m_carryLine);
  carryColumn->addWidget(m_carryNote);
  column->addWidget(m_carry);

  const QColor red = ui_kit::SignalColors::outgo();
  m_errorBox = new TintedBox(red);
  auto* errorColumn = new QVBoxLayout(m_errorBox);
  errorColumn->setContentsMargins(scaled(12), scaled(8), scaled(12), scaled(8));
  m_errorLine = shiftLabel("open-shift-error", {}, scaled(14), QFont::Medium, red);
  errorColumn->addWidget(m_errorLine);
  column->addWidget(m_errorBox);

  // The decimal key depends on the currency's rounding unit: with 0.01 it is allowed, with 1 or
  // 100 it is not. This is read once, when the dialog is built.
  m_numpad = new ui_kit::Numpad({.onDigit = [this](const QString& key) { typeKey(key); },
                                 .onBackspace = [this] { removeKey(); },
                                 .onClear = [this] { clearEntry(); },
                                 .showDoubleZero = true,
                                 .allowDecimal = core::moneyRoundingUnit() < 1,
                                 .keyHeight = scaledSize(this, settings.numpadButtonHeight)});
  m_numpad->setObjectName(QStringLiteral("open-shift-numpad"));
  column->addWidget(m_numpad);

  // Label and press handler are left out here because both change with m_submitting and are set in
  // render().
  m_submit = new ui_kit::PosButton({.icon = ui_kit::Icon::lockOpen,
                                    .minWidth = std::numeric_limits<qreal>::infinity(),
                                    .height = scaledSize(this, settings.buttonHeight),
                                    .fontSize = scaledSize(this, settings.buttonFontSize)});
  m_submit->setObjectName(QStringLiteral("open-shift-submit"));
  column->addWidget(m_submit);

  // The watch ties this callback to the language, and its value is dropped because render()
  // fetches the texts itself. render() uses read() since the key handlers also call it outside
  // this callback.
  consumer.render([this] {
    (void)m_consumer.watch(appLocalizationsProvider);
    render();
  });
}

// Qt sends a show event each time the dialog reappears. The flag limits the question to the first
// one, so a later show cannot refill an entry the cashier has cleared.
void OpenShiftModal::showEvent(QShowEvent* event) {
  ShiftModalCard::showEvent(event);
  if (m_offerAsked) return;
  m_offerAsked = true;
  // After the first frame, so that the dialog is up before the server answers.
  QMetaObject::invokeMethod(
      this, [this] { spawn(offerCarryOver()); }, Qt::QueuedConnection);
}

// Prefills the entry with the cash the device's last closed shift left behind. A failed request is
// only logged, as the cashier can still type the counted float by hand.
QCoro::Task<> OpenShiftModal::offerCarryOver() {
  const auto repository = m_consumer.read(shiftRepositoryProvider);
  if (!repository || !m_consumer.read(branchSettingsProvider).carryOverDrawerCash()) co_return;
  auto asking = repository->getLastClosedForDevice();
  const auto last = co_await std::move(asking);
  if (!last) {
    shiftDialogLog().info("carry taklifi olinmadi: " + last.failure().message());
    co_return;
  }
  const std::optional<core::Shift>& shift = last.value();
  // Without a closed shift, a recorded remainder or a positive amount there is nothing to offer.
  // Writing the test as "not greater than 0" also turns away a NaN.
  if (!shift || !shift->leftInDrawer || !(*shift->leftInDrawer > 0)) co_return;
  // What the cashier typed meanwhile wins over the offer.
  if (m_entry != "0") co_return;
  // The offer is kept apart from the entry, which stays editable. If 150 was offered and the
  // cashier presses clear, the amount shows 0 while the carry box still names 150.
  m_offered = *shift->leftInDrawer;
  m_entry = core::moneyInputText(*m_offered);
  render();
}

// Keys are ignored while a submit runs, so that they cannot move the display away from the amount
// already sent.
void OpenShiftModal::typeKey(const QString& key) {
  if (m_submitting) return;
  m_entry = core::appendMoneyKey(m_entry, key.toStdString());
  render();
}

// Drops the last character, but never leaves an empty entry: "125" becomes "12", and "5" becomes
// "0". That "0" is also what offerCarryOver() takes as untouched.
void OpenShiftModal::removeKey() {
  if (m_submitting) return;
  if (m_entry.size() > 1) {
    m_entry.pop_back();
  } else {
    m_entry = "0";
  }
  render();
}

void OpenShiftModal::clearEntry() {
  if (m_submitting) return;
  m_entry = "0";
  render();
}

// Starts one opening at a time. Without a repository it shows a message and leaves the dialog
// editable, so the cashier can press again later.
void OpenShiftModal::submit() {
  if (m_submitting) return;
  const auto repository = m_consumer.read(shiftRepositoryProvider);
  if (!repository) {
    m_error = m_consumer.read(appLocalizationsProvider)->text(commonTexts::kNotReady);
    render();
    return;
  }
  auto opening = std::make_shared<Opening>();
  opening->user = m_user;
  // No lower bound is checked here: 0 goes to the server as a valid float for an empty drawer.
  opening->amount = typedAmount(m_entry).value_or(0);
  opening->strings = receiptStringsOf(ps(this), m_consumer.container());
  opening->onOpened = m_onOpened;
  opening->onBranchSessionOpen = m_onBranchSessionOpen;
  // Must be set before open() is called. A QCoro task runs at once up to its first suspension, so
  // a refusal could arrive within that call, and setting the flag afterwards would lock the dialog
  // for good.
  m_submitting = true;
  m_error.clear();
  render();
  spawn(
      open(m_consumer.container(), QPointer<OpenShiftModal>(this), repository, std::move(opening)));
}

// Unlocks the dialog and keeps the entry, so the cashier can retry without typing the amount
// again.
void OpenShiftModal::refused(const QString& message) {
  m_submitting = false;
  m_error = message;
  render();
}

// Static, so that nothing here depends on the dialog being alive. The QPointer turns null when the
// dialog is destroyed and has to be tested again after each co_await before use. The container is
// held by reference and must outlive the whole run.
QCoro::Task<> OpenShiftModal::open(ProviderContainer& container, QPointer<OpenShiftModal> dialog,
                                   std::shared_ptr<ShiftRepository> repository,
                                   std::shared_ptr<Opening> opening) {
  auto asking = repository->openShift(opening->user.id, opening->amount);
  const Result<core::Shift> opened = co_await std::move(asking);
  if (!opened) {
    if (!dialog) co_return;
    // This one conflict goes to its callback instead of refused(). Other failures, including
    // conflicts with another code, show their message in the dialog.
    const auto* conflict = dynamic_cast<const ConflictFailure*>(&opened.failure());
    if (conflict != nullptr && conflict->code() == "branch-session-open") {
      if (opening->onBranchSessionOpen) opening->onBranchSessionOpen();
      co_return;
    }
    dialog->refused(shiftText(opened.failure().message()));
    co_return;
  }
  // The server's shift is open: the fiscal shift and its printout follow
  // whether or not the dialog is still there.
  const core::Shift shift = opened.value();
  // Gates the printout: without a fiscal repository, or when the fiscal opening throws, nothing is
  // printed.
  bool fiscalOpened = false;
  auto settling = settledFiscalRepository(container);
  if (const auto fiscal = co_await std::move(settling)) {
    std::exception_ptr failed;
    // The server's shift already exists at this point, so an exception must not leave the
    // coroutine: it would skip the onOpened call at the end.
    try {
      auto fiscalOpening = fiscal->openShift(opening->user.name);
      (void)co_await std::move(fiscalOpening);
      fiscalOpened = true;
      shiftDialogLog().info("fiskal smena ochildi");
    } catch (...) {
      failed = std::current_exception();
    }
    if (failed) {
      const std::string error = describeError(failed);
      shiftDialogLog().warning("fiskal smena ochilmadi (best-effort): " + error, error);
      // The log line above is written in either case; the notice needs a living dialog to appear
      // on.
      if (dialog)
        showFiscalNotice(dialog,
                         QString::fromUtf8(shiftModalTexts::kFiscalOpenFailed) + shiftText(error));
    }
  }
  if (fiscalOpened) {
    if (const auto printer = container.read(printServiceProvider)) {
      std::exception_ptr failed;
      try {
        ShiftOpenRequest request =
            shiftOpenRequest(shift, container.read(branchSettingsProvider).raw(),
                             container.read(shopIdentityProvider).name, opening->strings);
        auto printing = printer->requestShiftOpen(std::move(request));
        (void)co_await std::move(printing);
      } catch (...) {
        failed = std::current_exception();
      }
      // A failed printout is logged without a notice, and the opening still counts as done.
      if (failed)
        shiftDialogLog().warning("smena ochish chek print xato: " + describeError(failed));
    }
  }
  if (dialog && opening->onOpened) opening->onOpened(shift);
}

// Brings the widgets in line with the fields. Cheap to repeat, it holds no state of its own and
// may be called after any change.
void OpenShiftModal::render() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const PosSettings& settings = ps(this);
  const QColor green = ui_kit::DashboardColors::green();
  m_title->setText(l10n.text(texts::kOpenShift));
  auto close = m_close->options();
  // An empty handler takes the close action away while the request runs. Otherwise the navigator
  // is looked up at the moment of the press.
  close.onPressed = m_submitting ? std::function<void()>() : [this] {
    if (auto* n = Navigator::of(this)) n->pop();
  };
  m_close->setOptions(close);
  m_cashier->setText(l10n.text(shiftTexts::kCashier) + QStringLiteral(": ") +
                     shiftText(m_user.name));
  m_amountLabel->setText(l10n.text(shiftTexts::kOpeningCash));
  const double amount = typedAmount(m_entry).value_or(0);
  m_amount->set(shiftText(core::formatMoneyNumber(amount)) + QLatin1Char(' ') +
                    shiftText(core::AppConstants::currencyCode()),
                {.fill = ui_kit::StatusTones::grey().background,
                 .border = green,
                 .borderWidth = scaledSize(this, 2),
                 .text = green,
                 .pixelSize = scaled(32)});
  m_carry->setVisible(m_offered.has_value());
  if (m_offered) {
    m_carryLine->setText(l10n.text(texts::kCarriedOver) +
                         shiftText(core::NumExt::currency(*m_offered)));
    m_carryNote->setText(l10n.text(texts::kConfirmCarry));
  }
  m_errorLine->setText(m_error);
  m_errorBox->setVisible(!m_error.isEmpty());
  m_numpad->setEnabled(!m_submitting);
  auto submit = m_submit->options();
  submit.label = l10n.text(m_submitting ? commonTexts::kSending : texts::kOpenShift);
  // The local options variable hides the method of the same name, hence the explicit this.
  submit.onPressed = m_submitting ? std::function<void()>() : [this] { this->submit(); };
  submit.height = scaledSize(this, settings.buttonHeight);
  m_submit->setOptions(submit);
  // The carry and error boxes may just have appeared or vanished, which changes the size the
  // dialog asks for.
  updateGeometry();
}

}  // namespace cashier
