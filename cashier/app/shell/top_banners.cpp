/*
 * Stacks four banners in a column without gaps and gives the remaining height to a replaceable
 * child. A single render callback watches the connection, the ready-banner flag, the timer factory
 * and the current shift. From them it decides which strip pads for the top inset and whether the
 * child has to do so itself.
 */
#include "cashier/app/shell/top_banners.h"

#include <QVBoxLayout>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/discovery/presentation/demo_mode.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_banner.h"
#include "cashier/features/pos/providers/ready_banner_visible_provider.h"
#include "cashier/features/shifts/domain/stale_shift.h"
#include "cashier/features/shifts/presentation/stale_shift_banner.h"
#include "cashier/features/updates/presentation/update_banner.h"

namespace cashier {

TopBanners::TopBanners(Consumer& consumer, QWidget* parent) : QWidget(parent) {
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  ProviderContainer& container = consumer.container();
  m_column->addWidget(makeConsumerWidget<DemoBanner>(container, this));
  m_column->addWidget(makeConsumerWidget<UpdateBanner>(container, this));
  auto* staleBanner = makeConsumerWidget<StaleShiftBanner>(container, this);
  m_column->addWidget(staleBanner);
  auto* readyBanner = makeConsumerWidget<ReadyDishesBanner>(container, true, this);
  m_column->addWidget(readyBanner);
  consumer.render([this, &consumer, staleBanner, readyBanner] {
    const auto connection = consumer.watch(connectionConfigProvider);
    const bool demo = connection && connection->demo;
    const bool ready = consumer.watch(readyBannerVisibleProvider);
    const auto now = consumer.watch(timerFactoryProvider)->clock().now().toLocal();
    const bool stale = isStaleShift(consumer.watch(currentShiftProvider), now);
    // Only the topmost strip keeps clear of the top inset; the demo strip
    // already does.
    staleBanner->setPadTopInset(!demo);
    // With a stale shift and no demo mode, the stale strip pads, this one does not, and the child
    // need not either. The update banner takes no part in the decision.
    readyBanner->setPadTopInset(!demo && !stale);
    m_childKeepsTopInset = !(demo || ready || stale);
  });
}

void TopBanners::setChild(QWidget* child) {
  // Setting the same child again must stop here, or the next line would delete the widget that is
  // about to be added.
  if (m_child == child) return;
  delete m_child;
  m_child = child;
  // The stretch of 1 gives the child the spare height. A null child just leaves the banners.
  if (child != nullptr) m_column->addWidget(child, 1);
}

}  // namespace cashier

#include "moc_top_banners.cpp"
