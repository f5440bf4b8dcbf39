/*
 * Builds the pages of the sign-in screen: phone, desktop and split, each for the step that m_shape
 * describes. rebuild() sets m_shape and clears the old widget pointers before it calls one of the
 * three page builders, which put the header, the grid or the PIN entry together from the other
 * methods. Along the way the builders store the labels, dots, status line, numpad and retry button
 * in members, where tick() and apply() find them. Buttons and cards call back into the screen
 * through `this`; that holds because rebuild() places the page in the screen's own layout, which
 * makes it a child of the screen.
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
#include "ui_kit/button_tones.h"
#include "ui_kit/cross_fade.h"
#include "ui_kit/icons.h"
#include "ui_kit/numpad.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/ravelt_brand.h"
#include "ui_kit/spinner.h"

namespace cashier {

using ui_kit::AuthTones;

namespace {

// In plain logical pixels, not multiplied by the scale.
constexpr int kGridMaxWidth = 1200;
constexpr int kDotsChangeMs = 160;

using namespace loginTexts;

}  // namespace

// Stacks the header over either the grid or the PIN step. The choice comes from m_shape and not
// from the live state, so the page matches the shape rebuild() compares next time.
QWidget* LoginScreen::buildPhone() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("login-phone"));
  auto* background = new LoginBackground(page);
  // The photo is a sibling of the header and the step and in no layout. It has to lie beneath
  // them, and eventFilter() gives it the size of the page.
  background->lower();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildHeader(true));
  QWidget* body = m_shape->pinStep ? buildPhonePin() : buildGrid(page, true);
  // rebuild() fades this part alone when the phone changes between grid and PIN step; the header
  // is swapped at once.
  m_phoneStep = body;
  column->addWidget(body, 1);
  background->setObjectName(QStringLiteral("login-phone-background"));
  return page;
}

// The grid step fills the page below the header. The PIN step instead puts a card of limited width
// in the middle.
QWidget* LoginScreen::buildDesktop() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("login-desktop"));
  auto* background = new LoginBackground(page);
  background->setObjectName(QStringLiteral("login-desktop-background"));
  background->lower();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildHeader(false));
  if (!m_shape->pinStep) {
    column->addWidget(buildGrid(page, false), 1);
    return page;
  }
  const qreal sc = m_shape->scale;
  auto* card = new LoginPanel(AuthTones::card(), 24 * sc);
  card->setObjectName(QStringLiteral("login-pin-card"));
  card->setMaximumWidth(qRound(420 * sc));
  auto* inside = new QVBoxLayout(card);
  inside->setContentsMargins(qRound(28 * sc), qRound(24 * sc), qRound(28 * sc), qRound(24 * sc));
  inside->addWidget(buildPinColumn(false));
  auto* holder = new QWidget;
  auto* holderColumn = new QVBoxLayout(holder);
  holderColumn->setContentsMargins(qRound(24 * sc), qRound(16 * sc), qRound(24 * sc),
                                   qRound(16 * sc));
  // The equal stretches centre the card while there is height to spare. In a low window they
  // shrink away and the scroll area takes over.
  holderColumn->addStretch(1);
  holderColumn->addLayout(centredRow(card));
  holderColumn->addStretch(1);
  column->addWidget(clearScrollArea(holder, QStringLiteral("login-pin-scroll")), 1);
  return page;
}

// Has no header: the back button, the clock, the fullscreen switch and the way back to server
// setup are handed to the split layout as loose pieces, next to the PIN column.
QWidget* LoginScreen::buildSplit() {
  QWidget* back = nullptr;
  // In only-PIN mode a way back would lead nowhere, since pinStep() stays true without a selected
  // employee. `back` is then passed on as null.
  if (m_shape->selected && !m_shape->onlyPin) {
    back = new PinFloatingButton(ui_kit::Icon::arrowBack, [this] { goBack(); });
    back->setObjectName(QStringLiteral("login-back"));
  }
  auto* clockRow = new QWidget;
  auto* clockLayout = loginRow(clockRow, qRound(s(this, 8)));
  clockLayout->addWidget(
      new ui_kit::IconView(ui_kit::Icon::schedule, s(this, 20), AuthTones::ink()));
  clockLayout->addWidget(clockColumn(qRound(s(this, 16)), qRound(s(this, 11)), AuthTones::ink()));
  auto* chip = new PinFloatingChip(clockRow);
  auto* fullscreen = makeConsumerWidget<FullscreenToggleButton>(m_consumer.container(), 22, true);
  auto* disconnect = new PinFloatingButton(
      ui_kit::Icon::logout, [this] { spawn(disconnectFromServer()); }, m_l10n->text(kDisconnect));
  disconnect->setObjectName(QStringLiteral("login-disconnect"));
  return makeConsumerWidget<PinSplitLayout>(m_consumer.container(), buildPinColumn(true), back,
                                            std::vector<QWidget*>{chip, fullscreen, disconnect});
}

// Creates one clock and registers its two labels, so that tick() and apply() keep them current.
// rebuild() empties both lists before the next page is built.
QWidget* LoginScreen::clockColumn(int timeSize, int dateSize, const QColor& color) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Starts with the time tick() stored last, so a new page does not show an empty clock until the
  // next second.
  auto* time = ui_kit::styledLabel(m_time, timeSize, QFont::Bold, color);
  time->setObjectName(QStringLiteral("login-time"));
  auto* date = ui_kit::styledLabel(m_date, dateSize, QFont::Normal, color);
  date->setObjectName(QStringLiteral("login-date"));
  // Fixed to their widest text, so that a tick repaints them alone.
  time->setFixedWidth(time->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 2);
  // A date written longer than this sample would be clipped, so the sample has to follow the
  // format.
  date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 2);
  column->addWidget(time);
  column->addWidget(date);
  m_timeLabels.push_back(time);
  m_dateLabels.push_back(date);
  return box;
}

// The sizes grow from the icon: 22 gives a button 46 wide and 42 high, 20 gives one of 44 by 40.
QWidget* LoginScreen::disconnectButton(int iconSize) {
  auto* button = new ui_kit::PosButton({.onPressed = [this] { spawn(disconnectFromServer()); },
                                        .icon = ui_kit::Icon::logout,
                                        .color = AuthTones::headerButton(),
                                        .foregroundColor = AuthTones::onDark(),
                                        .height = static_cast<qreal>(iconSize + 20),
                                        .fontSize = static_cast<qreal>(iconSize)});
  button->setObjectName(QStringLiteral("login-disconnect"));
  button->setToolTip(m_l10n->text(kDisconnect));
  button->setFixedWidth(iconSize + 24);
  return button;
}

// Serves the phone and the desktop page. The phone's sizes follow the scale; on the desktop `sc`
// is 1 and the smaller monoblock sizes are chosen by hand instead.
QWidget* LoginScreen::buildHeader(bool phone) {
  const AppLocalizations& l10n = *m_l10n;
  const qreal sc = phone ? m_shape->scale : 1;
  const bool small = m_shape->monoblock;
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("login-header"));
  auto* line = loginRow(bar, qRound(10 * sc));
  line->setContentsMargins(qRound(16 * sc), qRound((small ? 8 : 12) * sc), qRound(16 * sc),
                           qRound((small ? 8 : 12) * sc));
  // Shown just when there is a grid to go back to: an employee was picked and the PIN alone is not
  // the way in.
  if (m_shape->pinStep && m_shape->selected && !m_shape->onlyPin) {
    auto* back = new ui_kit::PosButton({.onPressed = [this] { goBack(); },
                                        .icon = ui_kit::Icon::arrowBack,
                                        .color = ui_kit::ButtonTones::flat(),
                                        .foregroundColor = AuthTones::onDark(),
                                        .height = 40 * sc,
                                        .fontSize = 20 * sc});
    back->setObjectName(QStringLiteral("login-back"));
    line->addWidget(back);
  }
  // The phone size is tested first, so the monoblock flag changes the mark on the desktop page
  // alone; the margins above follow the flag on both.
  line->addWidget(new ui_kit::RaveltMark((phone ? 32 : small ? 36 : 44) * sc));
  auto* brand = new QWidget;
  auto* brandColumn = new QVBoxLayout(brand);
  brandColumn->setContentsMargins(0, 0, 0, 0);
  brandColumn->setSpacing(qRound(2 * sc));
  brandColumn->addWidget(new ui_kit::RaveltWordmark((phone   ? 18
                                                     : small ? 20
                                                             : 24) *
                                                        sc,
                                                    ui_kit::RaveltWordmarkVariant::white));
  // On the phone this line tells the step, so the header depends on pinStep. On the desktop it is
  // the same for both steps.
  const QString subtitle =
      phone ? l10n.text(m_shape->pinStep ? kEnterPin : kWhoIsWorking) : l10n.text(kSubtitle);
  auto* sub = ui_kit::styledLabel(subtitle, qRound((phone ? 12 : 13) * sc), QFont::Normal,
                                  AuthTones::dateInk());
  sub->setObjectName(QStringLiteral("login-header-subtitle"));
  brandColumn->addWidget(sub);
  // The brand gives way first on a narrow window; the clock keeps its width.
  brand->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  line->addWidget(brand, 1);
  if (!phone) {
    line->addWidget(
        new ui_kit::IconView(ui_kit::Icon::schedule, small ? 22 : 26, AuthTones::onDark()));
  }
  line->addWidget(clockColumn(qRound((phone   ? 15
                                      : small ? 22
                                              : 28) *
                                     sc),
                              qRound((phone ? 11 : 13) * sc), AuthTones::onDark()));
  line->addSpacing(qRound(6 * sc));
  line->addWidget(
      makeConsumerWidget<FullscreenToggleButton>(m_consumer.container(), phone ? 20 : 22));
  line->addWidget(disconnectButton(phone ? 20 : 22));
  return bar;
}

// Shows one of three states, told by the grid text that rebuild() wrote: a spinner, a failure
// panel with a retry button, or the cards. That text is the one compared for changes, so whatever
// is drawn from the list here must also be in it, or a change would not rebuild the page.
QWidget* LoginScreen::buildGrid(QWidget* page, bool phone) {
  const AppLocalizations& l10n = *m_l10n;
  const qreal sc = m_shape->scale;
  auto* area = new QWidget(page);
  area->setObjectName(QStringLiteral("login-grid-step"));
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(qRound(16 * sc), qRound(12 * sc), qRound(16 * sc), qRound(16 * sc));
  column->setSpacing(qRound(12 * sc));

  const QString& grid = m_shape->grid;
  // Puts one widget in the middle of the area and returns the area, so that the loading and error
  // cases can end with it.
  const auto centred = [&](QWidget* w) {
    column->addStretch(1);
    column->addWidget(w, 0, Qt::AlignCenter);
    column->addStretch(1);
    return area;
  };
  if (grid == QStringLiteral("loading")) {
    // A radius of 36 on a side of 72 makes a circle.
    auto* round = new LoginPanel(AuthTones::loadingPlate(), 36 * sc);
    round->setObjectName(QStringLiteral("login-loading"));
    round->setFixedSize(qRound(72 * sc), qRound(72 * sc));
    auto* spinner = new ui_kit::Spinner(3, round);
    spinner->setColor(AuthTones::accent());
    // Placed by hand: 20 + 32 + 20 fills the 72 of the plate, which centres the spinner.
    spinner->setGeometry(qRound(20 * sc), qRound(20 * sc), qRound(32 * sc), qRound(32 * sc));
    return centred(round);
  }
  if (grid.startsWith(QStringLiteral("error:"))) {
    auto* panel = new LoginPanel(AuthTones::failurePanel(), 20 * sc);
    panel->setObjectName(QStringLiteral("login-list-failed"));
    panel->setMaximumWidth(qRound(420 * sc));
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(qRound(24 * sc), qRound(24 * sc), qRound(24 * sc), qRound(24 * sc));
    inside->setSpacing(qRound(10 * sc));
    inside->addWidget(new ui_kit::IconView(ui_kit::Icon::cloudOff, 48 * sc, AuthTones::error()), 0,
                      Qt::AlignHCenter);
    auto* title =
        ui_kit::styledLabel(l10n.text(kListFailed), qRound(18 * sc), QFont::Bold, AuthTones::ink());
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    inside->addWidget(title);
    auto* message =
        ui_kit::styledLabel(grid.mid(6), qRound(14 * sc), QFont::Normal, AuthTones::muted());
    message->setObjectName(QStringLiteral("login-list-error"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    inside->addWidget(message);
    // Drops the failed result so that the list is asked for again. The button builds nothing
    // itself: the screen watches the provider and follows its next state.
    auto* retry = new ui_kit::PosButton(
        {.label = l10n.text(commonTexts::kRetry),
         .onPressed = [this] { m_consumer.container().invalidate(employeesProvider); },
         .icon = ui_kit::Icon::refresh,
         .height = 48 * sc,
         .fontSize = 15 * sc});
    retry->setObjectName(QStringLiteral("login-list-retry"));
    inside->addWidget(retry);
    return centred(panel);
  }

  // The shape holds the list as text, so the employees themselves are read again. With no value
  // the list is empty, and the grid shows its title and no cards.
  const auto employees = m_consumer.read(employeesProvider).valueOr({});
  const int count = static_cast<int>(employees.size());
  auto* title = new QWidget;
  title->setObjectName(QStringLiteral("login-grid-title"));
  auto* titleRow = loginRow(title, qRound(8 * sc));
  titleRow->addWidget(ui_kit::styledLabel(l10n.text(kWhoIsWorking), qRound((phone ? 18 : 22) * sc),
                                          QFont::Bold, AuthTones::onDark()));
  // The bracket opened here is closed on the phone straight after the number, as in "(12)".
  // Elsewhere the translated text follows the number and has to close it.
  const QString countText = QLatin1Char('(') + QString::number(count) +
                            (phone ? QStringLiteral(")") : l10n.text(kEmployeesCount));
  auto* countLabel = ui_kit::styledLabel(countText, qRound((phone ? 14 : 16) * sc), QFont::Normal,
                                         AuthTones::dateInk());
  countLabel->setObjectName(QStringLiteral("login-grid-count"));
  titleRow->addWidget(countLabel);
  titleRow->addStretch(1);
  title->setMaximumWidth(kGridMaxWidth);
  column->addWidget(title, 0, Qt::AlignHCenter);
  // The 32 stands for the left and right margins of 16 set above. Without a minimum width the
  // centred title would shrink to its text and leave the left edge of the grid.
  title->setMinimumWidth(std::min(kGridMaxWidth, windowWidth() - qRound(32 * sc)));

  const bool compact = m_shape->tablet;
  // Two columns on a phone, three from 768 to 1023 and five above that.
  const int columns = phone ? 2 : compact ? 3 : 5;
  // Built from the top down: each card joins a tree that already stands,
  // rather than sixty cards moving with every level put around them.
  auto* holder = new QWidget;
  auto* holderColumn = new QVBoxLayout(holder);
  holderColumn->setContentsMargins(0, 0, 0, 0);
  column->addWidget(clearScrollArea(holder, QStringLiteral("login-grid-scroll")), 1);
  auto* cards = new QWidget(holder);
  cards->setObjectName(QStringLiteral("login-grid"));
  cards->setProperty("columns", columns);
  cards->setMaximumWidth(kGridMaxWidth);
  holderColumn->addLayout(centredRow(cards));
  holderColumn->addStretch(1);
  auto* gridLayout = new QGridLayout(cards);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  gridLayout->setSpacing(qRound((phone ? 10 : 16) * sc));
  const auto tokens = ui_kit::AppColors::of(this);
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Room for the scroll bar is taken off whether it shows or not, so its arrival does not push the
  // fixed cards out of the view.
  const int available = std::min(kGridMaxWidth, windowWidth() - qRound(32 * sc) - scrollBar);
  // The division rounds down. A window of 1280 at scale 1 reaches the limit of 1200 even with a
  // scroll bar of 16; four gaps of 16 leave 1136, so five cards get 227 each and one pixel is left
  // over.
  const int cardWidth = (available - gridLayout->spacing() * (columns - 1)) / columns;
  // On a phone the height follows the width: a card 171 wide becomes 209 high. The other layouts
  // use a fixed height times the scale.
  const int cardHeight = phone ? qRound(cardWidth / 0.82) : qRound((compact ? 150 : 180) * sc);
  // Every column keeps its width, filled or not, so that a short list leaves
  // the rest of its row empty rather than stretching its cards across it;
  // what the row has over goes to its end, beyond the last column.
  for (int c = 0; c < columns; ++c) gridLayout->setColumnMinimumWidth(c, cardWidth);
  // Column `columns` is one past the last card column and holds no widget.
  gridLayout->setColumnStretch(columns, 1);
  for (int i = 0; i < count; ++i) {
    const core::User& user = employees[static_cast<std::size_t>(i)];
    // Phone cards use the small text too. The tap handler keeps its own copy of the employee,
    // because the list read above ends with this method.
    auto* card = new LoginUserCard(user, localized(l10n, user.role), compact || phone,
                                   loginRoleColors(tokens, user.role), sc,
                                   [this, user] { selectUser(user); });
    card->setFixedSize(cardWidth, cardHeight);
    // Fills row by row: with five columns, card 7 goes to row 1, column 2, both counted from 0.
    gridLayout->addWidget(card, i / columns, i % columns);
  }
  return area;
}

// Builds the line under the dots, which shows a running check, an error or nothing. Its height is
// fixed, so the numpad below does not move when a message comes or goes.
QWidget* LoginScreen::statusLine(int height) {
  const AppLocalizations& l10n = *m_l10n;
  m_status = new QStackedWidget;
  m_status->setObjectName(QStringLiteral("login-status"));
  m_status->setFixedHeight(height);
  auto* verifying = new QWidget;
  verifying->setObjectName(QStringLiteral("verifying"));
  // The stretches on both sides keep spinner and text together in the middle.
  auto* busyRow = loginRow(verifying, qRound(s(this, 8)));
  busyRow->addStretch(1);
  auto* spinner = new ui_kit::Spinner(2);
  spinner->setColor(AuthTones::accent());
  spinner->setFixedSize(qRound(s(this, 16)), qRound(s(this, 16)));
  busyRow->addWidget(spinner);
  busyRow->addWidget(ui_kit::styledLabel(l10n.text(kVerifying), qRound(s(this, 14)), QFont::Normal,
                                         AuthTones::accent()));
  busyRow->addStretch(1);
  // Starts empty. apply(), which follows each rebuild, fills in an error that is still standing.
  m_errorText = ui_kit::styledLabel({}, qRound(s(this, 14)), QFont::Medium, AuthTones::error());
  m_errorText->setObjectName(QStringLiteral("error"));
  m_errorText->setAlignment(Qt::AlignCenter);
  m_errorText->setWordWrap(true);
  auto* empty = new QWidget;
  empty->setObjectName(QStringLiteral("empty"));
  // The order of these three calls gives the positions 0, 1 and 2 that statusIndex() returns.
  m_status->addWidget(verifying);
  m_status->addWidget(m_errorText);
  m_status->addWidget(empty);
  // Set at once, so apply() finds the index already right and does not fade on a page just built.
  m_status->setCurrentIndex(statusIndex());
  return m_status;
}

// The PIN entry for the split layout and for the card on the desktop page; `split` asks for a
// wordmark twice as large and for higher keys. It has no retry button, so m_retry stays null.
QWidget* LoginScreen::buildPinColumn(bool split) {
  const AppLocalizations& l10n = *m_l10n;
  const bool small = m_shape->monoblock;
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("login-pin-column"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(qRound(s(this, 12)));
  // The monoblock flag goes before the tablet one. Split doubles the result: 52 becomes 104, and
  // 36 becomes 72.
  const qreal mark = small ? 36 : m_shape->tablet ? 44 : 52;
  column->addWidget(new ui_kit::RaveltWordmark(s(this, split ? 2 * mark : mark),
                                               ui_kit::RaveltWordmarkVariant::green),
                    0, Qt::AlignHCenter);
  auto* prompt = ui_kit::styledLabel(l10n.text(kEnterPinCode), qRound(s(this, 18)), QFont::Bold,
                                     AuthTones::ink());
  prompt->setAlignment(Qt::AlignCenter);
  column->addWidget(prompt);
  if (m_shape->demo) {
    auto* hint = ui_kit::styledLabel(l10n.text(kDemoHint), qRound(s(this, 13)), QFont::Normal,
                                     AuthTones::demoInk());
    hint->setObjectName(QStringLiteral("login-demo-hint"));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
  }
  auto* dots = new PinDots(PinDots::Style::dots, s(this, 18), s(this, 12));
  // Typed digits outlive a rebuild. Widening the window from 880 to 920 after two digits changes
  // desktop to split, and the new dots show two filled.
  dots->setState(pinLength(), m_error.has_value());
  dots->setChangeDuration(kDotsChangeMs);
  m_dots = dots;
  column->addWidget(dots, 0, Qt::AlignHCenter);
  column->addWidget(statusLine(qRound(s(this, 40))));
  const qreal key = split ? (small ? 68 : 78) : small ? 50 : m_shape->tablet ? 56 : 64;
  // Uses the same three methods as the keyboard in eventFilter(), so both obey the same limits and
  // share one PIN.
  m_numpad = new ui_kit::Numpad({.onDigit = [this](const QString& d) { appendPin(d); },
                                 .onBackspace = [this] { backspace(); },
                                 .onClear = [this] { clear(); },
                                 .keyHeight = key});
  m_numpad->setObjectName(QStringLiteral("login-numpad"));
  column->addWidget(m_numpad);
  return box;
}

// The phone's own PIN step: a dark panel with cells in place of dots, and with the retry and back
// buttons inside it. It stores the same members as buildPinColumn(), so apply() serves both.
QWidget* LoginScreen::buildPhonePin() {
  const AppLocalizations& l10n = *m_l10n;
  const qreal sc = m_shape->scale;
  auto* outer = new QWidget;
  auto* outerColumn = new QVBoxLayout(outer);
  outerColumn->setContentsMargins(qRound(16 * sc), qRound(8 * sc), qRound(16 * sc),
                                  qRound(16 * sc));
  auto* panel = new LoginPanel(AuthTones::darkPanel(), 24 * sc);
  panel->setObjectName(QStringLiteral("login-phone-pin"));
  panel->setMaximumWidth(qRound(420 * sc));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(qRound(20 * sc), qRound(20 * sc), qRound(20 * sc), qRound(16 * sc));
  column->setSpacing(qRound(12 * sc));
  column->addWidget(new ui_kit::RaveltWordmark(32 * sc, ui_kit::RaveltWordmarkVariant::gradient), 0,
                    Qt::AlignHCenter);
  auto* prompt = ui_kit::styledLabel(l10n.text(kEnterPinCode), qRound(17 * sc), QFont::Bold,
                                     AuthTones::onDark());
  prompt->setAlignment(Qt::AlignCenter);
  column->addWidget(prompt);
  auto* cells = new PinDots(PinDots::Style::cells, 44 * sc, 10 * sc);
  // The cells get their first state from apply(), which runs after the page is built.
  m_dots = cells;
  column->addWidget(cells, 0, Qt::AlignHCenter);
  column->addWidget(statusLine(qRound(36 * sc)));
  m_numpad = new ui_kit::Numpad({.onDigit = [this](const QString& d) { appendPin(d); },
                                 .onBackspace = [this] { backspace(); },
                                 .onClear = [this] { clear(); },
                                 .keyHeight = 64 * sc});
  m_numpad->setObjectName(QStringLiteral("login-numpad"));
  // The numpad takes the spare height of the panel; the other rows keep to their own size.
  column->addWidget(m_numpad, 1);
  // Checks the digits that are still there, without typing them again. apply() decides when the
  // button shows.
  m_retry = new ui_kit::PosButton({.label = l10n.text(commonTexts::kRetry),
                                   .onPressed = [this] { spawn(validate()); },
                                   .icon = ui_kit::Icon::refresh,
                                   .height = 44 * sc,
                                   .fontSize = 15 * sc});
  m_retry->setObjectName(QStringLiteral("login-retry"));
  column->addWidget(m_retry);
  // Without only-PIN mode this step is reached by picking an employee, so there is no need to test
  // the selection as well.
  if (!m_shape->onlyPin) {
    auto* back = new ui_kit::PosButton({.label = l10n.text(commonTexts::kBack),
                                        .onPressed = [this] { goBack(); },
                                        .color = AuthTones::headerButton(),
                                        .height = 44 * sc,
                                        .fontSize = 15 * sc});
    back->setObjectName(QStringLiteral("login-phone-back"));
    column->addWidget(back);
  }
  column->addWidget(makeConsumerWidget<PinSupportBadge>(m_consumer.container(), true));
  // The stretch lets the panel use the whole height below the header, while its maximum width
  // keeps it narrow on a wider phone window.
  outerColumn->addLayout(centredRow(panel), 1);
  return outer;
}

}  // namespace cashier
