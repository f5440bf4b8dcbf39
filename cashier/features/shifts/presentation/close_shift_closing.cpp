// What the close-shift dialog's keys and buttons do, and the close itself:
// the server, the fiscal Z-report and the printout.

#include <exception>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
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
#include "cashier/features/shifts/presentation/close_shift_modal.h"
#include "cashier/features/shifts/presentation/close_shift_modal_page.h"
#include "cashier/features/shifts/presentation/shift_modal_parts.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/shifts/shift_modal_texts.h"
#include "core/utils/logger.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace texts = shiftModalTexts;

namespace {

// The question whether a count far from the expected cash is right.
class VarianceConfirmation : public ShiftModalCard {
 public:
  explicit VarianceConfirmation(QWidget* parent) : ShiftModalCard(parent) {
    setObjectName(QStringLiteral("close-variance-confirm"));
  }
  // Lets confirmVariance fill the card's body from outside the class.
  [[nodiscard]] QVBoxLayout* content() const { return body(); }
};

}  // namespace

// What a started close hands to the part that outlives the dialog.
struct CloseShiftModal::Closing {
  // The shift as the dialog knew it before the close. The printout gets it along with the shift
  // the server sends back.
  core::Shift input;
  double counted = 0;
  bool carry = true;
  // Empty when no amount was typed. It reaches the server as empty, which is not the same as a
  // typed 0.
  std::optional<double> left;
  // Gathered while the dialog still exists, because the settings they depend on are looked up
  // through the widget.
  ReceiptStrings strings;
};

void CloseShiftModal::go(Step step) {
  // While a close is running the step is frozen, except for the move to the result.
  if (m_busy && step != Step::result) return;
  m_step = step;
  render();
}

void CloseShiftModal::select(Target target) {
  if (m_busy) return;
  m_target = target;
  render();
}

std::string& CloseShiftModal::targetText() {
  // Both amounts share one numpad; the selected target decides which text the keys edit.
  return m_target == Target::actualCash ? m_counted : m_left;
}

void CloseShiftModal::typeKey(const QString& key) {
  if (m_busy) return;
  std::string& text = targetText();
  // Only the text is stored. The amount is parsed from it again at each render and when the close
  // starts, so the two cannot drift apart.
  text = core::appendMoneyKey(text, key.toStdString());
  render();
}

void CloseShiftModal::removeKey() {
  if (m_busy) return;
  std::string& text = targetText();
  // pop_back on an empty string is undefined behaviour, so backspace on an empty amount does
  // nothing but render.
  if (!text.empty()) text.pop_back();
  render();
}

void CloseShiftModal::carry(bool on) {
  if (m_busy) return;
  m_carry = on;
  render();
}

QCoro::Task<> CloseShiftModal::startClose() {
  if (m_busy) co_return;
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  // Both amounts are parsed once here, so the checks, the question and the request work with the
  // same numbers even if keys are pressed while the question is open.
  const std::optional<double> counted = typedAmount(m_counted);
  const std::optional<double> left = typedAmount(m_left);
  const auto refuse = [&](const LocalizedText& text) {
    m_error = l10n.text(text);
    render();
  };
  // A missing count is taken as 0: with 50 left in the drawer and nothing counted, 50 > 0 refuses
  // the close with this message and not with the count hint below.
  if (left && *left > counted.value_or(0)) {
    refuse(texts::kLeftTooMuch);
    co_return;
  }
  const auto repository = m_consumer.read(shiftRepositoryProvider);
  if (!repository) {
    refuse(commonTexts::kNotReady);
    co_return;
  }
  // renderCount gives the submit button no action until an amount is counted. The check also keeps
  // the dereferences of `counted` below valid for any other caller.
  if (!counted) {
    refuse(texts::kCountHint);
    co_return;
  }
  auto closing = std::make_shared<Closing>();
  closing->input = m_shift;
  closing->counted = *counted;
  closing->carry = m_carry;
  closing->left = left;
  closing->strings = receiptStringsOf(ps(this), m_consumer.container());
  // A shift without expected cash is compared with 0, so a count of 200 is a difference of 200.
  const double expected = m_shift.expectedCash.value_or(0);
  if (requiresVarianceConfirmation(mayViewTotals(), *counted, expected)) {
    auto asking = confirmVariance(*counted, expected);
    // Declining or dismissing the question ends here with nothing changed: m_busy was not yet set
    // and the typed amounts remain.
    if (!co_await std::move(asking)) co_return;
    // m_busy stays false while the question is open, so another close could have started in the
    // meantime. This stops a second request for the same shift.
    if (m_busy) co_return;
  }
  // Set before the render, so that the page is drawn with its buttons stripped of their actions
  // and its numpad disabled.
  m_busy = true;
  m_error.clear();
  render();
  // The close is spawned on its own and not awaited. It gets the container, the repository and the
  // collected values as arguments, and the dialog only as a QPointer, which turns null when the
  // dialog is destroyed.
  spawn(close(m_consumer.container(), QPointer<CloseShiftModal>(this), repository,
              std::move(closing)));
}

