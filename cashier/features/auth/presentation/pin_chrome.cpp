/*
 * Draws the floating controls, support badge and tips card of the PIN screens and arranges them
 * for wide windows. PinSplitLayout owns the geometry: each resize, show or safe-area change runs
 * place(), which splits the width, sets the corner controls and then fits the panel, the badge and
 * the tips into what is left. The badge and the tips card paint themselves, take their texts in a
 * render callback that watches the localizations, and get their periodic timers from the same
 * factory provider.
 */
#include "cashier/features/auth/presentation/pin_chrome.h"

#include <algorithm>
#include <utility>

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/safe_area_scope.h"
#include "cashier/features/auth/presentation/login_backdrop.h"
#include "cashier/features/settings/presentation/fullscreen_toggle_button.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/auth/pin_chrome_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/auth_tones.h"
#include "ui_kit/soft_shadow.h"

#ifndef CASHIER_SUPPORT_PHONE
#define CASHIER_SUPPORT_PHONE ""
#endif

namespace cashier {

using ui_kit::AuthTones;

namespace {

using namespace std::chrono_literals;

// A pulse runs 450 ms up and 450 ms back, 900 ms in all, so it is over well before the next one is
// due.
constexpr auto kPulseInterval = 4s;
constexpr int kPulseMs = 450;
constexpr int kTipFadeMs = 500;
constexpr auto kTipInterval = 15s;
// Unscaled; widthFor() and sizeHint() pass it through s() before use.
constexpr qreal kTipMaxWidth = 630;

using namespace pinChromeTexts;

// A corner radius of half the height makes the short ends half circles, provided the box is at
// least as wide as it is tall.
QPainterPath pillPath(const QRectF& box) {
  QPainterPath path;
  path.addRoundedRect(box, box.height() / 2, box.height() / 2);
  return path;
}

}  // namespace

QHBoxLayout* centredRow(QWidget* content) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  // The stretch of 1000 against 1 on each side gives the content nearly all the width: of 1002
  // pixels it is offered about 1000. Once it reaches its maximum width, the two equal stretches
  // share the rest and so centre it.
  row->addWidget(content, 1000);
  row->addStretch(1);
  return row;
}

QScrollArea* clearScrollArea(QWidget* content, const QString& name) {
  auto* scroll = new QScrollArea;
  scroll->setObjectName(name);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  // The viewport is a widget of its own, so its fill is turned off separately from the area's
  // background.
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(content);
  content->setAutoFillBackground(false);  // setWidget turns it on
  return scroll;
}

QStringList pinTips(const AppLocalizations& l10n) {
  QStringList tips;
  for (const LocalizedText& tip : kTips) tips << l10n.text(tip);
  return tips;
}

// --- PinFloatingButton ---

PinFloatingButton::PinFloatingButton(ui_kit::Icon icon, std::function<void()> action, QString label,
                                     QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_action(std::move(action)) {
  setObjectName(QStringLiteral("pin-floating-button"));
  // A click leaves the keyboard focus where it was, so typed keys keep going to the widget that
  // had it.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  if (!label.isEmpty()) setToolTip(label);
  // m_action is looked up at each click, so setAction() needs no new connection and an empty
  // action makes the click do nothing.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (m_action) m_action();
  });
}

void PinFloatingButton::setIcon(ui_kit::Icon icon) {
  if (icon == m_icon) return;
  m_icon = icon;
  update();
}

void PinFloatingButton::setAction(std::function<void()> action) {
  m_action = std::move(action);
}

QSize PinFloatingButton::floatingSize(const QWidget* widget) {
  return floatingRoundButtonSize(widget);
}

QSize PinFloatingButton::sizeHint() const {
  return floatingSize(this);
}

void PinFloatingButton::paintFloating(QPainter& painter, const QWidget* widget, ui_kit::Icon icon) {
  paintFloatingRoundButton(painter, widget, icon);
}

void PinFloatingButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintFloating(painter, this, m_icon);
  // The pressed shade shows only when there is an action to run. The circle keeps the minimum of
  // 44: where s(this, 44) comes to 35.2, 44 is used.
  if (isDown() && m_action) {
    const qreal diameter = std::max(44.0, s(this, 44));
    painter.setPen(Qt::NoPen);
    painter.setBrush(AuthTones::chromeShadow());
    painter.drawEllipse(QPointF(width() / 2.0, height() / 2.0 - 1), diameter / 2, diameter / 2);
  }
}

