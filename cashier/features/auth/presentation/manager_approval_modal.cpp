/*
 * Builds a modal dialog that collects a PIN on a keypad, has the auth repository check it and
 * hands the approving employee back to the coroutine that opened it. open() creates the widget,
 * shows it and waits for the route's result, while the keypad callbacks edit m_pin and the last
 * digit starts validate(). That ends either in close(), which passes the employee on, or in
 * refuse(), which empties the entry for another try. The handlers change m_pin, m_error and m_busy
 * and then call render(), which copies this state into the widgets. m_busy locks keypad and Cancel
 * while a check is running.
 */
#include "cashier/features/auth/presentation/manager_approval_modal.h"

#include <utility>

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/dialog_frame.h"
#include "cashier/features/auth/domain/staff_rights.h"
#include "cashier/features/auth/presentation/pin_entry.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/auth/manager_approval_texts.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/modal_card.h"
#include "ui_kit/numpad.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace {

using namespace managerApprovalTexts;

// The length is passed explicitly, so the conversion reads the text as UTF-8 and does not stop at
// an embedded null character.
QString fromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Four dots, one filled for each digit typed.
class ApprovalDots : public QWidget {
 public:
  explicit ApprovalDots(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("approval-pin-dots"));
    // Each dot owns a cell of its diameter plus 8 on both sides: 18 + 16 = 34 at scale 1, so four
    // dots take 136 by 18. paintEvent() must use the same figures, or the dots would be cut off or
    // sit off centre.
    const qreal step = scaledSize(this, 18 + 2 * 8);
    setFixedSize(qRound(step * kPinLength), qRound(scaledSize(this, 18)));
  }

  void setFilled(int filled) {
    // The count lives in a dynamic property, which reads as 0 until it is first set. Setting 0 on
    // a new widget therefore does nothing, and repeated renders with an unchanged count cause no
    // repaint.
    if (filled == property("filled").toInt()) return;
    setProperty("filled", filled);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto tokens = ui_kit::AppColors::of(this);
    const qreal border = scaledSize(this, 2);
    const qreal diameter = scaledSize(this, 18);
    const qreal step = scaledSize(this, 18 + 2 * 8);
    const int filled = property("filled").toInt();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < kPinLength; ++i) {
      const bool on = i < filled;
      p.setPen(QPen(on ? tokens.accent : tokens.borderStrong, border));
      p.setBrush(on ? tokens.accent : tokens.surfaceMuted);
      // Centres the dot in its cell: at scale 1 the second one (i = 1) starts at 34 + (34 - 18) /
      // 2 = 42.
      const QRectF dot(i * step + (step - diameter) / 2, 0, diameter, diameter);
      // The pen straddles the outline, so the ellipse shrinks by half a border on each side. With
      // a border of 2 the path is 16 wide and the painted dot exactly 18, which keeps it inside
      // the widget.
      p.drawEllipse(dot.adjusted(border / 2, border / 2, -border / 2, -border / 2));
    }
  }
};

// A row that is shown with a gap above it, or not at all.
QWidget* gappedRow(QWidget* content, qreal gap, const QString& name, Qt::Alignment alignment = {}) {
  // The gap is the row's own top margin rather than spacing in the outer column, so hiding the row
  // removes the gap too. The row takes over `content` through its layout and has no parent until
  // the caller adds it to one.
  auto* row = new QWidget;
  row->setObjectName(name);
  auto* layout = new QVBoxLayout(row);
  layout->setContentsMargins(0, qRound(gap), 0, 0);
  layout->setSpacing(0);
  layout->addWidget(content, 0, alignment);
  return row;
}

}  // namespace

