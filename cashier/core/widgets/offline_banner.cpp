/*
 * Shows the state of the connection in a coloured strip that slides open when the link is not up
 * and shut when it is. OfflineBannerScope keeps the demo flag and the last link state, and a
 * change to either ends in apply(), which hands the banner a state, or none in demo mode.
 * OfflineBanner has OfflineBar take on the colour, icon and text, then animates its own fixed
 * height to fit. The bar keeps its full height throughout, and the banner around it does the
 * clipping.
 */
#include "cashier/core/widgets/offline_banner.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <utility>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/l10n/core/offline_banner_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/banner_tones.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"

namespace cashier {

namespace {

using namespace offlineBannerTexts;

// Fixed: the bar looks the same whatever the settings scale.
constexpr int kIconSize = 16;
constexpr int kTextSize = 12;
constexpr int kPadX = 12;
constexpr int kPadY = 6;
constexpr int kGap = 8;
constexpr int kResizeMs = 200;

// The CSS ease-out: fast at first, slowing to the end.
QEasingCurve easeOut() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
  return curve;
}

}  // namespace

OfflineBar::OfflineBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("offline-bar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kPadX, kPadY, kPadX, kPadY);
  row->setSpacing(kGap);
  row->addStretch();
  m_icon = new ui_kit::IconView(ui_kit::Icon::cloudOff, kIconSize, ui_kit::BannerTones::ink());
  row->addWidget(m_icon);
  m_text = new ui_kit::ElidedLabel;
  m_text->setObjectName(QStringLiteral("offline-bar-text"));
  QFont font = m_text->font();
  font.setPixelSize(kTextSize);
  font.setWeight(QFont::DemiBold);
  m_text->setFont(font);
  QPalette white = m_text->palette();
  white.setColor(QPalette::WindowText, ui_kit::BannerTones::ink());
  m_text->setPalette(white);
  row->addWidget(m_text);
  row->addStretch();
}

void OfflineBar::show(const WsConnectionState& state, const AppLocalizations& l10n) {
  switch (state.status) {
    case WsConnectionStatus::connecting:
      m_background = ui_kit::BannerTones::connecting();
      m_icon->setIcon(ui_kit::Icon::sync);
      // With 0 attempts this is the plain connecting text; with 3 it is the reconnect text
      // followed by 3 and an ellipsis.
      m_text->setText(state.reconnectAttempts < 1
                          ? l10n.text(kConnecting)
                          : l10n.text(kReconnect) + QString::number(state.reconnectAttempts) +
                                QChar(0x2026));
      break;
    case WsConnectionStatus::error:
      m_background = ui_kit::BannerTones::noConnection();
      m_icon->setIcon(ui_kit::Icon::cloudOff);
      m_text->setText(l10n.text(kNoConnection));
      break;
    case WsConnectionStatus::disconnected:
    case WsConnectionStatus::connected:  // never shown; the grey look if asked
      m_background = ui_kit::BannerTones::offline();
      m_icon->setIcon(ui_kit::Icon::cloudOff);
      m_text->setText(l10n.text(kOffline));
      break;
  }
  update();
}

QString OfflineBar::text() const {
  return m_text->text();
}

void OfflineBar::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), m_background);
}

OfflineBanner::OfflineBanner(QWidget* parent)
    : QWidget(parent), m_bar(new OfflineBar(this)), m_size(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("offline-banner"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_size->setObjectName(QStringLiteral("offline-banner-size"));
  m_size->setDuration(kResizeMs);
  m_size->setEasingCurve(easeOut());
  connect(m_size, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setFixedHeight(value.toInt()); });
  setFixedHeight(0);
}

// Gives the height the banner is heading for; the fixed height holds the one reached so far.
QSize OfflineBanner::sizeHint() const {
  return {m_bar->sizeHint().width(), m_height};
}

void OfflineBanner::show(const std::optional<WsConnectionState>& state,
                         const AppLocalizations& l10n) {
  if (!state) {
    // A running animation would go on setting the height after this, so it is stopped first.
    // Marking the banner as placed lets a later state slide it open from 0.
    m_size->stop();
    m_placed = true;
    m_height = 0;
    setFixedHeight(0);
    return;
  }
  const bool shown = state->status != WsConnectionStatus::connected;
  // The bar is filled before its height is measured. On connected it is left alone, so it keeps
  // its last colour and text while it slides shut.
  if (shown) m_bar->show(*state, l10n);
  animateTo(shown ? m_bar->sizeHint().height() : 0);
}

void OfflineBanner::animateTo(int height) {
  // The first state sets the height at once, so a banner needed from the start does not slide in.
  if (!std::exchange(m_placed, true)) {
    m_height = height;
    setFixedHeight(height);
    return;
  }
  // Going from connecting to error, say, changes the look but usually not the height, and an
  // animation under way towards it runs on undisturbed.
  if (height == m_height) return;
  m_height = height;
  m_size->stop();
  // Starts from the height reached so far: a bar of 28 caught at 15 while closing opens again from
  // 15, without a jump.
  m_size->setStartValue(this->height());
  m_size->setEndValue(height);
  m_size->start();
}

void OfflineBanner::resizeEvent(QResizeEvent*) {
  // Held at the top: a shrinking banner cuts the bar off from below.
  m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
}

OfflineBannerScope::OfflineBannerScope(Consumer& consumer, QWidget* child, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_banner(new OfflineBanner), m_child(child) {
  setObjectName(QStringLiteral("offline-banner-scope"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_banner);
  // A desktop window has no top inset for the bar to take from the child.
  if (child != nullptr) column->addWidget(child, 1);

  // The localizations are watched for the sake of the change alone; apply() reads them itself.
  // Without a saved config the demo flag is false.
  m_consumer.render([this] {
    const auto saved = m_consumer.watch(connectionConfigProvider);
    m_demo = saved && saved->demo;
    (void)m_consumer.watch(appLocalizationsProvider);
    apply();
  });
  // Every state is shown as it comes, not only the last one of a turn.
  m_consumer.listen(
      wsConnectionStateProvider,
      [this](const AsyncValue<WsConnectionState>& next) {
        // An update that carries no value leaves the last known state in place.
        if (next.hasValue()) m_state = *next.value();
        apply();
      },
      true);
}

void OfflineBannerScope::apply() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  // Demo mode hides the banner but m_state is still kept up to date, so the present link state is
  // at hand when demo mode ends.
  if (m_demo) {
    m_banner->show(std::nullopt, l10n);
    return;
  }
  // Until the link has said anything it counts as disconnected.
  m_banner->show(m_state.value_or(WsConnectionState{}), l10n);
}

}  // namespace cashier

#include "moc_offline_banner.cpp"