QCoro::Task<bool> CloseShiftModal::confirmVariance(double counted, double expected) {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto tokens = ui_kit::AppColors::of(this);
  const auto s = [this](qreal v) { return qRound(scaledSize(this, v)); };
  // Counted minus expected: 120 against 100 is 20 and gets a "+" in front, while 90 against 100 is
  // -10 and gets no added sign.
  const double difference = counted - expected;
  const QString text = l10n.text(texts::kCounted) + shiftMoney(counted) +
                       l10n.text(texts::kExpectedPart) + shiftMoney(expected) +
                       l10n.text(texts::kDifferencePart) +
                       (difference >= 0 ? QStringLiteral("+") : QString()) +
                       shiftMoney(difference) + l10n.text(texts::kCorrect);
  auto* panel = new VarianceConfirmation(this);
  auto* column = panel->content();
  column->addWidget(
      shiftLabel("close-confirm-text", text, s(15), QFont::Medium, tokens.textPrimary));
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(s(8));
  buttons->addStretch(1);
  // Builds the action for either button. It closes the question's route with true or false, which
  // is the value awaited at the end of this method.
  const auto answer = [panel](bool yes) {
    return [panel, yes] {
      if (auto* n = Navigator::of(panel)) n->pop(QVariant(yes));
    };
  };
  auto* fix = new ui_kit::PosButton({.label = l10n.text(texts::kFix),
                                     .onPressed = answer(false),
                                     .minWidth = scaledSize(this, 110),
                                     .height = scaledSize(this, 44),
                                     .outlined = true,
                                     .fontSize = scaledSize(this, 15)});
  fix->setObjectName(QStringLiteral("close-confirm-fix"));
  auto* confirm = new ui_kit::PosButton({.label = l10n.text(commonTexts::kConfirm),
                                         .onPressed = answer(true),
                                         .minWidth = scaledSize(this, 110),
                                         .height = scaledSize(this, 44),
                                         .fontSize = scaledSize(this, 15)});
  confirm->setObjectName(QStringLiteral("close-confirm-yes"));
  buttons->addWidget(fix);
  buttons->addWidget(confirm);
  column->addLayout(buttons);
  auto shown = showDialog(this, panel,
                          {.barrierDismissible = true, .name = QStringLiteral("varianceConfirm")});
  const RouteResult answered = co_await std::move(shown);
  // Tapping outside the question closes it without an answer, which counts as no. Only the confirm
  // button yields true.
  co_return answered && answered->toBool();
}

void CloseShiftModal::closeFailed(const QString& message) {
  // Cleared before the render, or the page would be drawn locked. The typed amounts and the carry
  // choice are kept, so the cashier can try again at once.
  m_busy = false;
  m_error = message;
  render();
}

void CloseShiftModal::showResult(core::Shift closed, core::DateTime closedAt) {
  m_busy = false;
  m_closed = std::move(closed);
  m_closedAt = closedAt;
  go(Step::result);
}

void CloseShiftModal::finish() {
  // Copied before the pop, so that the call after it no longer reads a member of the dialog.
  const auto onClosed = m_onClosed;
  if (auto* n = Navigator::of(this)) n->pop();
  if (onClosed) onClosed();
}

QCoro::Task<> CloseShiftModal::close(ProviderContainer& container, QPointer<CloseShiftModal> dialog,
                                     std::shared_ptr<ShiftRepository> repository,
                                     std::shared_ptr<Closing> closing) {
  auto asking =
      repository->closeShift(closing->input.id, closing->counted, closing->carry, closing->left);
  const Result<core::Shift> answered = co_await std::move(asking);
  // A refused close ends everything here: no Z-report is requested and nothing is printed. The
  // message is shown only if the dialog still exists.
  if (!answered) {
    if (dialog) dialog->closeFailed(shiftText(answered.failure().message()));
    co_return;
  }
  // The server's shift is closed: the Z-report and its printout follow
  // whether or not the dialog is still there.
  const core::Shift closed = answered.value();
  // The server's end time comes first; the till's clock stands in when the answer has none. The
  // printout and the result page both use this one value.
  const core::DateTime closedAt =
      closed.endTime ? *closed.endTime : container.read(timerFactoryProvider)->clock().now();

  std::optional<FiscalShiftInfo> zReport;
  auto settling = settledFiscalRepository(container);
  // Without a fiscal repository this whole part is skipped, zReport stays empty and the printout
  // still goes ahead.
  if (const auto fiscal = co_await std::move(settling)) {
    // The exception is only stored in the handler and dealt with after it. A fiscal failure must
    // not leave this coroutine, since the shift is already closed on the server.
    std::exception_ptr failed;
    try {
      auto reporting = fiscal->closeShift(closed.userName);
      zReport = co_await std::move(reporting);
      shiftDialogLog().info("fiskal smena yopildi (Z-Hisobot " +
                            std::to_string(zReport->zReportNumber) + ")");
    } catch (...) {
      failed = std::current_exception();
    }
    if (failed) {
      // Makes sure the printout carries no Z-report data after a failure.
      zReport.reset();
      const std::string error = describeError(failed);
      shiftDialogLog().warning("fiskal smena yopilmadi (best-effort): " + error, error);
      // The dialog may have gone during the wait, so the pointer is tested again after each wait
      // before it is used.
      if (dialog) {
        showFiscalNotice(
            dialog, QString::fromUtf8(shiftModalTexts::kFiscalZReportFailed) + shiftText(error));
      }
    }
  }

  if (const auto printer = container.read(printServiceProvider)) {
    std::exception_ptr failed;
    try {
      // Built inside the try as well, so an exception while composing the request is treated like
      // a print failure: logged, with the close still counting as done.
      ShiftCloseRequest request = shiftCloseRequest(
          closed, closing->input, zReport, closedAt, container.read(branchSettingsProvider).raw(),
          container.read(shopIdentityProvider).name, closing->strings);
      auto printing = printer->requestShiftClose(std::move(request));
      (void)co_await std::move(printing);
    } catch (...) {
      failed = std::current_exception();
    }
    if (failed) shiftDialogLog().warning("Z-Hisobot chek print xato: " + describeError(failed));
  }
  // Reached even when the fiscal report or the printing threw. Until this point the dialog stays
  // busy, so its locked state covers the server call, the Z-report and the print request.
  if (dialog) dialog->showResult(closed, closedAt);
}

}  // namespace cashier