// --- PinFloatingChip ---

PinFloatingChip::PinFloatingChip(QWidget* row, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pin-floating-chip"));
  auto* layout = new QHBoxLayout(this);
  // Room for the shadow around the pill's own margins.
  layout->setContentsMargins(qRound(s(this, 14)) + 6, qRound(s(this, 8)) + 2,
                             qRound(s(this, 14)) + 6, qRound(s(this, 8)) + 8);
  layout->addWidget(row);
}

void PinFloatingChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // These insets equal the fixed parts of the layout margins set in the constructor (6, 2, 6, 8),
  // so the row keeps the scaled 14 and 8 inside the pill. Change both places together.
  const QPainterPath pill = pillPath(QRectF(rect()).adjusted(6, 2, -6, -8));
  ui_kit::paintSoftShadow(painter, pill, 12, 4, 0x33);
  painter.setPen(Qt::NoPen);
  painter.setBrush(AuthTones::card());
  painter.drawPath(pill);
}

// --- PinSupportBadge ---

PinSupportBadge::PinSupportBadge(Consumer& consumer, bool compact, QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_compact(compact),
      m_caption(ui_kit::styledLabel({}, 13, QFont::Normal, AuthTones::muted())),
      m_pulse(new QVariantAnimation(this)),
      m_timers(consumer.read(timerFactoryProvider)) {
  setObjectName(QStringLiteral("pin-support-badge"));
  m_caption->setParent(this);
  m_caption->setObjectName(QStringLiteral("pin-support-caption"));
  m_caption->setAlignment(Qt::AlignCenter);
  m_pulse->setDuration(kPulseMs);
  m_pulse->setStartValue(0.0);
  m_pulse->setEndValue(1.0);
  connect(m_pulse, &QVariantAnimation::valueChanged, this, [this] { update(); });
  connect(m_pulse, &QVariantAnimation::finished, this, [this] {
    // Forward to full, then back to nothing.
    if (m_pulse->direction() == QAbstractAnimation::Forward && isVisible()) {
      // The direction stays Backward when this second run ends, so the handler does not start a
      // third; pulse() sets it to Forward again.
      m_pulse->setDirection(QAbstractAnimation::Backward);
      m_pulse->start();
    }
  });
  // The caption follows the language through the watched localizations; relayout() comes after it
  // because the badge's height is computed from the caption's size hint.
  consumer.render([this] {
    m_caption->setText(m_consumer.watch(appLocalizationsProvider)->text(kSupportCaption));
    relayout();
  });
}

PinSupportBadge::~PinSupportBadge() = default;

QString PinSupportBadge::supportNumber() {
  return QString::fromUtf8(CASHIER_SUPPORT_PHONE);
}

void PinSupportBadge::setCompact(bool compact) {
  // PinSplitLayout::place() calls this on every pass, and relayout() may change the minimum height
  // and so cause another pass; an unchanged mode therefore ends here.
  if (compact == m_compact) return;
  m_compact = compact;
  relayout();
}

// Works out the pill's box from the mode, the scale, the font and the current width. relayout()
// and paintEvent() both use it, which keeps the caption below what is painted. paintEvent()
// repeats the icon, padding and font sizes, so a change here has to be made there too.
QRectF PinSupportBadge::pill() const {
  const qreal iconSize = s(this, m_compact ? 22 : 30);
  const qreal across = s(this, m_compact ? 16 : 22);
  const qreal down = s(this, m_compact ? 10 : 16);
  QFont number = font();
  number.setPixelSize(qRound(s(this, m_compact ? 17 : 22)));
  number.setBold(true);
  number.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
  const qreal textWidth = QFontMetricsF(number).horizontalAdvance(supportNumber());
  const qreal natural = 2 * across + iconSize + s(this, 12) + textWidth;
  const qreal height = 2 * down + std::max(iconSize, QFontMetricsF(number).height());
  const qreal room = 24;  // the glow and the shadow
  // In a widget 300 wide the pill is at most 300 - 24 = 276, with 12 left on each side. When this
  // cap applies, paintEvent() shrinks the number to the space that remains.
  const qreal w = std::min(natural, width() - room);
  return {(width() - w) / 2, room / 2 - 4, w, height};
}

// The badge has no layout of its own, so this places the caption by hand and reserves the height
// through the minimum height. It has to run again whenever the mode, the width or the caption
// changes.
void PinSupportBadge::relayout() {
  m_caption->setVisible(!m_compact);
  QFont caption = m_caption->font();
  caption.setPixelSize(qRound(s(this, 13)));
  m_caption->setFont(caption);
  const QRectF box = pill();
  // The 16 under the pill leave room for its shadow; compact mode ends there, while otherwise the
  // caption starts a further scaled 10 down.
  const int captionTop = qRound(box.bottom() + 16 + s(this, 10));
  const int height =
      m_compact ? qRound(box.bottom() + 16) : captionTop + m_caption->sizeHint().height();
  setMinimumHeight(height);
  m_caption->setGeometry(0, captionTop, width(), m_caption->sizeHint().height());
  updateGeometry();
  update();
}

void PinSupportBadge::pulse() {
  if (!isVisible()) return;
  ++m_pulses;
  // start() has no effect on a running animation, and a new direction would only turn it round
  // midway. Stopping first makes each pulse begin from nothing.
  m_pulse->stop();
  m_pulse->setDirection(QAbstractAnimation::Forward);
  m_pulse->start();
}

void PinSupportBadge::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  relayout();
  // The timer exists only between a show and the next hide, so a hidden badge does not pulse; the
  // test keeps a running timer when another show event arrives without a hide.
  if (!m_timer) m_timer = m_timers->periodic(kPulseInterval, [this] { pulse(); });
}