ManagerApprovalModal::ManagerApprovalModal(Consumer& consumer, ManagerApproval request,
                                           QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_request(std::move(request)) {
  setObjectName(QStringLiteral("manager-approval-modal"));
  const auto tokens = ui_kit::AppColors::of(this);
  const PosSettings& settings = ps(this);
  // Width and radius are kept as members because sizeHint() and paintEvent() need them later; the
  // other sizes are used up while building.
  m_width = scaledSize(this, settings.dialogWidth);
  m_radius = scaledSize(this, settings.dialogRadius);
  const qreal keyHeight = scaledSize(this, settings.numpadButtonHeight);
  auto* column = new QVBoxLayout(this);
  const int padding = qRound(scaledSize(this, settings.dialogPadding));
  column->setContentsMargins(padding, padding, padding, padding);
  column->setSpacing(0);

  auto* icon = new ui_kit::IconView(m_request.icon, scaledSize(this, 48), tokens.accent);
  icon->setObjectName(QStringLiteral("approval-icon"));
  column->addWidget(icon, 0, Qt::AlignHCenter);
  column->addSpacing(qRound(scaledSize(this, 12)));

  m_title = ui_kit::styledLabel(m_request.title, 20, QFont::Bold, tokens.textPrimary);
  m_title->setObjectName(QStringLiteral("approval-title"));
  m_title->setAlignment(Qt::AlignCenter);
  m_title->setWordWrap(true);
  column->addWidget(m_title);
  column->addSpacing(qRound(scaledSize(this, 8)));

  m_message = ui_kit::styledLabel(m_request.message, 14, QFont::Normal, tokens.textSecondary);
  m_message->setObjectName(QStringLiteral("approval-message"));
  m_message->setAlignment(Qt::AlignCenter);
  m_message->setWordWrap(true);
  column->addWidget(m_message);
  column->addSpacing(qRound(scaledSize(this, 20)));

  m_dots = new ApprovalDots(this);
  column->addWidget(m_dots, 0, Qt::AlignHCenter);

  m_errorLine = ui_kit::styledLabel({}, qRound(scaledSize(this, 12)), QFont::Normal, tokens.danger);
  m_errorLine->setObjectName(QStringLiteral("approval-error"));
  m_errorLine->setAlignment(Qt::AlignCenter);
  m_errorLine->setWordWrap(true);
  m_errorRow = gappedRow(m_errorLine, scaledSize(this, 8), QStringLiteral("approval-error-row"));
  column->addWidget(m_errorRow);
  column->addSpacing(qRound(scaledSize(this, 20)));

  m_numpad = new ui_kit::Numpad({.onDigit = [this](const QString& d) { typeDigit(d); },
                                 .onBackspace = [this] { removeDigit(); },
                                 .onClear = [this] { clearDigits(); },
                                 .keyHeight = keyHeight});
  m_numpad->setObjectName(QStringLiteral("approval-numpad"));
  column->addWidget(m_numpad);

  auto* spinner = new ui_kit::Spinner(scaledSize(this, 2));
  spinner->setObjectName(QStringLiteral("approval-spinner"));
  spinner->setFixedSize(qRound(scaledSize(this, 18)), qRound(scaledSize(this, 18)));
  spinner->setColor(tokens.accent);
  m_busyRow = gappedRow(spinner, scaledSize(this, 8), QStringLiteral("approval-busy-row"),
                        Qt::AlignHCenter);
  column->addWidget(m_busyRow);
  column->addSpacing(qRound(scaledSize(this, 16)));

  // Created without a caption; the consumer callback below fills it in.
  m_cancel = new QPushButton;
  m_cancel->setObjectName(QStringLiteral("approval-cancel"));
  m_cancel->setFocusPolicy(Qt::NoFocus);
  ui_kit::setThemeRole(m_cancel, ui_kit::ThemeRole::text);
  connect(m_cancel, &QPushButton::clicked, this, [this] {
    // Leaving is refused during a check, matching the disabled state set by render().
    if (m_busy) return;
    if (Route* route = Route::of(this); route && route->navigator()) {
      // The route goes without an approver, which open() reports as nullopt.
      route->navigator()->removeRoute(route);
    }
  });
  column->addWidget(m_cancel, 0, Qt::AlignHCenter);

  consumer.render([this] {
    const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
    m_cancel->setText(l10n.text(commonTexts::kCancel));
  });
  render();
}

QCoro::Task<std::optional<core::User>> ManagerApprovalModal::open(QWidget* context,
                                                                  ProviderContainer& container,
                                                                  ManagerApproval request) {
  // Made below `context`, so that it is sized in that screen's settings; the
  // dialog then takes it over.
  auto* modal = makeConsumerWidget<ManagerApprovalModal>(container, std::move(request), context);
  auto shown = showDialog(
      context, modal, {.barrierDismissible = false, .name = QStringLiteral("manager-approval")});
  const RouteResult result = co_await std::move(shown);
  // An empty result, or one holding something other than a user, counts as no approval. The
  // conversion relies on the metatype declaration for core::User in the header.
  if (!result || !result->canConvert<core::User>()) co_return std::nullopt;
  co_return result->value<core::User>();
}

QSize ManagerApprovalModal::sizeHint() const {
  // Without a parent the available width is taken as 0, and dialogFrame() works from that and the
  // preferred width.
  const QWidget* area = parentWidget();
  const int window = area != nullptr ? area->width() : 0;
  const int width = dialogFrame(window, qRound(m_width)).width;
  // The title, message and error wrap, so the height depends on the final width and is asked for
  // at that width; the plain hint is used only when the layout has no such dependency.
  return {width, layout()->hasHeightForWidth() ? layout()->heightForWidth(width)
                                               : layout()->sizeHint().height()};
}

void ManagerApprovalModal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  ui_kit::paintModalCard(p, QRectF(rect()),
                         ui_kit::modalCardDecoration(ui_kit::AppColors::of(this)), m_radius);
}

