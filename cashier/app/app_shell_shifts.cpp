// The shell's sign-in and shifts: which shift a signed-in employee works in,
// the dialogs that settle it, and the shift's closing and refreshing.

#include "cashier/app/app_shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/pos/domain/order_type_rules.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/features/shifts/application/session_prefetch.h"
#include "cashier/features/shifts/presentation/force_close_session_dialog.h"
#include "cashier/features/shifts/presentation/shift_modals.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/extensions/date_time_ext.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/modal_card.h"

namespace cashier {
namespace {

using core::OrderType;

constexpr LocalizedText kLookupErrorTitle{"Could not check shift", "Не удалось проверить смену",
                                          "Smenani tekshirib bo‘lmadi", "Сменани текшириб бўлмади"};
constexpr LocalizedText kRetry{"Retry", "Повторить", "Qayta urinish", "Қайта уриниш"};
constexpr LocalizedText kBranchShiftTitle{"Shift open on another till",
                                          "Смена открыта на другой кассе",
                                          "Smena boshqa kassada ochiq", "Смена бошқа кассада очиқ"};
constexpr LocalizedText kJoin{"Join this shift", "Подключиться к смене", "Bu smenaga qo‘shilish",
                              "Бу сменага қўшилиш"};
constexpr LocalizedText kHandoverTitle{"A shift is already open", "Есть открытая смена",
                                       "Ochiq smena mavjud", "Очиқ смена мавжуд"};
constexpr LocalizedText kHandoverReason{
    "Close shift and open a new one", "Закрыть смену и открыть новую",
    "Smenani yopib, yangisini ochish", "Сменани ёпиб, янгисини очиш"};
constexpr LocalizedText kCloseRefused{
    "You are not allowed to close the shift", "У вас нет прав закрывать смену",
    "Smenani yopish huquqingiz yo'q", "Сменани ёпиш ҳуқуқингиз йўқ"};

QString text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

const AppLocalizations& l10nOf(Consumer& consumer) {
  return *consumer.read(appLocalizationsProvider);
}

// The branch-shift sentence, joined per language around its variable parts.
QString branchShiftText(const AppLocalizations& l10n, const core::Shift& shift) {
  const QString name = text(shift.userName);
  const QString number = text(shift.shiftNumber);
  // As the server sent it: the shift's start is not moved to local time.
  const QString start = text(core::DateTimeExt::formattedWithTime(shift.startTime));
  // Each language has its whole sentence, because name, number and start stand in a different
  // order: Russian begins with the number, Uzbek and English with the name. Any language other
  // than Russian and Uzbek gets the English sentence.
  const AppLocale locale = l10n.locale();
  if (locale.languageCode == "ru") {
    return u"Смена " + number + u" сотрудника " + name + u" открыта с " + start +
           u" на другой кассе. Сначала закройте её.";
  }
  // The Cyrillic script must be tested before plain "uz", which would match it too and give the
  // Latin sentence.
  if (locale.languageCode == "uz" && locale.scriptCode == "Cyrl") {
    return name + u"нинг " + number + u" сменаси " + start +
           u"дан бери бошқа кассада очиқ. Аввал уни ёпинг.";
  }
  if (locale.languageCode == "uz") {
    return name + u"ning " + number + u" smenasi " + start +
           u"dan beri boshqa kassada ochiq. Avval uni yoping.";
  }
  return name + u"'s shift " + number + u" is open since " + start +
         u" on another till. Close it first.";
}

// The POS modal card behind a dialog of the shell.
class ShellCard : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    ui_kit::paintModalCard(painter, QRectF(rect()),
                           ui_kit::modalCardDecoration(ui_kit::AppColors::of(this)), 16);
  }
};