void PinSupportBadge::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  m_timer.reset();
  m_pulse->stop();
}

void PinSupportBadge::paintEvent(QPaintEvent*) {
  // A width change is noticed here by comparing with the caption's width, which relayout() sets to
  // the widget's. After that the two agree, so the repaint it asks for does not lay out again.
  if (m_caption->geometry().width() != width()) relayout();
  // The strength of the pulse, from 0 to 1 and back. The state test keeps a value left over from a
  // run that was stopped midway from being painted.
  const qreal v =
      m_pulse->state() == QAbstractAnimation::Running ? m_pulse->currentValue().toReal() : 0.0;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = pill();
  const QPainterPath shape = pillPath(box);
  ui_kit::paintSoftShadow(painter, shape, 16, 6, 0x21);
  if (v > 0) {
    QColor glow = AuthTones::chromeAccent();
    // Both size and opacity grow with v: at v = 0.5 the glow is drawn with 18 * 0.5 + 3 * 0.5 =
    // 10.5 and an alpha of about 45 out of 255.
    glow.setAlphaF(0.35 * v);
    ui_kit::paintSoftShadow(painter, shape.translated(0, -0.0), 18 * v + 3 * v, 0, glow.alpha());
  }
  painter.setBrush(AuthTones::card());
  const QColor quiet = AuthTones::chromeQuiet();
  const QColor accent = AuthTones::chromeAccent();
  // Each channel moves in a straight line from the quiet colour at v = 0 to the accent at v = 1,
  // while the opacity rises from the quiet colour's own to full.
  const QColor border = QColor::fromRgbF(quiet.redF() + (accent.redF() - quiet.redF()) * v,
                                         quiet.greenF() + (accent.greenF() - quiet.greenF()) * v,
                                         quiet.blueF() + (accent.blueF() - quiet.blueF()) * v,
                                         quiet.alphaF() + (1 - quiet.alphaF()) * v);
  painter.setPen(QPen(border, 2));
  // The pen is 2 wide and centred on the path, so an inset of 1 keeps the border inside the box.
  painter.drawPath(pillPath(box.adjusted(1, 1, -1, -1)));

  const qreal iconSize = s(this, m_compact ? 22 : 30);
  const qreal across = s(this, m_compact ? 16 : 22);
  const QRectF icon(box.left() + across, box.center().y() - iconSize / 2, iconSize, iconSize);
  ui_kit::paintIcon(painter, icon, ui_kit::Icon::supportAgent, AuthTones::chromeAccent(), iconSize);
  QFont number = font();
  number.setPixelSize(qRound(s(this, m_compact ? 17 : 22)));
  number.setBold(true);
  number.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
  const QRectF text(icon.right() + s(this, 12), box.top(),
                    box.right() - across - icon.right() - s(this, 12), box.height());
  // Shrunk to fit when the pill is narrower than the number.
  const qreal natural = QFontMetricsF(number).horizontalAdvance(supportNumber());
  // A number 200 wide in a space of 150 goes from 22 px to int(22 * 150 / 200) = 16 px, with 6 px
  // as the floor. A space of zero or less skips the step.
  if (natural > text.width() && text.width() > 0) {
    number.setPixelSize(std::max(6, int(number.pixelSize() * text.width() / natural)));
  }
  painter.setFont(number);
  painter.setPen(AuthTones::nearBlack());
  painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, supportNumber());
}