void ManagerApprovalModal::typeDigit(const QString& digit) {
  // Digits beyond the full length are dropped, so the check below fires just once per complete
  // entry.
  if (m_busy || m_pin.size() >= kPinLength) return;
  m_pin += digit;
  // A new digit takes away the previous refusal; deleting or clearing leaves the message in place.
  m_error.reset();
  render();
  // The first three digits only fill dots; the fourth brings the size to kPinLength and starts the
  // check without a confirm key. Rendering comes first, so the last dot is already marked as
  // filled.
  if (m_pin.size() == kPinLength) spawn(validate());
}

void ManagerApprovalModal::removeDigit() {
  if (m_busy || m_pin.isEmpty()) return;
  m_pin.chop(1);
  render();
}

void ManagerApprovalModal::clearDigits() {
  if (m_busy) return;
  m_pin.clear();
  render();
}

// Expects a complete PIN in m_pin. Every refusal goes through refuse(), which also lifts the lock
// set here.
QCoro::Task<> ManagerApprovalModal::validate() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto auth = m_consumer.read(authRepositoryProvider);
  if (!auth) {
    refuse(l10n.text(commonTexts::kNotReady));
    co_return;
  }
  // Set before the wait, since the event loop keeps delivering clicks while the coroutine is
  // suspended and m_pin must not change meanwhile.
  m_busy = true;
  render();
  // Taken before suspending, because the dialog can disappear while the answer is pending. The
  // test after the wait must come before any use of a member.
  const LifetimeGuard shown = screenGuard(this);
  auto check = auth->verifyPin(m_pin.toStdString());
  const Result<core::User> result = co_await std::move(check);
  if (!shown) co_return;
  if (!result) {
    refuse(pinRefusal(l10n, result.failure()));
    co_return;
  }
  const core::User& approver = result.value();
  // A correct PIN only identifies the employee; the right to approve is a separate test against
  // the requested key, or against the administrator role when no key was given.
  if (mayApprove(approver, m_request.permission)) {
    close(approver);
    co_return;
  }
  const QString name = fromStd(approver.name);
  // With a key the message names just the employee; without one it also gives the role. Both
  // values go into one arg() call, so a percent marker inside the name is not replaced by the
  // role.
  refuse(m_request.permission ? l10n.text(kLacksKey).arg(name)
                              : l10n.text(kOnlyAdmin).arg(name, localized(l10n, approver.role)));
}

// Unlocks the dialog and empties the PIN before rendering, so the next try starts with four empty
// dots below which the reason is shown.
void ManagerApprovalModal::refuse(QString error) {
  m_busy = false;
  m_pin.clear();
  m_error = std::move(error);
  render();
}

void ManagerApprovalModal::close(const core::User& approver) {
  // Busy stays on until the dialog is gone, so nothing more is typed into it.
  Route* route = Route::of(this);
  if (route == nullptr || route->navigator() == nullptr) return;
  // Popping concerns the top route, so the approver is handed over only while this dialog is on
  // top. If another route covers it, this route alone is taken out, and no approver is passed
  // along.
  if (route->isCurrent()) {
    route->navigator()->pop(QVariant::fromValue(approver));
  } else {
    route->navigator()->removeRoute(route);
  }
}

void ManagerApprovalModal::render() {
  // The cast holds because the constructor assigns m_dots once, to an ApprovalDots.
  static_cast<ApprovalDots*>(m_dots)->setFilled(static_cast<int>(m_pin.size()));
  m_errorLine->setText(m_error.value_or(QString()));
  // Visibility follows whether an error is set, not its text, so the row takes up no space until a
  // refusal.
  m_errorRow->setVisible(m_error.has_value());
  m_numpad->setEnabled(!m_busy);
  m_busyRow->setVisible(m_busy);
  m_cancel->setEnabled(!m_busy);
  // Showing or hiding the error and busy rows changes the needed height, so the parent has to be
  // told that sizeHint() may now give a different answer.
  updateGeometry();
}

}  // namespace cashier
