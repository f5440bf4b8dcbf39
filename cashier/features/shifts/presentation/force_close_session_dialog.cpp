/*
 * Shows a dialog that force-closes one session: the session's cashier, terminal and expected cash,
 * a keypad for the counted cash, and a button that sends the close to the repository. Keypad
 * presses edit the typed string m_amount, and both the display and the request read their number
 * from it through readCashMovementAmount. setBusy() switches between typing and sending: it gives
 * the two buttons their handlers or takes them away, and the keypad handlers check the same flag.
 * A successful close pops the route with true, which showForceCloseSessionDialog() hands to its
 * caller; a dismissal comes back as an empty optional.
 */
#include "cashier/features/shifts/presentation/force_close_session_dialog.h"

#include <limits>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/shifts/presentation/record_cash_movement_modal.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/shifts/shift_texts.h"
#include "core/constants/app_constants.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/modal_card.h"
#include "ui_kit/numpad.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/shift_tones.h"

namespace cashier {

namespace texts = shiftTexts;

namespace {

QString text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// The amount, drawn as selected whatever has the focus.
class AmountBox final : public QWidget {
 public:
  // The row layout makes the label a child of this box, while the dialog keeps a plain pointer to
  // change its text. Sizes scale from the context because the box has no parent yet.
  explicit AmountBox(QLabel* amount, const QWidget* context) {
    const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
    m_radius = s(12);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(s(16), s(10), s(16), s(10));
    row->addWidget(amount, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui_kit::ShiftTones::activeDeep(), 2));
    painter.setBrush(ui_kit::AppColors::of(this).surface);
    // The pen is 2 wide and centred on the outline, so the rectangle moves in by 1 on each side;
    // otherwise the outer half of the line would be cut off at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_radius, m_radius);
  }

 private:
  int m_radius = 12;
};

// The modal card behind the dialog.
class ForceCloseBox final : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    ui_kit::paintModalCard(painter, QRectF(rect()),
                           ui_kit::modalCardDecoration(ui_kit::AppColors::of(this)), 16);
  }
};

// The row carries the key as its object name while its figure is named "value" in every row, so a
// lookup has to go through the row first. The row is returned without a parent and belongs to the
// dialog once the column layout takes it.
QWidget* valueRow(const char* key, const QString& label, const QString& value,
                  const QWidget* context, const ui_kit::AppColorTokens& colors) {
  const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
  auto* row = new QWidget;
  row->setObjectName(QString::fromUtf8(key));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(s(12));
  line->addWidget(ui_kit::styledLabel(label, s(14), QFont::Normal, colors.textSecondary), 1);
  auto* shown = ui_kit::styledLabel(value, s(14), QFont::DemiBold, colors.textPrimary);
  shown->setObjectName(QStringLiteral("value"));
  shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  line->addWidget(shown);
  return row;
}

}  // namespace

