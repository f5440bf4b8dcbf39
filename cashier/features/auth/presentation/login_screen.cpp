/*
 * Runs the sign-in screen: its state, its clock, its keys and the PIN check. Input from the cards,
 * the numpad and the keyboard changes the selected employee, the PIN or the error, and then either
 * render() or apply() brings the widgets up to date. rebuild() sums up what decides the structure
 * in a Shape and replaces the page when that differs; apply() writes the changing parts into the
 * page that stands. A full PIN starts validate(), which hands an accepted employee to m_onLogin.
 * The coroutines may resume after the screen is gone, so they test a guard before touching it
 * again.
 */
#include "cashier/features/auth/presentation/login_screen.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/post_frame.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/confirm_dialog.h"
#include "cashier/features/auth/presentation/login_backdrop.h"
#include "cashier/features/auth/presentation/login_parts.h"
#include "cashier/features/auth/presentation/login_screen_shape.h"
#include "cashier/features/auth/presentation/pin_chrome.h"
#include "cashier/features/auth/presentation/pin_entry.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/discovery/application/connection_monitor.h"
#include "cashier/features/settings/presentation/fullscreen_toggle_button.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/features/shifts/application/session_prefetch.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/auth/login_texts.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/extensions/date_time_ext.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/auth_tones.h"
#include "ui_kit/cross_fade.h"
#include "ui_kit/icons.h"
#include "ui_kit/numpad.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/ravelt_brand.h"
#include "ui_kit/spinner.h"

namespace cashier {

using ui_kit::AuthTones;

namespace {

using namespace std::chrono_literals;

constexpr int kPhoneWidth = 768;
constexpr int kSplitWidth = 900;
// Bounds the tablet flag from above (768 to 1023); layoutFor() does not use it.
constexpr int kDesktopWidth = 1024;

using namespace loginTexts;

// Known kinds of failure get a text in the screen's language. The failure's own message is shown
// just for the kinds not tested here.
QString failureText(const AppLocalizations& l10n, const Failure& failure) {
  if (dynamic_cast<const ConflictFailure*>(&failure) != nullptr) return l10n.text(kConflict);
  if (dynamic_cast<const AuthFailure*>(&failure) != nullptr) return l10n.text(kWrongPinCode);
  if (const auto* locked = dynamic_cast<const RateLimitFailure*>(&failure)) {
    if (!locked->retryAfter()) return l10n.text(kLockedLater);
    return l10n.text(kLockedWait).arg(locked->retryAfter()->count());
  }
  if (dynamic_cast<const NetworkFailure*>(&failure) != nullptr) return l10n.text(kNetwork);
  return loginText(failure.message());
}

// `error` must not be null, as rethrowing a null pointer is undefined; rebuild() asks for it after
// hasError(). An exception that is neither a Failure nor a std::exception gives an empty text.
QString errorMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Failure& failure) {
    return loginText(failure.message());
  } catch (const std::exception& other) {
    return QString::fromUtf8(other.what());
  } catch (...) {
    return {};
  }
}

constexpr int kStatusFadeMs = 180;
constexpr int kStepFadeMs = 300;

// The boot gate follows the monitor's phase, which moves on also once the
// screen that asked is gone.
QCoro::Task<> forgetServer(ProviderContainer& container) {
  // Works on the container and not on the screen, which may be gone before the second step. The
  // recheck waits for the clearing to end, so that it does not run against the server being
  // forgotten.
  auto clearing = container.read(connectionConfigProvider.notifier()).clear();
  co_await std::move(clearing);
  auto rechecking = container.read(connectionMonitorProvider.notifier()).recheck();
  co_await std::move(rechecking);
}

}  // namespace

