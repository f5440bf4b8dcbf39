/*
 * Shows the locked till and takes a PIN from the on-screen keys or the keyboard. Both routes meet
 * in typeDigit(), which starts verify() at the last digit; verify() asks the server, hands over
 * the session if needed and releases the idle lock. rebuild() makes the widgets anew when the
 * layout form, the language or the signed-in state changes, and apply() copies the PIN length, the
 * error and the busy flag into them. Those values live in the screen and not in its widgets, so
 * they outlast a rebuild as long as apply() follows it.
 */
#include "cashier/features/auth/presentation/lock_screen.h"

#include <utility>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/auth/presentation/login_backdrop.h"
#include "cashier/features/auth/presentation/pin_chrome.h"
#include "cashier/features/auth/presentation/pin_entry.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/auth/lock_screen_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/auth_tones.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/numpad.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/ravelt_brand.h"
#include "ui_kit/spinner.h"

namespace cashier {

using ui_kit::AuthTones;

namespace {

using namespace lockScreenTexts;

}  // namespace

LockScreen::LockScreen(Consumer& consumer, std::function<void()> onSwitchUser, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_onSwitchUser(std::move(onSwitchUser)) {
  setObjectName(QStringLiteral("LockScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Key presses go to whichever widget has the focus, so the filter sits on the application to see
  // them all.
  qApp->installEventFilter(this);
  // Both values are stored before rebuild(), which compares them with what was last built and
  // takes its texts from m_l10n.
  consumer.render([this] {
    m_signedIn = m_consumer.watch(currentUserProvider).has_value();
    m_l10n = m_consumer.watch(appLocalizationsProvider);
    rebuild();
    apply();
  });
}

LockScreen::~LockScreen() {
  qApp->removeEventFilter(this);
}

// The form follows the width of the whole window; a screen that is itself the window uses its own.
int LockScreen::windowWidth() const {
  const QWidget* top = window();
  return top != nullptr && top != this ? top->width() : width();
}

// Painted in both forms. In the single form it is what shows behind the card until the photo is
// decoded, or for good if there is none.
void LockScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintSignInGradient(painter, QRectF(rect()));
}

void LockScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  rebuild();
  apply();
  // The photo is in no layout, so it is sized by hand, and after rebuild(), which may have
  // replaced or removed it.
  if (m_photo != nullptr) m_photo->setGeometry(rect());
}

void LockScreen::rebuild() {
  // Built once it has its size, not first at the size of a widget never shown.
  if (!testAttribute(Qt::WA_Resized)) return;
  const bool split = splitFor(windowWidth());
  // Resizing within one form keeps the widgets: from 1000 to 950 nothing is built, from 950 to 890
  // the split form gives way to the single one.
  if (m_builtSplit == split && m_builtL10n == m_l10n && m_builtSignedIn == m_signedIn) return;
  m_builtSplit = split;
  m_builtL10n = m_l10n;
  m_builtSignedIn = m_signedIn;
  m_split = split;
  if (m_body != nullptr) {
    layout()->removeWidget(m_body);
    m_body->hide();
    // Deletion waits for the event loop, so a widget whose own handler led here is not destroyed
    // under it; hiding it takes it off the screen at once.
    m_body->deleteLater();
  }
  if (m_photo != nullptr) {
    m_photo->hide();
    m_photo->deleteLater();
    // Cleared because the split form makes no photo, and resizeEvent() would otherwise reach the
    // old one. m_body needs no such reset, as both branches assign it.
    m_photo = nullptr;
  }
  if (split) {
    auto* switchUser = new PinFloatingButton(
        ui_kit::Icon::switchAccount, [this] { this->switchUser(); }, m_l10n->text(kSwitchUser));
    switchUser->setObjectName(QStringLiteral("lock-switch-user"));
    m_body = makeConsumerWidget<PinSplitLayout>(m_consumer.container(), buildColumn(true), nullptr,
                                                std::vector<QWidget*>{switchUser});
    m_switch = switchUser;
  } else {
    m_photo = new LoginBackground(this);
    m_photo->setGeometry(rect());
    // The photo is a sibling of the body, so it goes to the bottom to stay behind the card.
    m_photo->lower();
    const int margin = 24;
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("lock-card"));
    card->setMaximumWidth(420);
    card->setAttribute(Qt::WA_StyledBackground);
    const QColor cardFill = AuthTones::lockCard();
    // The selector names the card, so the fill and the rounded corners do not spread to the
    // widgets inside it.
    card->setStyleSheet(QStringLiteral("QWidget#lock-card { background: rgba(%1, %2, %3, %4); "
                                       "border-radius: 24px; }")
                            .arg(cardFill.red())
                            .arg(cardFill.green())
                            .arg(cardFill.blue())
                            .arg(cardFill.alpha()));
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(16, 8, 16, 8);
    inside->addWidget(buildColumn(false));
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(margin, margin, margin, margin);
    column->addStretch(1);
    column->addLayout(centredRow(card));
    column->addStretch(1);
    // The stretches centre the card while there is room; in a window too low for it, the column
    // scrolls instead.
    auto* scroll = clearScrollArea(holder, QStringLiteral("lock-single"));
    m_body = scroll;
  }
  layout()->addWidget(m_body);
  m_body->show();
}

// Makes the PIN column for either form and points m_dots, m_numpad and the other members at the
// new widgets, so that apply() does not reach the ones being deleted. The widgets start without
// the current PIN, error or busy state, which is why callers of rebuild() go on to apply().
QWidget* LockScreen::buildColumn(bool split) {
  const AppLocalizations& l10n = *m_l10n;
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("lock-pin-column"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addSpacing(16);
  column->addWidget(
      new ui_kit::RaveltWordmark(split ? 88 : 44, split ? ui_kit::RaveltWordmarkVariant::green
                                                        : ui_kit::RaveltWordmarkVariant::white),
      0, Qt::AlignHCenter);
  column->addSpacing(16);
  auto* heading = ui_kit::styledLabel(l10n.text(kLocked), 22, QFont::Bold,
                                      split ? AuthTones::nearBlack() : AuthTones::onDark());
  heading->setAlignment(Qt::AlignCenter);
  column->addWidget(heading);
  column->addSpacing(4);
  m_subtitle = ui_kit::styledLabel(l10n.text(m_signedIn ? kSubtitleSignedIn : kSubtitleNobody), 14,
                                   QFont::Normal, AuthTones::lockMuted());
  m_subtitle->setObjectName(QStringLiteral("lock-subtitle"));
  m_subtitle->setAlignment(Qt::AlignCenter);
  m_subtitle->setWordWrap(true);
  column->addWidget(m_subtitle);
  column->addSpacing(24);
  m_dots = new PinDots(PinDots::Style::dots, 18, 16,
                       split ? AuthTones::lockMutedLight() : AuthTones::lockMuted());
  column->addWidget(m_dots, 0, Qt::AlignHCenter);

  m_errorLine = ui_kit::styledLabel({}, 13, QFont::Normal, AuthTones::error());
  m_errorLine->setObjectName(QStringLiteral("lock-error"));
  m_errorLine->setAlignment(Qt::AlignCenter);
  m_errorLine->setWordWrap(true);
  // The message has a row of its own so that hiding the row also takes away the 12 pixels above
  // it; the busy row below works the same way.
  m_errorRow = new QWidget;
  auto* errorColumn = new QVBoxLayout(m_errorRow);
  errorColumn->setContentsMargins(0, 12, 0, 0);
  errorColumn->addWidget(m_errorLine);
  column->addWidget(m_errorRow);

  m_busyRow = new QWidget;
  m_busyRow->setObjectName(QStringLiteral("lock-busy"));
  auto* busyColumn = new QVBoxLayout(m_busyRow);
  busyColumn->setContentsMargins(0, 12, 0, 0);
  auto* spinner = new ui_kit::Spinner(2);
  spinner->setColor(AuthTones::accent());
  spinner->setFixedSize(18, 18);
  busyColumn->addWidget(spinner, 0, Qt::AlignHCenter);
  column->addWidget(m_busyRow);

  column->addSpacing(24);
  m_numpad = new ui_kit::Numpad({.onDigit = [this](const QString& d) { typeDigit(d); },
                                 .onBackspace = [this] { removeDigit(false); },
                                 .onClear = [this] { clearDigits(); },
                                 .keyHeight = static_cast<qreal>(split ? 78 : 56)});
  m_numpad->setObjectName(QStringLiteral("lock-numpad"));
  column->addWidget(m_numpad);
  if (!split) {
    column->addSpacing(20);
    column->addWidget(makeConsumerWidget<PinSupportBadge>(m_consumer.container(), true));
    column->addSpacing(16);
    auto* switchUser = new ui_kit::PosButton({.label = l10n.text(kSwitchUser),
                                              .onPressed = [this] { this->switchUser(); },
                                              .icon = ui_kit::Icon::switchAccount,
                                              .color = ui_kit::ButtonTones::flat(),
                                              .foregroundColor = AuthTones::onDark(),
                                              .height = 44,
                                              .fontSize = 15});
    // The same object name as in the split form, so the button is found under one name in both.
    switchUser->setObjectName(QStringLiteral("lock-switch-user"));
    switchUser->setToolTip(l10n.text(kSwitchUser));
    column->addWidget(switchUser, 0, Qt::AlignHCenter);
    m_switch = switchUser;
  }
  return box;
}

void LockScreen::apply() {
  // Null until the first column is built: the render callback can come here while rebuild() still
  // waits for a size.
  if (m_dots == nullptr) return;
  // The dots are given the number of digits, not the digits.
  m_dots->setState(pinLength(), false);
  m_errorLine->setText(m_error.value_or(QString()));
  m_errorRow->setVisible(m_error.has_value());
  m_busyRow->setVisible(m_busy);
  m_numpad->setEnabled(!m_busy);
  // The cast gives null for a button of another class, which is then left as it is; switchUser()
  // refuses a press while busy in either form.
  if (auto* button = qobject_cast<ui_kit::PosButton*>(m_switch)) button->setEnabled(!m_busy);
}

void LockScreen::typeDigit(const QString& digit) {
  // Further digits are dropped once the PIN is full, so it is sent at exactly kPinLength.
  if (m_busy || m_pin.size() >= kPinLength) return;
  m_pin += digit;
  m_error.reset();
  apply();
  // There is no confirm key: the last digit starts the check, after apply() has filled its dot.
  if (m_pin.size() == kPinLength) spawn(verify());
}

void LockScreen::removeDigit(bool clearsError) {
  if (m_busy) return;
  if (!m_pin.isEmpty()) {
    m_pin.chop(1);
    if (clearsError) m_error.reset();
  }
  apply();
}

void LockScreen::clearDigits() {
  if (m_busy) return;
  m_pin.clear();
  apply();
}

void LockScreen::switchUser() {
  // An empty callback is allowed and makes the button do nothing; calling it would throw.
  if (m_busy || !m_onSwitchUser) return;
  m_onSwitchUser();
}

// Checks the typed PIN and, if it is accepted, unlocks the till. It works on copies of the user
// and the repository read at the start, because it is suspended while the server answers.
QCoro::Task<> LockScreen::verify() {
  const AppLocalizations& l10n = *m_l10n;
  const auto user = m_consumer.read(currentUserProvider);
  const auto auth = m_consumer.read(authRepositoryProvider);
  if (!user || !auth) {
    m_busy = false;
    m_pin.clear();
    // With nobody signed in, or no repository, nothing is sent: the PIN is dropped and the error
    // line says why.
    m_error = l10n.text(kNoSession);
    apply();
    co_return;
  }
  // From here until the answer, digits, deletions and switching the user are all refused, so a
  // second check cannot start.
  m_busy = true;
  apply();
  // Made before the wait, so that it can tell afterwards whether the screen is still there.
  const LifetimeGuard shown = screenGuard(this);
  auto check = auth->verifyPin(m_pin.toStdString());
  const Result<core::User> result = co_await std::move(check);
  // If the screen has gone, its members must not be touched, and the answer is dropped without
  // unlocking.
  if (!shown) co_return;
  // Reset before the result is looked at, so that a refusal and a success both leave the screen
  // empty and ready for input.
  m_busy = false;
  m_pin.clear();
  if (!result) {
    m_error = pinRefusal(l10n, result.failure());
    apply();
    co_return;
  }
  apply();
  const core::User& employee = result.value();
  // Whoever the server accepts unlocks; someone else takes over the session.
  if (employee.id != user->id) m_consumer.read(currentUserProvider.notifier()).setUser(employee);
  // Comes last, so that the session already belongs to the right employee when the lock is
  // released.
  m_consumer.read(idleLockProvider.notifier()).unlock();
}

bool LockScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // The filter sees the keys of the whole application. Those for another window, such as a dialog,
  // and those pressed while the screen is hidden or busy pass through untouched.
  if (widget == nullptr || widget->window() != window() || !isVisible() || m_busy) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (key.key() == Qt::Key_Backspace) {
    removeDigit(true);
    // Consumed, so that the focused widget does not act on the key too and Qt does not offer it to
    // the parents, where this filter would count it again.
    return true;
  }
  const QString text = key.text();
  // Takes the ASCII digits alone, not those of other scripts. Keys without text, such as Shift,
  // fail the size test and go on to their widget.
  if (text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9') {
    typeDigit(text);
    return true;
  }
  return false;
}

QWidget* makeLockScreen(ProviderContainer& container, std::function<void()> onSwitchUser) {
  return makeConsumerWidget<LockScreen>(container, std::move(onSwitchUser));
}

}  // namespace cashier

#include "moc_lock_screen.cpp"
