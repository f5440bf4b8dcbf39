// The shell: which screen shows by user, idle lock and shift, made anew
// only when what it is made from changed.

#include "cashier/app/app_shell.h"

#include <QEvent>
#include <QStringList>
#include <QVBoxLayout>

#include "cashier/app/background_keep_alive.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/keyboard_focus_listener.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/post_frame.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/auth/presentation/lock_screen.h"
#include "cashier/features/auth/presentation/login_screen.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/features/updates/providers/open_settings_request.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/enums/wire_enum.h"

namespace cashier {
namespace {

using core::OrderType;

QString text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// A string_view need not end in a null character, so its length is passed along.
QString orderTypeName(OrderType type) {
  const std::string_view name = core::enumName(type);
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

// The helpers are built in the order the class declares them, and the later ones take references
// to the earlier: navigation, then shifts, then screens. Changing the declaration order would hand
// out references to objects not yet constructed.
AppShell::AppShell(Consumer& consumer, QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_layout(new QVBoxLayout(this)),
      m_navigation(consumer, *this),
      m_shifts(consumer, *this, m_navigation),
      m_screens(consumer, *this, m_navigation, m_shifts),
      m_background(consumer, *this) {
  setObjectName(QStringLiteral("AppShell"));
  m_layout->setContentsMargins(0, 0, 0, 0);

  // Acts only on the step from unlocked to locked. A missing earlier value counts as unlocked.
  consumer.listen(idleLockProvider, [this](const std::optional<bool>& was, const bool& locked) {
    if (!locked || was.value_or(false)) return;
    // Dialogs and sheets close so that the lock screen is not hidden beneath them.
    addPostFrameCallback(this, [this] {
      if (auto* navigator = Navigator::of(this)) navigator->popToPage();
    });
  });
  // The number itself is ignored, its change is the request. One that arrives on the sign-in
  // screen is dropped, not kept for later.
  consumer.listen(openSettingsRequestProvider, [this](const int&) {
    const CashierScreen shown = m_navigation.place().screen;
    if (shown == CashierScreen::login || shown == CashierScreen::settings) return;
    m_navigation.goTo(CashierScreen::settings);
  });
  // Comes last because `build` already needs the layout and all the helpers.
  consumer.render([this] { build(); });
}

AppShell::~AppShell() = default;

bool AppShell::event(QEvent* event) {
  if (event->type() == PosSettingsChangeEvent::type()) m_background.followQueueAudioSetting();
  return QWidget::event(event);
}

// The change is applied at once, but a rebuild asked for during `build` is only noted. Several
// such calls lead to one more build when the current one ends, instead of one nested in the middle
// of it. Outside a build, the rebuild is requested right away.
void AppShell::setState(const std::function<void()>& change) {
  change();
  if (m_building) {
    m_buildAgain = true;
    return;
  }
  m_consumer.render([this] { build(); });
}

// Names everything the working screen or gate is made from; two equal keys mean the shown widget
// stays. A new input to the screens must be added here, or its change leaves the old widget
// standing. User and shift enter as their full text, a reservation only by its id.
QString AppShell::buildKey(const core::User& user, const std::optional<core::Shift>& shift,
                           ShiftGate gate, const ShellRules& d) const {
  const ShellPlace& place = m_navigation.place();
  const auto& l10n = *m_consumer.read(appLocalizationsProvider);
  // Missing numbers are written as -1 and missing texts as empty, so the number of parts and their
  // order stay the same.
  QStringList parts{QString::number(static_cast<int>(gate)),
                    text(l10n.locale().languageCode),
                    text(l10n.locale().scriptCode.value_or(std::string())),
                    text(user.toString()),
                    shift ? text(shift->toString()) : QString(),
                    cashierScreenName(place.screen),
                    place.orderType ? orderTypeName(*place.orderType) : QString(),
                    text(place.tableId.value_or(std::string())),
                    QString::number(place.tableNumber.value_or(-1)),
                    QString::number(place.guestCount.value_or(-1)),
                    place.reservation ? text(place.reservation->id) : QString(),
                    QString::number(static_cast<int>(place.ordersTab)),
                    QString::number(static_cast<int>(place.takeawayChip))};
  for (const bool flag : {d.isFastfood, d.isRestaurant, d.mayPickOrderType, d.dineInSkipsFloorPlan,
                          usesMobileLayout(this)}) {
    parts << (flag ? QStringLiteral("1") : QStringLiteral("0"));
  }
  return parts.join(u'|');
}

void AppShell::build() {
  m_building = true;
  // Before the user is looked at: the syncs run under the sign-in screen too.
  keepBackgroundAlive(m_consumer);
  // All providers are watched before the branches below, so the shell follows each of them
  // whichever screen is showing.
  const auto user = m_consumer.watch(currentUserProvider);
  const bool locked = m_consumer.watch(idleLockProvider);
  const auto shift = m_consumer.watch(currentShiftProvider);
  const auto settings = m_consumer.watch(branchSettingsProvider);
  const auto tables = m_consumer.watch(tablesProvider);
  // The value is not used here: watching makes a language change rebuild, and `buildKey` then
  // reads the language itself.
  m_consumer.watch(appLocalizationsProvider);

  // The screen is made anew only when what it is made from changed, so that
  // a refresh of an unrelated provider keeps what a screen holds (a PIN half
  // typed, a scrolled list).
  QString key;
  std::function<QWidget*()> make;
  // A missing user comes before the lock, so nobody signed in means the sign-in screen even when
  // locked. Its key is constant, so rebuilds leave it untouched.
  if (!user) {
    key = QStringLiteral("login");
    make = [this] {
      return makeLoginScreen(m_consumer.container(), [this](core::User signedIn) {
        spawn(m_shifts._onLogin(std::move(signedIn)));
      });
    };
  } else if (locked) {
    key = QStringLiteral("lock");
    make = [this] {
      return makeLockScreen(m_consumer.container(), [this] { m_shifts._switchUser(); });
    };
  } else {
    const ShellRules d = shellRules(this, user, settings, tables);
    ShiftGate gate = ShiftGate::open;
    // An open shift passes even while shifts are being resolved. Otherwise resolving wins, and
    // after it a closed shift gives `closed` and a missing one `none`.
    if (!shift || shift->status == core::ShiftStatus::closed) {
      gate = m_shifts.resolving() ? ShiftGate::resolving
                                  : (shift ? ShiftGate::closed : ShiftGate::none);
    }
    key = buildKey(*user, shift, gate, d);
    if (gate == ShiftGate::open) {
      // Dereferencing `shift` is valid because the gate stays open only when there is one. The
      // lambda merely describes the screen; no widget is made unless the key differs.
      make = [this, user = *user, shift = *shift, d] {
        return m_screens.frame(m_screens.screen(user, shift, d), shift, d);
      };
    } else {
      make = [this, gate, user = *user, d] { return m_shifts.buildGate(gate, user, d.isWaiter); };
    }
  }
  // `m_content` is a QPointer and turns null if the widget was destroyed elsewhere; then new
  // content is made even under an unchanged key.
  if (!m_content || key != m_contentKey) {
    m_contentKey = key;
    showContent(make());
  }

  const CashierScreen shown = m_navigation.place().screen;
  // Only a changed screen closes the keyboard; the first build has nothing to compare with. It
  // waits until after the frame.
  if (m_lastBuiltScreen && *m_lastBuiltScreen != shown) {
    addPostFrameCallback(this, [] { keyboardRouteObserver().dismiss(); });
  }
  m_lastBuiltScreen = shown;
  m_background.followQueueAudioSetting();
  m_building = false;
  // Cleared before the next build, so a `setState` during that one can ask for yet another.
  if (m_buildAgain) {
    m_buildAgain = false;
    m_consumer.render([this] { build(); });
  }
}

// Takes over the new widget by becoming its parent, and lets go of the old one.
void AppShell::showContent(QWidget* content) {
  if (m_content) {
    // The old screen may be the sender of the click that led here.
    m_layout->removeWidget(m_content);
    m_content->hide();
    m_content->setParent(nullptr);
    m_content->deleteLater();
  }
  m_content = content;
  // `setParent` leaves a widget hidden, so `show` has to follow it.
  content->setParent(this);
  m_layout->addWidget(content);
  content->show();
}

}  // namespace cashier

#include "moc_app_shell.cpp"
