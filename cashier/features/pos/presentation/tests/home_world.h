#pragma once

// A themed window over a container whose dashboard sources (open orders,
// tables, today's reservations) are each given or held back, with the staff
// who look at it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/l10n/app_locale.h"
#include "core/models/order.h"
#include "core/models/shift.h"
#include "core/models/user.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"

namespace cashier {

class AppLocalizations;

core::User staff(const std::string& id, core::UserRole role,
                 std::vector<std::string> permissions = {}, std::string name = "Aziza Karimova");
core::Order activeOrder(const std::string& id, core::OrderType type, core::OrderStatus status);
/// Shift 12 of `userId`, started at 09:05 as held.
core::Shift dayShift(const std::string& userId);

/// Which of the dashboard's sources have a value; the open orders have one
/// once served.
struct HomeSources {
  bool tables = true;
  bool reservations = true;
};

class HomeWorld {
 public:
  explicit HomeWorld(HomeSources sources = HomeSources(),
                     std::optional<AppLocale> locale = std::nullopt);
  ~HomeWorld();

  void signIn(const core::User& user);
  /// The open orders, as the local store hands them on.
  void serveOrders(const std::vector<core::Order>& orders);
  /// Shows `screen` in the window at `size` and lets it settle.
  void show(QWidget* screen, QSize size);
  [[nodiscard]] const AppLocalizations& l10n();

  test_support::FakeClock clock{core::DateTime::local(2025, 3, 6, 12, 0, 0)};
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  StreamController<core::List<core::Order>> orders;
  std::unique_ptr<ProviderContainer> container;
  Navigator window{timers};
};

}  // namespace cashier