// --- PinTipsTicker ---

PinTipsTicker::PinTipsTicker(Consumer& consumer, std::chrono::milliseconds interval, qreal maxWidth,
                             QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_maxWidth(maxWidth),
      m_badge(new QWidget(this)),
      m_text(new QLabel(this)),
      m_fade(new QGraphicsOpacityEffect(m_text)),
      m_fadeIn(new QVariantAnimation(this)),
      m_timers(consumer.read(timerFactoryProvider)) {
  setObjectName(QStringLiteral("pin-tips"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(qRound(s(this, 21)), qRound(s(this, 15)), qRound(s(this, 21)),
                             qRound(s(this, 15)));
  column->setSpacing(qRound(s(this, 10)));

  m_badge->setObjectName(QStringLiteral("pin-tips-badge"));
  auto* badgeRow = new QHBoxLayout(m_badge);
  badgeRow->setContentsMargins(qRound(s(this, 10)), qRound(s(this, 4)), qRound(s(this, 10)),
                               qRound(s(this, 4)));
  badgeRow->setSpacing(qRound(s(this, 6)));
  badgeRow->addWidget(
      new ui_kit::IconView(ui_kit::Icon::lightbulb, s(this, 16), AuthTones::chromeTip()));
  auto* badgeText = ui_kit::styledLabel({}, qRound(s(this, 13)), QFont::Bold, AuthTones::demoInk());
  badgeText->setObjectName(QStringLiteral("pin-tips-badge-text"));
  badgeRow->addWidget(badgeText);
  column->addWidget(m_badge, 0, Qt::AlignLeft);

  m_text->setObjectName(QStringLiteral("pin-tips-text"));
  m_text->setWordWrap(true);
  m_text->setTextFormat(Qt::RichText);
  QPalette palette = m_text->palette();
  palette.setColor(QPalette::WindowText, AuthTones::nearBlack());
  m_text->setPalette(palette);
  QFont tipFont = m_text->font();
  tipFont.setPixelSize(qRound(s(this, 20)));
  tipFont.setWeight(QFont::Medium);
  m_text->setFont(tipFont);
  // The effect sits on the label alone, so the card and its badge stay solid while a new tip fades
  // in.
  m_text->setGraphicsEffect(m_fade);
  m_fade->setOpacity(1);
  column->addWidget(m_text);

  m_fadeIn->setDuration(kTipFadeMs);
  m_fadeIn->setStartValue(0.0);
  m_fadeIn->setEndValue(1.0);
  connect(m_fadeIn, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { m_fade->setOpacity(v.toReal()); });

  // A change of language replaces the list but keeps m_index, so the same tip stays up in the new
  // language, without a fade.
  consumer.render([this, badgeText] {
    const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
    badgeText->setText(l10n.text(kUsefulForYou));
    m_tips = pinTips(l10n);
    showTip(false);
  });
  // m_index only counts up, and tip() wraps it. Unlike the badge's timer, this one is not tied to
  // visibility, so the tips also move on while the card is hidden.
  m_timer = m_timers->periodic(interval, [this] {
    ++m_index;
    showTip(true);
  });
}

PinTipsTicker::~PinTipsTicker() = default;

QString PinTipsTicker::tip() const {
  // The test also guards the remainder below against a division by zero. With 11 tips, index 11
  // gives the first one again.
  if (m_tips.isEmpty()) return {};
  return m_tips.at(m_index % m_tips.size());
}

int PinTipsTicker::widthFor(int available) const {
  // The smaller of the scaled maximum and 80 % of the offer: with a scaled maximum of 630, an
  // offer of 700 gives 560 and an offer of 1000 gives 630.
  return qRound(std::min(s(this, m_maxWidth), 0.8 * available));
}

void PinTipsTicker::showTip(bool animate) {
  setVisible(!m_tips.isEmpty());
  const QString next = tip();
  // The label reads rich text for the sake of the line height, so the tip is escaped; otherwise a
  // "<" in it would be taken as markup.
  const QString html =
      QStringLiteral("<p style=\"line-height:135%\">%1</p>").arg(next.toHtmlEscaped());
  if (m_text->text() == html) return;  // only a changed tip fades in
  m_text->setText(html);
  // text() now returns the markup, so the plain tip is kept beside it as a property.
  m_text->setProperty("tip", next);
  if (animate) {
    m_fadeIn->stop();
    m_fade->setOpacity(0);
    m_fadeIn->start();
  }
  updateGeometry();
}

int PinTipsTicker::heightForWidth(int width) const {
  // The layout's total includes its margins and the tip wrapped at this width, so a narrower card
  // comes out taller.
  return layout()->totalHeightForWidth(width);
}

QSize PinTipsTicker::sizeHint() const {
  const int w = qRound(s(this, m_maxWidth));
  return {w, heightForWidth(w)};
}

void PinTipsTicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), 18, 18);
  painter.setPen(Qt::NoPen);
  painter.setBrush(AuthTones::card());
  painter.drawPath(card);
  QColor pill = AuthTones::chromeTip();
  pill.setAlphaF(0.14);
  painter.setBrush(pill);
  // The badge widget has no background of its own; the card paints the tinted pill under it from
  // its laid-out geometry.
  const QRectF badge = QRectF(m_badge->geometry());
  painter.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
}

