#include "cashier/features/orders_overview/presentation/orders_overview_screen.h"

#include <utility>

#include "cashier/core/providers/consumer.h"

namespace cashier {

OrdersOverviewScreen::OrdersOverviewScreen(Consumer& consumer, OrdersOverviewScreenOptions options,
                                           QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_options(std::move(options)) {
  setObjectName(QStringLiteral("orders-overview-screen"));
}

OrdersOverviewScreen::~OrdersOverviewScreen() = default;

}  // namespace cashier