// A modal alert of the shell: a title, a text and one button per action,
// each closing the alert first; 440 wide, or on a phone the room a dialog
// gets (40 from each side of the window), so that its height fits its width.
class ShellAlert : public ShellCard {
 public:
  ShellAlert(const QString& name, const QString& title, const QString& message) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("alert-title"));
    heading->setWordWrap(true);
    QFont font = heading->font();
    font.setBold(true);
    font.setPixelSize(18);
    heading->setFont(font);
    layout->addWidget(heading);
    auto* body = new QLabel(message, this);
    body->setObjectName(QStringLiteral("alert-message"));
    body->setWordWrap(true);
    layout->addWidget(body);
    // Still empty here and filled by addButton. The stretch comes first, so the buttons gather on
    // the right in the order in which they are added.
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    layout->addLayout(m_buttons);
  }

  // The name serves twice: as the object name of the button and as the dialog's result. A press on
  // "retry" closes the alert with that text, which pressed() hands to the waiting coroutine, so
  // names and comparisons must match.
  void addButton(const QString& name, const QString& label) {
    auto* button = new QPushButton(label, this);
    button->setObjectName(name);
    m_buttons->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, name] {
      // Outside a route with a navigator there is nothing to close, and a press does nothing.
      if (auto* route = Route::of(this); route && route->navigator()) {
        route->navigator()->pop(QVariant(name));
      }
    });
  }

  // The labels wrap, so the height can be told only once the width is fixed; the layout is
  // therefore asked for the height at exactly that width.
  [[nodiscard]] QSize sizeHint() const override {
    const QWidget* area = parentWidget();
    const int window = area != nullptr ? area->width() : 0;
    // With a parent 360 wide the alert gets 360 - 80 = 280; with one 1000 wide 920 would fit, but
    // the limit of 440 holds. Without a parent, or before it has a width, 440 is taken.
    const int width = window > 0 ? std::min(kWidth, window - 80) : kWidth;
    return {width, layout()->heightForWidth(width)};
  }

 private:
  static constexpr int kWidth = 440;
  QHBoxLayout* m_buttons;
};

// The active sessions of `repository`; none without one.
ActiveSessionsLoader sessionsOf(std::shared_ptr<ShiftRepository> repository) {
  return [repository]() -> QCoro::Task<Result<std::vector<core::Shift>>> {
    // A missing repository is reported as a successful empty list and not as a failure, so the
    // decision goes on as if no session were open.
    if (!repository) co_return Result<std::vector<core::Shift>>(std::vector<core::Shift>{});
    auto listing = repository->listActiveSessions();
    co_return co_await listing;
  };
}

// Closes the dialog that shows `content`, when it is still up.
void closeRouteOf(const QPointer<QWidget>& content, RouteResult result = std::nullopt) {
  // The QPointer turns null when the widget is destroyed, so a late call, after the dialog has
  // gone, ends here quietly.
  Route* route = content ? Route::of(content) : nullptr;
  if (route == nullptr || route->navigator() == nullptr) return;
  // pop() closes the topmost route. If another dialog lies above this one, popping would close the
  // wrong one, so this route is taken out by itself; `result` is not passed on in that case.
  if (route->isCurrent()) {
    route->navigator()->pop(std::move(result));
  } else {
    route->navigator()->removeRoute(route);
  }
}

// The answer of an alert: the name of its pressed button, or empty.
QString pressed(const RouteResult& result) {
  // An alert closed without a button gives an empty string, which equals none of the button names,
  // so the callers take no action.
  if (!result || !result->isValid()) return {};
  return result->toString();
}

}  // namespace

// Sign-in and shifts -------------------------------------------------------

QCoro::Task<> AppShell::_onLogin(core::User user) {
  // Holds m_resolvingShift up for as long as the shift is being looked up and takes it down on
  // success and failure alike.
  const LifetimeGuard shown = screenGuard(this);
  setState([this] { m_resolvingShift = true; });
  // The exception is kept rather than let through at once: the flag has to be lowered first, or
  // the shell would stay in its resolving state after a failed sign-in. Afterwards it goes on to
  // the caller unchanged.
  std::exception_ptr error;
  try {
    auto resolving = _resolveShiftAfterLogin(std::move(user));
    co_await resolving;
  } catch (...) {
    error = std::current_exception();
  }
  if (shown) setState([this] { m_resolvingShift = false; });
  if (error) std::rethrow_exception(error);
}

// The full path of a sign-in, taken again by the retry buttons of the alerts. The user is stored
// first, because _enterPosWithShift later reads the current user from the provider to see what
// they may do.
QCoro::Task<> AppShell::_resolveShiftAfterLogin(core::User user) {
  m_consumer.read(currentUserProvider.notifier()).setUser(user);
  // Another employee may work for another tenant account: read it afresh.
  m_consumer.container().invalidate(taxIntegrationEnabledProvider);
  m_consumer.read(idleLockProvider.notifier()).unlock();
  // Read before `user` is moved into decideShift below.
  const bool isWaiter = user.role == core::UserRole::waiter;
  // The request asked for while the PIN was checked, when it is still fresh.
  ActiveSessionsLoader loader = [prefetch = m_consumer.read(sessionPrefetchProvider),
                                 fallback = sessionsOf(m_consumer.read(shiftRepositoryProvider))] {
    return prefetch->take(fallback);
  };
  auto deciding = decideShift(std::move(user), isWaiter, std::move(loader));
  co_await deciding;
}