LoginScreen::LoginScreen(Consumer& consumer, std::function<void(core::User)> onLogin,
                         QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_onLogin(std::move(onLogin)),
      m_timers(consumer.read(timerFactoryProvider)) {
  setObjectName(QStringLiteral("LoginScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Fills m_time and m_date before anything is built, because clockColumn() creates its labels
  // from them.
  tick();
  m_clockTimer = m_timers->periodic(1s, [this] { tick(); });
  // On the application, the filter sees key presses whichever widget has the focus, and the
  // resizes of the page too.
  qApp->installEventFilter(this);
  render();
}

void LoginScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Hiding and showing the screen again does not repeat the request.
  if (m_askedForOnlyPin) return;
  m_askedForOnlyPin = true;
  // After the first frame: a change of the flag then rebuilds what was shown.
  addPostFrameCallback(this, [this] {
    auto refreshing = m_consumer.read(onlyPinModeProvider.notifier()).refresh();
    spawn(std::move(refreshing));
  });
}

LoginScreen::~LoginScreen() {
  qApp->removeEventFilter(this);
  // The timer's callback holds `this`, so it is dropped before the label lists it writes to are
  // destroyed.
  m_clockTimer.reset();
}

// At 800 both steps use the desktop layout. At 1000 the grid is desktop and the PIN step split, so
// a tap on a card changes the layout as well.
LoginScreen::Layout LoginScreen::layoutFor(int width, bool pinStep) {
  if (width < kPhoneWidth) return Layout::phone;
  if (pinStep && width >= kSplitWidth) return Layout::split;
  return Layout::desktop;
}

// The breakpoints follow the whole window, even when the screen fills a part of it.
int LoginScreen::windowWidth() const {
  const QWidget* top = window();
  return top != nullptr && top != this ? top->width() : width();
}

// The values are read into members before rebuild(), whose builders dereference m_l10n. Without a
// connection config the demo flag is false.
void LoginScreen::render() {
  m_consumer.render([this] {
    m_onlyPin = m_consumer.watch(onlyPinModeProvider);
    m_l10n = m_consumer.watch(appLocalizationsProvider);
    const auto config = m_consumer.watch(connectionConfigProvider);
    m_demo = config && config->demo;
    rebuild();
    apply();
  });
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  rebuild();
  apply();
}

void LoginScreen::paintEvent(QPaintEvent*) {
  // The gradient shows only where no photo covers the page.
  if (m_body != nullptr && m_body->geometry() == rect()) {
    // While the photo is decoding or cannot be read, opaque() is false and the gradient is
    // painted. The geometry tests do the same for a photo not yet fitted to its page.
    const auto* photo = m_body->findChild<LoginBackground*>(QString(), Qt::FindDirectChildrenOnly);
    if (photo != nullptr && photo->opaque() && photo->geometry() == m_body->rect()) return;
  }
  QPainter painter(this);
  paintSignInGradient(painter, QRectF(rect()));
}

// Compares a fresh Shape with the last one and returns when they are equal, so the calls from
// render() and resizeEvent() can be frequent. A new Shape replaces the whole page; the PIN, the
// error and the selection live in the screen and survive that.
void LoginScreen::rebuild() {
  // Built once it has its size, not first at the size of a widget never shown.
  if (!testAttribute(Qt::WA_Resized)) return;
  const int w = windowWidth();
  Shape shape{.layout = layoutFor(w, pinStep()),
              .pinStep = pinStep(),
              .selected = m_selected.has_value(),
              .onlyPin = m_onlyPin,
              .demo = m_demo,
              .tablet = w >= kPhoneWidth && w < kDesktopWidth,
              .monoblock = isMonoblockLandscape(this),
              .scale = s(this, 1),
              .l10n = m_l10n,
              .grid = {}};
  std::optional<AsyncValue<std::vector<core::User>>> employees;
  if (!shape.pinStep) {
    employees = m_consumer.watch(employeesProvider);
    // An error wins unless a reload is running over an older list, which then stays on show.
    // During a retry with no list at all, the error panel stays until the outcome is known.
    if (employees->hasError() && (!employees->isLoading() || !employees->hasValue())) {
      shape.grid = QStringLiteral("error:") + errorMessage(employees->error());
    } else if (employees->hasValue()) {
      // The list becomes part of the Shape as text, so a changed name or role rebuilds the grid.
      // Id 7, name Ana and role 1 give "7|Ana|1;". An empty list gives an empty text, which
      // buildGrid() treats as a grid without cards.
      for (const auto& user : *employees->value()) {
        shape.grid += loginText(user.id) + u'|' + loginText(user.name) + u'|' +
                      QString::number(static_cast<int>(user.role)) + u';';
      }
    } else {
      shape.grid = QStringLiteral("loading");
    }
  }
  if (m_shape && *m_shape == shape) return;
  // On a phone the grid and the PIN steps fade into one another.
  const bool stepChange = m_phoneStep != nullptr && m_shape->layout == Layout::phone &&
                          shape.layout == Layout::phone && m_shape->pinStep != shape.pinStep;
  // Taken before the old page is hidden and the pointer cleared below.
  const QPixmap stepBefore = stepChange ? ui_kit::snapshotOf(m_phoneStep) : QPixmap();
  // The builders read m_shape, so it is set before they run.
  m_shape = std::make_unique<Shape>(shape);
  m_layout = shape.layout;

  if (m_body != nullptr) {
    // The old widgets may hold the sender of the tap that led here.
    QWidget::layout()->removeWidget(m_body);
    m_body->hide();
    m_body->deleteLater();
  }
  // The old widgets live on until the event loop deletes them. Clearing the pointers keeps tick()
  // and apply() off them, and a part the new layout lacks stays null.
  m_timeLabels.clear();
  m_dateLabels.clear();
  m_dots = nullptr;
  m_status = nullptr;
  m_errorText = nullptr;
  m_numpad = nullptr;
  m_retry = nullptr;
  m_phoneStep = nullptr;
  switch (shape.layout) {
    case Layout::phone:
      m_body = buildPhone();
      break;
    case Layout::desktop:
      m_body = buildDesktop();
      break;
    case Layout::split:
      m_body = buildSplit();
      break;
  }
  // Qualified because LoginScreen::layout() hides the QWidget method of that name.
  QWidget::layout()->addWidget(m_body);
  m_body->show();
  if (stepChange && m_phoneStep != nullptr) ui_kit::crossFade(m_phoneStep, stepBefore, kStepFadeMs);
}

// Updates the standing page without building anything. Each pointer may be null, since the grid
// step has no PIN widgets and only the phone's PIN step has a retry button.
void LoginScreen::apply() {
  for (QLabel* label : m_timeLabels) label->setText(m_time);
  for (QLabel* label : m_dateLabels) label->setText(m_date);
  if (m_dots != nullptr) {
    static_cast<PinDots*>(m_dots)->setState(pinLength(), m_error.has_value());
  }
  if (m_status != nullptr) {
    const bool phone = m_layout == Layout::phone;
    const QString error = !m_error ? QString()
                          : phone  ? QStringLiteral("\u26A0\uFE0F ") + *m_error
                                   : *m_error;
    // The three states fade into one another; a new error over an old one
    // is the same state and shows at once.
    const int state = statusIndex();
    if (state != m_status->currentIndex()) {
      // The picture is taken before the text changes, otherwise the fade would start from the new
      // text or from an emptied error.
      const QPixmap before = ui_kit::snapshotOf(m_status);
      m_errorText->setText(error);
      m_status->setCurrentIndex(state);
      ui_kit::crossFade(m_status, before, kStatusFadeMs);
    } else {
      m_errorText->setText(error);
    }
  }
  if (m_numpad != nullptr) m_numpad->setEnabled(!m_busy);
  // A rejected PIN is cleared in validate(), which leaves this button to the case where no server
  // is set and the four digits are still there.
  if (m_retry != nullptr) m_retry->setVisible(m_error && pinLength() == 4 && !m_busy);
}

// The numbers are the page positions in statusLine(). A running check wins over an error.
int LoginScreen::statusIndex() const {
  return m_busy ? 0 : m_error ? 1 : 2;  // "verifying", "error", "empty"
}

void LoginScreen::tick() {
  const core::DateTime now = m_timers->clock().now();
  m_time = QString::fromStdString(core::DateTimeExt::timeWithSeconds(now));
  m_date = QString::fromStdString(core::DateTimeExt::formatted(now));
  for (QLabel* label : m_timeLabels) label->setText(m_time);
  for (QLabel* label : m_dateLabels) label->setText(m_date);
}

// Digits typed for one employee must not carry over to the next, so the PIN and the error go with
// the change.
void LoginScreen::selectUser(const core::User& user) {
  m_selected = user;
  m_pin.clear();
  m_error.reset();
  render();
}

void LoginScreen::goBack() {
  m_selected.reset();
  m_pin.clear();
  m_error.reset();
  render();
}

// The last digit starts the check by itself. Once the PIN is full, further digits are ignored
// until one is removed or the PIN is cleared.
void LoginScreen::appendPin(const QString& digit) {
  if (m_busy || m_pin.size() >= kPinLength) return;
  m_pin += digit;
  m_error.reset();
  apply();
  if (m_pin.size() == kPinLength) spawn(validate());
}

void LoginScreen::backspace() {
  if (m_busy || m_pin.isEmpty()) return;
  m_pin.chop(1);
  m_error.reset();
  apply();
}

void LoginScreen::clear() {
  if (m_busy) return;
  m_pin.clear();
  m_error.reset();
  apply();
}

// Checks the PIN with the server. Without a server it stops early, keeps the digits and shows an
// error, so that the retry button can call it again.
QCoro::Task<> LoginScreen::validate() {
  if (!pinStep() || m_busy) co_return;
  const AppLocalizations& l10n = *m_l10n;
  const auto auth = m_consumer.read(authRepositoryProvider);
  if (!auth) {
    m_error = l10n.text(kNoServer);
    apply();
    co_return;
  }
  // Set before the first suspension, so that a second call, a key or a numpad tap during the check
  // returns at once.
  m_busy = true;
  m_error.reset();
  apply();
  if (auto shifts = m_consumer.read(shiftRepositoryProvider)) {
    // Starts listing the active sessions alongside the PIN check. The callback holds its own copy
    // of the repository pointer and does not need the screen.
    m_consumer.read(sessionPrefetchProvider)->start([shifts] {
      return shifts->listActiveSessions();
    });
  }
  std::optional<std::string> employeeId;
  // In only-PIN mode no id is sent, even if an employee was selected before the mode changed.
  if (m_selected && !m_onlyPin) employeeId = m_selected->id;
  const LifetimeGuard shown = screenGuard(this);
  auto check = auth->verifyPin(m_pin.toStdString(), std::move(employeeId));
  const Result<core::User> result = co_await std::move(check);
  // The screen may have been destroyed while waiting; past this point members are used again.
  if (!shown) co_return;
  m_busy = false;
  if (result) {
    apply();
    // The last use of the screen, because the callback may lead to its removal.
    m_onLogin(result.value());
    co_return;
  }
  m_pin.clear();
  m_error = failureText(l10n, result.failure());
  apply();
}

QCoro::Task<> LoginScreen::disconnectFromServer() {
  const AppLocalizations& l10n = *m_l10n;
  // Fetched before the wait, so that the final step does not go through the screen.
  ProviderContainer& container = m_consumer.container();
  const LifetimeGuard shown = screenGuard(this);
  auto asking = showConfirmDialog(this,
                                  {.title = l10n.text(kSwitchTitle),
                                   .body = l10n.text(kSwitchBody),
                                   .cancel = l10n.text(commonTexts::kCancelShort),
                                   .confirm = l10n.text(kExit)},
                                  QStringLiteral("switch-server"));
  const std::optional<bool> answer = co_await std::move(asking);
  // A dialog that ended without an answer counts as a refusal.
  if (!shown || answer != true) co_return;
  auto forgetting = forgetServer(container);
  co_await std::move(forgetting);
}

bool LoginScreen::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::Resize && (watched == m_body)) {
    // The photo behind a layout fills its page.
    if (auto* photo = m_body->findChild<LoginBackground*>(QString(), Qt::FindDirectChildrenOnly)) {
      // The photo is in no layout, so it gets its size here. The event then goes on to the page
      // itself.
      photo->setGeometry(m_body->rect());
    }
    return false;
  }
  if (type != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Qt offers a key press to the window object before the widget, and that first round ends here,
  // so a digit counts once. Keys meant for another window pass through.
  if (widget == nullptr || widget->window() != window() || !isVisible()) return false;
  if (!pinStep() || m_busy) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (key.key() == Qt::Key_Backspace) {
    backspace();
    // Returning true also keeps the key from travelling up to the parent widgets, where this
    // filter would see it again.
    return true;
  }
  if (key.key() == Qt::Key_Escape) {
    // In only-PIN mode there is no grid to return to, but the key is still consumed.
    if (!m_onlyPin) goBack();
    return true;
  }
  const QString text = key.text();
  // Tests the typed character and not the key code, so the top row and the number pad both work.
  if (text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9') {
    appendPin(text);
    return true;
  }
  return false;
}

QWidget* makeLoginScreen(ProviderContainer& container, std::function<void(core::User)> onLogin) {
  return makeConsumerWidget<LoginScreen>(container, std::move(onLogin));
}

}  // namespace cashier

#include "moc_login_screen.cpp"
