#include "cashier/features/discovery/presentation/demo_mode.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/navigator_key.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/confirm_dialog.h"
#include "cashier/features/discovery/application/connection_monitor.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/discovery/demo_mode_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/discovery_tones.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"

namespace cashier {

using ui_kit::DiscoveryTones;

namespace {

using namespace demoModeTexts;
// Fixed, as the strip is the same on every screen.
constexpr int kIconSize = 16;
constexpr int kTextSize = 12;
constexpr int kPadX = 12;
constexpr int kPadY = 6;

QFont bannerFont(const QWidget* widget, QFont::Weight weight, bool underline) {
  QFont font = widget->font();
  font.setPixelSize(kTextSize);
  font.setWeight(weight);
  font.setUnderline(underline);
  return font;
}

}  // namespace

QCoro::Task<bool> confirmAndEnterDemo(QWidget* screen, ProviderContainer& container) {
  const AppLocalizations& l10n = *container.read(appLocalizationsProvider);
  const LifetimeGuard shown = screenGuard(screen);
  // Built before the wait: g++ 12 destroys an aggregate made inside a
  // co_await expression twice.
  ConfirmDialogTexts texts{l10n.text(kOpenTitle), l10n.text(kOpenBody),
                           l10n.text(commonTexts::kCancel), l10n.text(kOpenDemo)};
  auto asked = showConfirmDialog(screen, std::move(texts), QStringLiteral("demo-enter"));
  const std::optional<bool> yes = co_await std::move(asked);
  if (!yes.value_or(false) || !shown) co_return false;
  co_await container.read(connectionMonitorProvider.notifier()).enterDemo();
  co_return true;
}

DemoBanner::DemoBanner(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("demo-banner"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QPalette white = palette();
  white.setColor(QPalette::WindowText, DiscoveryTones::onDark());

  auto* row = new QHBoxLayout(this);
  // A desktop window has no system bar at the top to keep clear of.
  row->setContentsMargins(kPadX, kPadY, kPadX, kPadY);
  row->setSpacing(0);
  row->addStretch();
  row->addWidget(new ui_kit::IconView(ui_kit::Icon::science, kIconSize, DiscoveryTones::onDark()));
  row->addSpacing(8);
  m_text = new ui_kit::ElidedLabel;
  m_text->setObjectName(QStringLiteral("demo-banner-text"));
  m_text->setFont(bannerFont(this, QFont::DemiBold, false));
  m_text->setPalette(white);
  // Its natural width while there is room, less (cut) when there is not.
  row->addWidget(m_text);
  row->addSpacing(12);
  m_exit = new QLabel;
  m_exit->setObjectName(QStringLiteral("demo-banner-exit"));
  m_exit->setFont(bannerFont(this, QFont::Bold, true));
  m_exit->setPalette(white);
  m_exit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  row->addWidget(m_exit);
  row->addStretch();

  m_consumer.render([this] {
    const auto saved = m_consumer.watch(connectionConfigProvider);
    const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
    m_text->setText(l10n.text(kBannerText));
    m_exit->setText(l10n.text(kExitDemo));
    setVisible(saved && saved->demo);
  });
}

void DemoBanner::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), DiscoveryTones::demoBanner());
}

void DemoBanner::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    spawn(_confirmExit());
  }
}

QCoro::Task<> DemoBanner::_confirmExit() {
  ProviderContainer& container = m_consumer.container();
  const AppLocalizations& l10n = *container.read(appLocalizationsProvider);
  // The strip sits above the root navigator rather than in it.
  QWidget* context = Navigator::of(this);
  if (context == nullptr) context = cashierNavigatorKey().currentNavigator();
  if (context == nullptr) co_return;
  // Built before the wait: g++ 12 destroys an aggregate made inside a
  // co_await expression twice.
  ConfirmDialogTexts texts{l10n.text(kExitDemo), QString(), l10n.text(commonTexts::kCancel),
                           l10n.text(kExitDemo)};
  auto asked = showConfirmDialog(context, std::move(texts), QStringLiteral("demo-exit"));
  const std::optional<bool> yes = co_await std::move(asked);
  if (!yes.value_or(false)) co_return;
  co_await container.read(connectionMonitorProvider.notifier()).exitDemo();
}

}  // namespace cashier

#include "moc_demo_mode.cpp"