// Repeats only the decision about the shift, without the sign-in steps and without the prefetched
// answer: the repository is asked directly. The open-shift dialog uses it when the situation has
// to be looked at again.
QCoro::Task<> AppShell::_requestOpenShift(core::User user) {
  auto deciding =
      decideShift(std::move(user), false, sessionsOf(m_consumer.read(shiftRepositoryProvider)));
  co_await deciding;
}

// Collects what the decision depends on (this till's device id, whether the branch runs several
// tills, the role and the user id), lets resolveLoginShift decide and hands the outcome to actOn.
QCoro::Task<> AppShell::decideShift(core::User user, bool isWaiter, ActiveSessionsLoader loader) {
  const LifetimeGuard shown = screenGuard(this);
  const auto config = m_consumer.read(connectionConfigProvider);
  // Without a connection config the device id is empty, and the decision is still made.
  const std::string deviceId = config ? config->cashierDeviceId : std::string();
  const bool multiTill = m_consumer.read(branchSettingsProvider).multiTill();
  auto deciding = resolveLoginShift(deviceId, std::move(loader), isWaiter, multiTill, user.id);
  const LoginShiftOutcome outcome = co_await deciding;
  if (!shown) co_return;
  actOn(outcome, user, isWaiter);
}

// Turns the decision into a screen or a dialog. The dialogs are spawned and not awaited, so the
// sign-in task ends while they are open; if it waited for them, _onLogin would keep
// m_resolvingShift up until the dialog was answered. The outcomes that need a shift do nothing
// when it is absent.
void AppShell::actOn(const LoginShiftOutcome& outcome, const core::User& user, bool isWaiter) {
  switch (outcome.action) {
    case LoginShiftAction::enterPos:
      if (outcome.shift) _enterPosWithShift(*outcome.shift, isWaiter);
      return;
    // The waiter stays signed in without a shift. _refreshWaiterShift can later find one and open
    // the floor plan.
    case LoginShiftAction::waiterWait:
      return;
    case LoginShiftAction::handover:
      if (outcome.shift) spawn(_showShiftHandover(user, *outcome.shift));
      return;
    case LoginShiftAction::branchShiftOpen:
      if (outcome.shift) spawn(_showBranchShiftOpen(user, *outcome.shift));
      return;
    case LoginShiftAction::error:
      spawn(_showShiftLookupError(user, outcome.failure));
      return;
    case LoginShiftAction::openShiftModal:
      spawn(_showOpenShiftModal(user));
      return;
  }
}

void AppShell::_enterPosWithShift(core::Shift shift, bool isWaiter) {
  // The shift is stored before the screen changes, so that derivedNow() below already works with
  // it in place.
  m_consumer.read(currentShiftProvider.notifier()).setState(std::move(shift));
  const auto user = m_consumer.read(currentUserProvider);
  // The role alone does not decide: a waiter who may pick order types goes to the ordinary home
  // screen. With no current user the right counts as missing, and a waiter lands on the floor
  // plan.
  const bool waiterMayNotPick = isWaiter && !(user && canPickOrderType(*user));
  setState([this, waiterMayNotPick] {
    if (waiterMayNotPick) {
      m_orderType = OrderType::dineIn;
      m_screen = CashierScreen::floorPlan;
    } else {
      m_screen = derivedNow().home;
    }
  });
}

QCoro::Task<> AppShell::_showOpenShiftModal(core::User user) {
  const LifetimeGuard shown = screenGuard(this);
  // The callbacks have to close a widget that does not exist yet when they are made. They share
  // this holder, which the assignment below fills, and its QPointer becomes null if the widget is
  // destroyed first.
  auto modal = std::make_shared<QPointer<QWidget>>();
  *modal = makeOpenShiftModal(
      m_consumer.container(), user,
      [this, shown, modal](core::Shift opened) {
        // Closing needs only the holder, so it comes before the guard: the dialog goes away even
        // if the shell can no longer be used. Everything after the check touches `this`.
        closeRouteOf(*modal);
        if (!shown) return;
        m_consumer.read(currentShiftProvider.notifier()).setState(std::move(opened));
        _goHome();
      },
      [this, shown, modal, user] {
        // Opening was not completed here: the dialog is closed and the decision made anew, which
        // may lead to a different dialog or straight into a shift.
        closeRouteOf(*modal);
        if (shown) spawn(_requestOpenShift(user));
      },
      this);
  auto showing =
      showDialog(this, *modal, {.barrierDismissible = false, .name = QStringLiteral("openShift")});
  co_await showing;
}