// --- PinSplitLayout ---

PinSplitLayout::PinSplitLayout(Consumer& consumer, QWidget* panel, QWidget* backButton,
                               std::vector<QWidget*> actions, QWidget* parent)
    : QWidget(parent),
      m_photo(new PinBackground(this)),
      m_tips(makeConsumerWidget<PinTipsTicker>(
          consumer.container(), std::chrono::milliseconds(kTipInterval), kTipMaxWidth, this)),
      m_side(new QScrollArea(this)),
      m_content(new QWidget),
      m_badge(makeConsumerWidget<PinSupportBadge>(consumer.container(), false)),
      m_back(backButton) {
  setObjectName(QStringLiteral("pin-split-layout"));
  m_side->setObjectName(QStringLiteral("pin-split-side"));
  m_side->setFrameShape(QFrame::NoFrame);
  m_side->setWidgetResizable(true);
  m_side->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette palette = m_side->palette();
  palette.setColor(QPalette::Window, AuthTones::chromePanel());
  m_side->setPalette(palette);
  m_side->setAutoFillBackground(true);
  // The area and its viewport fill themselves separately, so both get the panel colour.
  m_side->viewport()->setPalette(palette);
  m_side->viewport()->setAutoFillBackground(true);

  m_content->setObjectName(QStringLiteral("pin-split-content"));
  auto* column = new QVBoxLayout(m_content);  // margins set in place()
  column->setSpacing(0);
  // Together with the stretch at the end, this centres the panel and the badge when the area is
  // taller than they need.
  column->addStretch(1);
  panel->setObjectName(QStringLiteral("pin-split-panel"));
  column->addWidget(panel);
  column->addSpacing(qRound(s(this, 24)));
  m_badge->setObjectName(QStringLiteral("pin-split-badge"));
  column->addWidget(m_badge);
  column->addStretch(1);
  m_side->setWidget(m_content);
  // setWidget() has just turned this fill on, so it must be turned off after that call for the
  // viewport's colour to show through.
  m_content->setAutoFillBackground(false);

  if (m_back) {
    m_back->setParent(this);
    m_back->raise();
  }
  if (!actions.empty()) {
    m_actions = new QWidget(this);
    m_actions->setObjectName(QStringLiteral("pin-split-actions"));
    auto* row = new QHBoxLayout(m_actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const int gap = qRound(10 * s(this, 1));
    for (QWidget* action : actions) {
      row->addWidget(action, 0, Qt::AlignVCenter);
      row->addSpacing(gap);  // the last one too
    }
    m_actions->raise();
  }
}

// Takes 38 % of the width, held between 420 and 560 times the scale, but at most half the window.
// At scale 1, 1200 gives 456, 1000 gives 420 instead of 380, 1600 gives 560 instead of 608, and
// 800 gives 400 because half the window is less than 420. The scale must not be negative, or the
// bounds of the clamp would change places.
double PinSplitLayout::panelWidthFor(double width, double globalScale) {
  const double wanted = std::clamp(0.38 * width, 420 * globalScale, 560 * globalScale);
  return std::max(0.0, std::min(wanted, width / 2));
}

void PinSplitLayout::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

// place() looks the safe-area scope up anew, so showing the layout picks up a scope that was not
// there at the last resize.
void PinSplitLayout::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  place();
}

