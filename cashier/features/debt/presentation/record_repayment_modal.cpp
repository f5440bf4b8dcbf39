// The repayment dialog: the amount, cash or card, a note, and the recording
// under one id for every attempt of the dialog.

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>
#include <limits>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/post_frame.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/features/debt/presentation/debt_dialogs.h"
#include "cashier/features/debt/presentation/debt_labels.h"
#include "cashier/features/debt/providers/debt_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/utils/money.h"
#include "core/utils/uuid.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/ledger_tones.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace {

// Tolerance for comparing amounts held as doubles, so that rounding does not refuse a full
// repayment. With a balance of 100, 100.005 passes and 100.02 is above the debt. The preview and
// the submit check share it and must keep agreeing.
constexpr double kMargin = 0.01;

// Digits and points only, whether typed or pasted.
QString amountCharacters(const QString& text) {
  // Comparing with the Latin characters keeps ASCII digits only, where QChar::isDigit() would also
  // accept digits of other scripts. "1 250.5x" becomes "1250.5". Repeated points are kept, so
  // judging the number is left to the parser.
  QString kept;
  for (const QChar c : text) {
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')) kept += c;
  }
  return kept;
}

// Handlers change the members and then call redraw(), which copies them to the widgets. _submit()
// is the one path that closes with true; a failed attempt leaves the dialog open with its input.
class RecordRepaymentModal : public DialogPanel {
 public:
  // The summary is a snapshot taken at opening: the shown debt, the fill-in amount, the remainder
  // and the upper limit all come from this one balance.
  RecordRepaymentModal(Consumer& consumer, core::DebtorSummary summary, QWidget* context)
      : DialogPanel(qRound(scaledSize(context, 380))),
        m_consumer(consumer),
        m_summary(std::move(summary)),
        m_id(core::newUuidV4()) {
    setObjectName(QStringLiteral("debt-repay-dialog"));
    const auto tokens = ui_kit::AppColors::of(context);
    const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
    const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(s(20), s(20), s(20), s(16));
    column->setSpacing(s(12));
    column->addWidget(ui_kit::textLabel(this, s(19), QFont::Bold, tokens.textPrimary,
                                        l10n.text(debtTexts::kRepayTitle)));

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("debt-repay-debtor"));
    // A plain child QWidget does not paint its palette's window colour by itself, so without this
    // the tint below would not appear.
    box->setAutoFillBackground(true);
    QPalette tint = box->palette();
    QColor fill = ui_kit::LedgerTones::owed();
    fill.setAlpha(22);
    tint.setColor(QPalette::Window, fill);
    box->setPalette(tint);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(s(12), s(10), s(12), s(10));
    auto* name = ui_kit::textLabel(box, s(15), QFont::DemiBold, tokens.textPrimary,
                                   debtorNameText(l10n, m_summary.name));
    name->setObjectName(QStringLiteral("debt-repay-name"));
    boxRow->addWidget(name, 1);
    boxRow->addWidget(ui_kit::textLabel(box, s(15), QFont::Bold, ui_kit::LedgerTones::owed(),
                                        debtMoney(m_summary.balance)));
    column->addWidget(box);