QCoro::Task<> AppShell::_showShiftLookupError(core::User user,
                                              std::shared_ptr<const Failure> failure) {
  const LifetimeGuard shown = screenGuard(this);
  const auto& l10n = l10nOf(m_consumer);
  // The failure may be null; the alert then has its title and an empty message.
  auto* alert = new ShellAlert(QStringLiteral("ShiftLookupError"), l10n.text(kLookupErrorTitle),
                               failure ? text(failure->message()) : QString());
  alert->addButton(QStringLiteral("retry"), l10n.text(kRetry));
  auto showing = showDialog(
      this, alert, {.barrierDismissible = false, .name = QStringLiteral("shiftLookupError")});
  const RouteResult answer = co_await showing;
  // Retry runs the sign-in path again. If the lookup fails once more, actOn spawns a new alert, so
  // repeated attempts do not pile up inside one another.
  if (!shown || pressed(answer) != QStringLiteral("retry")) co_return;
  auto again = _resolveShiftAfterLogin(std::move(user));
  co_await again;
}

QCoro::Task<> AppShell::_showBranchShiftOpen(core::User user, core::Shift shift) {
  const LifetimeGuard shown = screenGuard(this);
  const auto& l10n = l10nOf(m_consumer);
  // Whether a holder of the right may work in another's shift is the server's call.
  const bool mayJoin = shift.userId == user.id || user.hasPermission("finance.sessions.view");
  auto* alert = new ShellAlert(QStringLiteral("BranchShiftOpen"), l10n.text(kBranchShiftTitle),
                               branchShiftText(l10n, shift));
  alert->addButton(QStringLiteral("retry"), l10n.text(kRetry));
  // Joining is offered to the employee the shift belongs to and to holders of the viewing right.
  // Everyone else can only retry, for instance after the shift was closed on the other till.
  if (mayJoin) alert->addButton(QStringLiteral("join"), l10n.text(kJoin));
  auto showing = showDialog(
      this, alert, {.barrierDismissible = false, .name = QStringLiteral("branchShiftOpen")});
  const RouteResult answer = co_await showing;
  if (!shown) co_return;
  if (pressed(answer) == QStringLiteral("join")) {
    // Joining makes the other till's shift the current one here. The waiter flag is false, so the
    // way leads to the home screen and not to the fixed floor plan.
    _enterPosWithShift(std::move(shift), false);
  } else if (pressed(answer) == QStringLiteral("retry")) {
    auto again = _resolveShiftAfterLogin(std::move(user));
    co_await again;
  }
}

// A chain in which each step needs the one before: the employee agrees to the handover, a manager
// approves, the old session is closed by force, and only then is the dialog for a new shift shown.
// Any step that does not succeed ends the chain.
QCoro::Task<> AppShell::_showShiftHandover(core::User user, core::Shift shift) {
  const LifetimeGuard shown = screenGuard(this);
  auto modal = std::make_shared<QPointer<QWidget>>();
  *modal = makeShiftHandoverModal(
      l10nOf(m_consumer), shift, [modal] { closeRouteOf(*modal, QVariant(true)); },
      [modal] { closeRouteOf(*modal, QVariant(false)); }, this);
  auto showing = showDialog(this, *modal,
                            {.barrierDismissible = false, .name = QStringLiteral("shiftHandover")});
  const RouteResult answer = co_await showing;
  if (!shown) co_return;
  // No answer counts as a refusal, and the employee is signed out again.
  if (!answer || !answer->toBool()) {
    m_consumer.read(currentUserProvider.notifier()).logout();
    co_return;
  }
  const auto& l10n = l10nOf(m_consumer);
  auto approving = requireManagerApproval(this, m_consumer.container(), l10n.text(kHandoverReason),
                                          l10n.text(kHandoverTitle));
  const auto approver = co_await approving;
  // The approver is needed below, where its value is passed to the force-close dialog, so without
  // one the old session stays as it is.
  if (!approver || !shown) co_return;
  QWidget* box = forceCloseSessionBox(
      this, makeForceCloseSessionDialog(m_consumer.container(), shift, text(*approver), this));
  auto forcing =
      showDialog(this, box, {.barrierDismissible = false, .name = QStringLiteral("forceClose")});
  const RouteResult closed = co_await forcing;
  // Only an explicit true from the dialog says that the old session is closed. Without it a new
  // shift must not be offered, since the old one may still be open.
  if (!shown || !closed || !closed->toBool()) co_return;
  auto opening = _showOpenShiftModal(std::move(user));
  co_await opening;
}