// The label and button pointers are filled in on the way down, and showAmount() and setBusy() use
// them, so those two calls have to stay at the end.
ForceCloseSessionDialog::ForceCloseSessionDialog(Consumer& consumer, core::Shift session,
                                                 QString managerName, QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_session(std::move(session)),
      m_managerName(std::move(managerName)) {
  setObjectName(QStringLiteral("ForceCloseSessionDialog"));
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
  const auto s = [parent](qreal v) { return qRound(scaledSize(parent, v)); };

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(s(12));

  auto* header = new QHBoxLayout;
  header->setSpacing(s(10));
  header->addWidget(new ui_kit::IconView(ui_kit::Icon::lockOpen, s(26), colors.danger));
  auto* title = ui_kit::styledLabel(l10n.text(texts::kForceCloseTitle), s(19), QFont::Bold,
                                    colors.textPrimary);
  title->setObjectName(QStringLiteral("force_close_title"));
  title->setWordWrap(true);
  header->addWidget(title, 1);
  m_dismiss = new ui_kit::PosButton({.icon = ui_kit::Icon::close,
                                     .color = colors.surfaceMuted,
                                     .foregroundColor = colors.textSecondary,
                                     .height = scaledSize(parent, 36)});
  m_dismiss->setObjectName(QStringLiteral("force_close_dismiss"));
  m_dismiss->setFixedWidth(s(36));
  header->addWidget(m_dismiss, 0, Qt::AlignTop);
  column->addLayout(header);

  // A session without an expected amount is shown as 0, not as a blank.
  const QString expected = text(core::NumExt::currency(m_session.expectedCash.value_or(0)));
  column->addWidget(valueRow("force_close_cashier", l10n.text(texts::kCashier),
                             text(m_session.userName), parent, colors));
  column->addWidget(valueRow("force_close_terminal", l10n.text(texts::kTerminal),
                             text(m_session.deviceId), parent, colors));
  column->addWidget(
      valueRow("force_close_expected", l10n.text(texts::kExpectedCash), expected, parent, colors));

  auto* info =
      ui_kit::styledLabel(l10n.text(texts::kCarryInfo), s(13), QFont::Normal, colors.textSecondary);
  info->setObjectName(QStringLiteral("force_close_info"));
  info->setWordWrap(true);
  column->addWidget(info);

  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(1);
  QPalette line = divider->palette();
  line.setColor(QPalette::WindowText, colors.divider);
  divider->setPalette(line);
  column->addWidget(divider);

  column->addWidget(ui_kit::styledLabel(l10n.text(texts::kCountedCash), s(14), QFont::Medium,
                                        colors.textSecondary));
  m_amountText = ui_kit::styledLabel(QString(), s(24), QFont::Bold, colors.textPrimary);
  m_amountText->setObjectName(QStringLiteral("force_close_amount"));
  m_amountText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  column->addWidget(new AmountBox(m_amountText, parent));

  m_error = ui_kit::styledLabel(QString(), s(13), QFont::Normal, colors.danger);
  m_error->setObjectName(QStringLiteral("force_close_error"));
  m_error->setAlignment(Qt::AlignCenter);
  m_error->setWordWrap(true);
  // A hidden widget takes no room in the layout, so the column has no empty line here until
  // setError() shows a message.
  m_error->hide();
  column->addWidget(m_error);

  // The rounding unit picks the extra key: a unit of 0.05 is below 1 and gives the decimal key,
  // while a unit of 1 or 100 gives the double zero instead. The two are never offered together.
  const bool decimals = core::moneyRoundingUnit() < 1;
  column->addWidget(new ui_kit::Numpad({.onDigit = [this](const QString& key) { press(key); },
                                        .onBackspace = [this] { backspace(); },
                                        .showDoubleZero = !decimals,
                                        .allowDecimal = decimals,
                                        .keyHeight = scaledSize(parent, 52)}));

  // Label and handler are left out here because they depend on the busy state; setBusy() supplies
  // both.
  m_submit = new ui_kit::PosButton({.icon = ui_kit::Icon::lock,
                                    .color = colors.danger,
                                    .minWidth = std::numeric_limits<qreal>::infinity(),
                                    .height = scaledSize(parent, 52),
                                    .fontSize = scaledSize(parent, 16)});
  m_submit->setObjectName(QStringLiteral("forceClose"));
  column->addWidget(m_submit);
  showAmount();
  // Gives the dismiss and submit buttons their first handlers; without this call neither would
  // react.
  setBusy(false);
}

// Keys are ignored while a request runs, so the amount on screen stays the one that was sent. The
// typed string is kept as text, and appendMoneyKey decides what a further key makes of it.
void ForceCloseSessionDialog::press(const QString& key) {
  if (m_busy) return;
  m_amount = text(core::appendMoneyKey(m_amount.toStdString(), key.toStdString()));
  showAmount();
}

void ForceCloseSessionDialog::backspace() {
  if (m_busy) return;
  // The string never becomes empty: "125" turns into "12", but "7" turns into "0", the same value
  // the dialog starts with.
  m_amount = m_amount.size() <= 1 ? QStringLiteral("0") : m_amount.chopped(1);
  showAmount();
}

void ForceCloseSessionDialog::showAmount() {
  // The number is read the same way as in submit(), so the display follows what would be sent and
  // not the raw typed text.
  m_amountText->setText(text(core::formatMoneyNumber(readCashMovementAmount(m_amount))) +
                        QLatin1Char(' ') + text(core::AppConstants::currencyCode()));
}

// Each button's options are copied, changed in a few fields and set again, which keeps the icon,
// colours and sizes chosen in the constructor. The texts are read anew on each call.
void ForceCloseSessionDialog::setBusy(bool busy) {
  m_busy = busy;
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  ui_kit::PosButton::Options dismiss = m_dismiss->options();
  // An empty function leaves the button without a handler while the request runs. Otherwise the
  // route is popped without a value, which the caller of the dialog receives as no answer.
  dismiss.onPressed = busy ? std::function<void()>() : [this] {
    if (auto* navigator = Navigator::of(this)) navigator->pop();
  };
  m_dismiss->setOptions(std::move(dismiss));
  ui_kit::PosButton::Options submit = m_submit->options();
  // The local options object is also called submit and hides the method, hence the explicit this.
  submit.onPressed = busy ? std::function<void()>() : [this] { spawn(this->submit()); };
  submit.label = l10n.text(busy ? commonTexts::kSending : texts::kForceClose);
  m_submit->setOptions(std::move(submit));
}

// An empty text hides the label again, so clearing and showing an error go through the same call.
// The parameter hides the file's text() helper inside this method.
void ForceCloseSessionDialog::setError(const QString& text) {
  m_error->setText(text);
  m_error->setVisible(!text.isEmpty());
}

// Runs from the button's handler as a spawned coroutine. The local shared pointer keeps the
// repository alive across the wait for its answer.
QCoro::Task<> ForceCloseSessionDialog::submit() {
  if (m_busy) co_return;
  const std::shared_ptr<ShiftRepository> repository = m_consumer.read(shiftRepositoryProvider);
  // Checked before the dialog turns busy, so this early return has no state to undo and the button
  // can be pressed again.
  if (!repository) {
    setError(m_consumer.read(appLocalizationsProvider)->text(texts::kNotReady));
    co_return;
  }
  // Busy comes first and the message of an earlier attempt is cleared with it, so an old error
  // does not stand beside the sending label.
  setBusy(true);
  setError(QString());
  // The amount is read here, before the wait. The flag after it carries the open orders into the
  // next shift, and the empty optional leaves the following argument without a value. The
  // manager's name is appended directly to the notes prefix, with no separator added here.
  auto closing =
      repository->closeShift(m_session.id, readCashMovementAmount(m_amount), true, std::nullopt,
                             texts::kForceCloseNotes + m_managerName.toStdString());
  const Result<core::Shift> closed = co_await closing;
  // Only the busy state and the message change on failure; m_amount is left alone, so the same
  // count can be sent again without retyping.
  if (!closed) {
    setBusy(false);
    setError(text(closed.failure().message()));
    co_return;
  }
  // The dialog stays busy on success, so its buttons do not come back while the route closes. This
  // is the one place that pops with true.
  if (auto* navigator = Navigator::of(this)) navigator->pop(QVariant(true));
}

// The layout makes the dialog a child of the box, so whoever owns the box owns both. The fixed
// width includes the padding: at a scale of 1, 400 less 24 on either side leaves 352 for the
// dialog.
QWidget* forceCloseSessionBox(QWidget* context, QWidget* dialog) {
  auto* box = new ForceCloseBox;
  box->setObjectName(QStringLiteral("forceCloseBox"));
  auto* padding = new QVBoxLayout(box);
  const int pad = qRound(scaledSize(context, 24));
  padding->setContentsMargins(pad, pad, pad, pad);
  padding->addWidget(dialog);
  box->setFixedWidth(qRound(scaledSize(context, 400)));
  return box;
}

// Session and name are taken by value and moved into the dialog, so the caller's own objects need
// not outlive the call.
QCoro::Task<std::optional<bool>> showForceCloseSessionDialog(QWidget* context,
                                                             ProviderContainer& container,
                                                             core::Shift session,
                                                             QString managerName,
                                                             bool barrierDismissible) {
  // The context is only the first parent, which the constructor needs for its scaling; the box
  // becomes the parent in the next step.
  auto* dialog = makeConsumerWidget<ForceCloseSessionDialog>(container, std::move(session),
                                                             std::move(managerName), context);
  QWidget* box = forceCloseSessionBox(context, dialog);
  const DialogOptions options{.barrierDismissible = barrierDismissible,
                              .name = QStringLiteral("forceClose")};
  auto shown = showDialog(context, box, options);
  const RouteResult answer = co_await std::move(shown);
  // An answer counts only if it is present and true. A tap on the barrier or the dismiss button
  // therefore ends in the empty optional, never in false.
  if (answer && answer->toBool()) co_return std::optional<bool>(true);
  co_return std::nullopt;
}

}  // namespace cashier

#include "moc_force_close_session_dialog.cpp"