    column->addWidget(ui_kit::textLabel(this, s(13), QFont::DemiBold, tokens.textSecondary,
                                        l10n.text(debtTexts::kAmount)));
    auto* amountRow = new QHBoxLayout;
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("debt-repay-amount"));
    // The hint only suggests a layout to on-screen keyboards and filters nothing, so the
    // textChanged handler is still needed.
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_amount->setMinimumHeight(s(44));
    QFont amountFont = m_amount->font();
    amountFont.setPixelSize(s(17));
    m_amount->setFont(amountFont);
    // Setting the cleaned text emits textChanged again, and that nested call does the redraw, so
    // the outer one returns. The cursor is read first because setText() moves it to the end:
    // "12a3" with the cursor at 3 becomes "123" with the cursor at 2.
    connect(m_amount, &QLineEdit::textChanged, this, [this](const QString& text) {
      const QString kept = amountCharacters(text);
      if (kept != text) {
        const int cursor = m_amount->cursorPosition() - int(text.size() - kept.size());
        m_amount->setText(kept);
        // The difference counts characters removed anywhere in the text, also behind the cursor,
        // so the result can fall below zero and is held at the start.
        m_amount->setCursorPosition(std::max(0, cursor));
        return;
      }
      redraw();
    });
    amountRow->addWidget(m_amount, 1);
    m_all = new ui_kit::PosButton(
        {.label = l10n.text(debtTexts::kAll), .onPressed = [this] { fillAll(); }, .outlined = true},
        this);
    m_all->setObjectName(QStringLiteral("debt-repay-all"));
    amountRow->addWidget(m_all);
    column->addLayout(amountRow);
    m_remaining = ui_kit::textLabel(this, s(13), QFont::Normal, tokens.textSecondary);
    m_remaining->setObjectName(QStringLiteral("debt-repay-remaining"));
    m_remaining->setMinimumHeight(m_remaining->fontMetrics().height());
    column->addWidget(m_remaining);

    auto* methods = new QHBoxLayout;
    methods->setSpacing(s(8));
    // The builder captures by reference because it runs only inside the constructor. The press
    // handler outlives the constructor, so it captures just `this` and the type by value.
    const auto segment = [&](const LocalizedText& text, const char* key, core::PaymentType type) {
      auto* button = new ui_kit::PosButton({.label = l10n.text(text),
                                            .onPressed =
                                                [this, type] {
                                                  m_method = type;
                                                  redraw();
                                                },
                                            .minWidth = std::numeric_limits<qreal>::infinity(),
                                            .height = static_cast<qreal>(s(40)),
                                            .outlined = type != m_method,
                                            .fontSize = static_cast<qreal>(s(15))},
                                           this);
      button->setObjectName(QString::fromLatin1(key));
      methods->addWidget(button, 1);
      return button;
    };
    m_cash = segment(debtTexts::kCash, "debt-repay-cash", core::PaymentType::cash);
    m_card = segment(debtTexts::kCard, "debt-repay-card", core::PaymentType::card);
    column->addLayout(methods);

    column->addWidget(ui_kit::textLabel(this, s(13), QFont::DemiBold, tokens.textSecondary,
                                        l10n.text(debtTexts::kNote)));
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("debt-repay-note"));
    m_note->setPlaceholderText(l10n.text(debtTexts::kOptional));
    m_note->setMinimumHeight(s(40));
    column->addWidget(m_note);

    m_error = ui_kit::textLabel(this, s(13), QFont::DemiBold, ui_kit::LedgerTones::overdue());
    m_error->setObjectName(QStringLiteral("debt-repay-error"));
    m_error->setWordWrap(true);
    m_error->setMinimumHeight(m_error->fontMetrics().height());
    column->addWidget(m_error);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new ui_kit::PosButton({.label = l10n.text(debtTexts::kCancel),
                                      .onPressed =
                                          [this] {
                                            // Closes without a value, which
                                            // showRecordRepaymentModal() reports as nullopt.
                                            if (auto* n = Navigator::of(this)) n->pop();
                                          },
                                      .color = tokens.textSecondary,
                                      .height = static_cast<qreal>(s(44)),
                                      .outlined = true,
                                      .fontSize = static_cast<qreal>(s(15))},
                                     this);
    m_cancel->setObjectName(QStringLiteral("debt-repay-cancel"));
    actions->addWidget(m_cancel);
    m_accept = new ui_kit::PosButton({.label = l10n.text(debtTexts::kAccept),
                                      .onPressed = [this] { spawn(_submit()); },
                                      .color = ui_kit::LedgerTones::repaid(),
                                      .height = static_cast<qreal>(s(44)),
                                      .fontSize = static_cast<qreal>(s(15))},
                                     this);
    m_accept->setObjectName(QStringLiteral("debt-repay-accept"));
    actions->addWidget(m_accept);
    column->addLayout(actions);
    // Comes last because redraw() dereferences the labels and buttons created above.
    redraw();
  }

  [[nodiscard]] const std::string& repaymentId() const { return m_id; }

 protected:
  void showEvent(QShowEvent* event) override {
    DialogPanel::showEvent(event);
    // The navigator does not hand the focus into a dialog.
    if (m_focused) return;
    // Set before the callback is queued, so showing the dialog again does not queue another focus
    // change.
    m_focused = true;
    addPostFrameCallback(this, [this] { m_amount->setFocus(Qt::OtherFocusReason); });
  }

 private:
  // Changing the text triggers the field's handler, which redraws the remainder, so no redraw is
  // needed here.
  void fillAll() {
    if (m_submitting) return;
    m_amount->setText(QString::fromStdString(core::moneyInputText(m_summary.balance)));
  }

  // Safe to repeat, since it derives everything from the members and the amount field. Call it
  // after changing the method, the submitting flag or the error text. An error stays visible while
  // the user types, until the next submit replaces or clears it.
  void redraw() {
    const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
    const double amount = parsedRepaymentAmount(m_amount->text());
    // Zero, negative and too large amounts leave the remainder blank. An amount inside the
    // tolerance fits, and the max below shows it as zero: 100 - 100.005 would otherwise be
    // slightly negative.
    const bool fits = amount > 0 && amount <= m_summary.balance + kMargin;
    // Both lines keep their room while empty, so that the dialog does not grow
    // under the on-screen keyboard that lifted it.
    m_remaining->setText(fits ? l10n.text(debtTexts::kRemaining) +
                                    debtMoney(std::max(0.0, m_summary.balance - amount))
                              : QString());
    m_error->setText(m_errorText);
    // The chosen method filled, the other outlined.
    for (ui_kit::PosButton* segment : {m_cash, m_card}) {
      // True when both sides agree. With card chosen, the card button compares false with false
      // and is chosen, while the cash button compares true with false and is not.
      const bool chosen = (segment == m_cash) == (m_method == core::PaymentType::cash);
      // A chosen button must not be outlined, so equal values mean its look is out of date. Only
      // then are the options copied, which keeps the label and handler, and set again.
      if (segment->options().outlined == chosen) {
        ui_kit::PosButton::Options look = segment->options();
        look.outlined = !chosen;
        segment->setOptions(std::move(look));
      }
    }
    m_all->setEnabled(!m_submitting);
    m_cash->setEnabled(!m_submitting);
    m_card->setEnabled(!m_submitting);
    m_cancel->setEnabled(!m_submitting);
    m_accept->setEnabled(!m_submitting);
    m_accept->setLoading(m_submitting);
  }

  // Checks the input, locks the buttons, records the repayment, and then closes or shows the
  // failure.
  QCoro::Task<> _submit() {
    // Covers the time the coroutine is suspended, when another start would send a second request.
    if (m_submitting) co_return;
    const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
    // The local copy holds the repository across the await, even if the provider replaces its own
    // meanwhile.
    const auto repository = m_consumer.read(debtRepositoryProvider);
    const double amount = parsedRepaymentAmount(m_amount->text());
    if (!repository) {
      m_errorText = l10n.text(debtTexts::kNotReady);
    } else if (!(amount > 0)) {
      // The negated comparison sends NaN here too, along with zero and negative amounts.
      m_errorText = l10n.text(debtTexts::kEnterAmount);
    } else if (amount > m_summary.balance + kMargin) {
      m_errorText = l10n.text(debtTexts::kAboveDebt);
    } else {
      // Only this branch raises the flag, so after the redraw it also tells whether the checks
      // passed.
      m_submitting = true;
      m_errorText.clear();
    }
    redraw();
    if (!m_submitting) co_return;
    const std::optional<core::User> user = m_consumer.read(currentUserProvider);
    // Stays empty when nobody is signed in, and the recording goes ahead without an employee id.
    std::optional<std::string> employeeId;
    if (user) employeeId = user->id;
    // Amount, method and note are handed over before the wait, so editing the fields meanwhile
    // does not alter this request.
    auto recording =
        repository->recordRepayment(m_summary.debtorId, m_summary.debtorType, std::move(employeeId),
                                    m_id, m_method, amount, m_note->text().toStdString());
    const Result<core::DebtTransaction> recorded = co_await std::move(recording);
    // Cleared before the result is examined, so that the redraw after a failure unlocks the
    // buttons for another try.
    m_submitting = false;
    if (!recorded) {
      m_errorText = QString::fromStdString(recorded.failure().message());
      redraw();
      co_return;
    }
    if (auto* navigator = Navigator::of(this)) navigator->pop(QVariant(true));
  }

  Consumer& m_consumer;
  core::DebtorSummary m_summary;
  // Constant, so a retry after a failure cannot go out under a different id.
  const std::string m_id;
  core::PaymentType m_method = core::PaymentType::cash;
  bool m_submitting = false;
  bool m_focused = false;
  QString m_errorText;
  QLineEdit* m_amount = nullptr;
  ui_kit::PosButton* m_all = nullptr;
  QLabel* m_remaining = nullptr;
  ui_kit::PosButton* m_cash = nullptr;
  ui_kit::PosButton* m_card = nullptr;
  QLineEdit* m_note = nullptr;
  QLabel* m_error = nullptr;
  ui_kit::PosButton* m_cancel = nullptr;
  ui_kit::PosButton* m_accept = nullptr;
};

}  // namespace

// Resolves to true once a repayment is recorded and to nullopt for any other way of closing; it
// does not return false.
QCoro::Task<std::optional<bool>> showRecordRepaymentModal(QWidget* context,
                                                          ProviderContainer& container,
                                                          core::DebtorSummary summary) {
  auto* dialog = makeConsumerWidget<RecordRepaymentModal>(container, std::move(summary), context);
  DialogOptions options;
  options.name = QStringLiteral("debt-repay");
  auto showing = showDialog(context, dialog, std::move(options));
  const RouteResult result = co_await std::move(showing);
  if (!result || !result->toBool()) co_return std::nullopt;
  co_return true;
}

}  // namespace cashier