// Resets only the shell's own fields: screen, order type and table data. The current user and
// shift live in providers, which callers have to clear themselves, as _switchUser and
// _showCloseShiftModal do.
void AppShell::leaveTill() {
  setState([this] {
    m_screen = CashierScreen::login;
    m_orderType.reset();
    m_tableId.reset();
    m_tableNumber.reset();
    m_guestCount.reset();
    m_reservation.reset();
  });
}

void AppShell::_switchUser() {
  // The server-side shift stays open: the next sign-in finds it again.
  m_consumer.read(idleLockProvider.notifier()).unlock();
  m_consumer.read(currentUserProvider.notifier()).logout();
  m_consumer.read(currentShiftProvider.notifier()).clear();
  leaveTill();
}

// Closes the current shift through its dialog and, on success, signs the employee out. Without a
// shift nothing happens.
QCoro::Task<> AppShell::_showCloseShiftModal() {
  const auto shift = m_consumer.read(currentShiftProvider);
  if (!shift) co_return;
  const auto user = m_consumer.read(currentUserProvider);
  // A waiter, or a till with no user, gets a message instead of the dialog.
  if (!user || user->role == core::UserRole::waiter) {
    if (auto* host = MessageBarHost::of(this)) {
      host->show({.text = l10nOf(m_consumer).text(kCloseRefused),
                  .margin = snackBarMarginAboveVersionPill(this)});
    }
    co_return;
  }
  const LifetimeGuard shown = screenGuard(this);
  // The dialog reports success through this flag, and the coroutine reads it once the dialog has
  // gone. It is shared because the callback lives in the dialog and not in this coroutine. A
  // dialog that is merely cancelled leaves it false, and user and shift stay.
  auto closed = std::make_shared<bool>(false);
  auto* modal = makeCloseShiftModal(
      m_consumer.container(), *shift, [closed] { *closed = true; }, this);
  auto showing =
      showDialog(this, modal, {.barrierDismissible = false, .name = QStringLiteral("closeShift")});
  co_await showing;
  if (!shown || !*closed) co_return;
  m_consumer.read(currentUserProvider.notifier()).logout();
  m_consumer.read(currentShiftProvider.notifier()).clear();
  leaveTill();
}

// Looks for an active shift for a signed-in waiter, such as one left waiting after sign-in, and
// moves to the floor plan when it finds one. For other roles it does nothing.
QCoro::Task<> AppShell::_refreshWaiterShift() {
  const auto user = m_consumer.read(currentUserProvider);
  const auto repository = m_consumer.read(shiftRepositoryProvider);
  if (!user || user->role != core::UserRole::waiter || !repository) co_return;
  const LifetimeGuard shown = screenGuard(this);
  auto asking = repository->getActive(std::nullopt, user->id);
  const auto answer = co_await asking;
  // Three cases end here: the shell has gone, the request failed, or it succeeded but there is no
  // active shift. The order matters, as value() may be read only after the answer is known to be a
  // success.
  if (!shown || !answer || !answer.value()) co_return;
  const core::Shift shift = *answer.value();
  // A shift already marked closed is not taken over, even though the request returned it.
  if (shift.status == core::ShiftStatus::closed) co_return;
  m_consumer.read(currentShiftProvider.notifier()).setState(shift);
  setState([this] {
    m_orderType = OrderType::dineIn;
    m_screen = CashierScreen::floorPlan;
  });
}

// Fetches the active shift again and stores it whole, after a cash movement recorded here or
// reported by the server. On any failure the old totals simply stay.
QCoro::Task<> AppShell::_refreshShiftTotals() {
  const auto shift = m_consumer.read(currentShiftProvider);
  const auto repository = m_consumer.read(shiftRepositoryProvider);
  if (!shift || !repository) co_return;
  const auto user = m_consumer.read(currentUserProvider);
  std::optional<std::string> waiterId;
  // A waiter's shift is asked for by the waiter's id, as in _refreshWaiterShift; for other roles
  // the id stays empty.
  if (user && user->role == core::UserRole::waiter) waiterId = user->id;
  const LifetimeGuard shown = screenGuard(this);
  auto asking = repository->getActive(std::nullopt, waiterId);
  const auto answer = co_await asking;
  if (!shown || !answer || !answer.value()) co_return;
  // Read again, because the shift may have changed during the request. If shift A was asked for
  // and the till has since moved to B, the answer for A is dropped; if the employee has signed out
  // and no shift is left, storing the answer would bring the old one back.
  const auto current = m_consumer.read(currentShiftProvider);
  if (!current || answer.value()->id != current->id) co_return;
  m_consumer.read(currentShiftProvider.notifier()).setState(*answer.value());
}

}  // namespace cashier