// Keeps at most one scope connected. Without the early return each place() would add another
// connection, and without the disconnect a former scope would still trigger placing. m_safeArea is
// a QPointer, so it turns null by itself when the scope is destroyed.
void PinSplitLayout::followSafeArea() {
  SafeAreaScope* scope = SafeAreaScope::nearest(this);
  if (scope == m_safeArea) return;
  if (m_safeArea) disconnect(m_safeArea, nullptr, this, nullptr);
  m_safeArea = scope;
  if (scope != nullptr) connect(scope, &SafeAreaScope::changed, this, [this] { place(); });
}

// The order matters: the split decides whether a corner control stands over the panel, the
// controls decide where the panel starts, and the panel's height decides the badge's mode.
void PinSplitLayout::place() {
  followSafeArea();
  const QRect safe = SafeAreaScope::safeRect(this);
  const int panelWidth = qRound(panelWidthFor(width(), s(this, 1)));
  const int wide = width() - panelWidth;
  m_panelLeft = wide;
  m_photo->setGeometry(0, 0, wide, height());

  const int edge = qRound(s(this, 16));
  // The floating controls over the panel keep the strip they stand in: the
  // panel's content starts below them, so that it never slides under them.
  int reserved = 0;
  if (m_back) {
    m_back->adjustSize();
    m_back->move(safe.left() + edge, safe.top() + edge);
    // right() and bottom() name the last pixel inside, so >= means at least one column lies over
    // the panel, and bottom() + 1 is the first free row. A button that stays over the photo
    // reserves nothing.
    if (m_back->geometry().right() >= wide) reserved = m_back->geometry().bottom() + 1;
  }
  if (m_actions) {
    m_actions->adjustSize();
    // With a safe area ending at pixel 1199, an edge of 16 and a row 150 wide, the row starts at
    // 1200 - 16 - 150 = 1034. The row's own trailing gap moves the last action further in.
    m_actions->move(safe.right() + 1 - edge - m_actions->width(), safe.top() + edge);
    if (m_actions->geometry().right() >= wide) {
      reserved = std::max(reserved, m_actions->geometry().bottom() + 1);
    }
  }
  m_side->setGeometry(wide, reserved, panelWidth, height() - reserved);

  // The grey reaches the edges; what it holds keeps inside the safe area.
  const int across = qRound(s(this, 28));
  const int down = qRound(s(this, 24));
  // Adds only the part of each inset that the panel does not already clear: with a safe top of 30,
  // a reserved strip of 70 leaves 0 to add, while no strip leaves 30.
  const QMargins unsafe(std::max(0, safe.left() - wide), std::max(0, safe.top() - reserved),
                        std::max(0, width() - 1 - safe.right()),
                        std::max(0, height() - 1 - safe.bottom()));
  m_content->layout()->setContentsMargins(across + unsafe.left(), down + unsafe.top(),
                                          across + unsafe.right(), down + unsafe.bottom());
  const int contentHeight = m_side->height() - unsafe.top() - unsafe.bottom() - 2 * down;
  // The height comes from the area and not from its content, so the badge's change of mode cannot
  // tip this test back the other way.
  m_badge->setCompact(contentHeight < 700 * s(this, 1));

  // The width comes first because the wrapped text's height depends on it. The card is anchored at
  // its bottom and grows upwards: 120 tall in a window of 800, it starts at 800 - 41 - 120 = 639.
  const int tipsWidth = m_tips->widthFor(wide - 20);
  const int tipsHeight = m_tips->heightForWidth(tipsWidth);
  m_tips->setGeometry(10, height() - 41 - tipsHeight, tipsWidth, tipsHeight);
  update();
}

void PinSplitLayout::paintEvent(QPaintEvent*) {
  // The strip above the panel that the floating controls keep.
  QPainter(this).fillRect(QRect(m_panelLeft, 0, width() - m_panelLeft, height()),
                          AuthTones::chromePanel());
}

}  // namespace cashier

#include "moc_pin_chrome.cpp"
