/*
 * Builds the window a queue board is tested in and the means to drive it. SetUp replaces the base
 * fixture's container with one whose open orders come from a stream the test feeds, then nests a
 * navigator inside the settings scope of a shown window. A test then opens the board and publishes
 * orders, which travel through the stream and the container to the cards. Opening comes before
 * resizing, which waits on the board's own width.
 */
#include "cashier/features/queue/tests/queue_board_fixture.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestsystem.h>

#include <QVBoxLayout>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/features/queue/presentation/queue_board_view.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"

namespace cashier {

using core::OrderStatus;
using core::OrderType;
using core::QueueColumn;
using core::QueueKind;

// The number is built from the id without its first character, so "o12" becomes "A-12"; an empty
// id would make substr throw. A ticket 3 minutes old is dated 08:57 UTC and holds one line of
// quantity 2.
core::Order queueTicket(const std::string& id, OrderType type, OrderStatus status, int minutesAgo) {
  core::Order o = sampleOrder(
      id, status,
      core::DateTime::utc(2025, 3, 5, 9, 0, 0).subtract(std::chrono::minutes(minutesAgo)));
  o.orderType = type;
  o.orderNumber = "A-" + id.substr(1);
  o.items = {sampleLine(id + "-l1", 2)};
  return o;
}

void QueueBoardViewTest::SetUp() {
  OrderActionsTest::SetUp();
  // The base has already made a service and a container. Both are dropped here because overrides
  // are handed over when a container is constructed.
  service.reset();
  container.reset();
  if (demo) {
    const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
    // The demo adapter runs on the same virtual timers as the rest, so its delays pass when the
    // test advances them.
    client = std::make_shared<ApiClient>(
        config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers));
  }
  // Comes after the demo branch, so that the overrides are made with the client that was chosen
  // there.
  std::vector<Override> overrides = baseOverrides(client);
  overrides.push_back(activeOrdersProvider.overrideWith([this](Ref&) { return active.stream(); }));
  // `tables` is read when the provider is built, not here, so a test can still fill it after
  // SetUp, as long as it does so before opening the board.
  overrides.push_back(tablesProvider.overrideWith(
      [this](Ref&) -> std::optional<std::vector<core::RestaurantTable>> { return tables; }));
  // Added last and moved out, so the entries of moreOverrides are spent after this loop.
  for (Override& more : moreOverrides) overrides.push_back(std::move(more));
  container = std::make_unique<ProviderContainer>(std::move(overrides));
  scope = makeConsumerWidget<PosSettingsScope>(*container, &window);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scope);
  navigator = new Navigator(timers);
  scope->setChild(navigator);
  ui_kit::AppTheme::light().applyTo(&window);
  colors = ui_kit::AppColorsScope::install(navigator, ui_kit::AppColorTokens::light());
  window.resize(1280, 800);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Being exposed is not enough: the scale in force also follows the window's size, so tests wait
  // until the scope has learnt it.
  ASSERT_TRUE(test_support::waitUntil([&] { return scope->windowSize().has_value(); }));
}

void QueueBoardViewTest::TearDown() {
  window.hide();
  test_support::waitUntilQuiet();
  OrderActionsTest::TearDown();
}

QueueBoardView* QueueBoardViewTest::open(QueueKind kind) {
  core::User user;
  user.id = "e1";
  core::Shift shift;
  shift.id = "s1";
  board = makeConsumerWidget<QueueBoardView>(*container, kind, user, shift);
  (void)navigator->push(pageRoute(board, QStringLiteral("queue")));
  EXPECT_TRUE(test_support::waitUntil([&] { return board->isVisible(); }));
  return board;
}

void QueueBoardViewTest::publish(std::vector<core::Order> orders) {
  active.add(core::List<core::Order>(std::move(orders)));
  // The flush passes the new list on to those who watch it, and the event pass lets the widgets
  // react. Cards may still be made later, which is why tests wait for them.
  container->flush();
  QCoreApplication::processEvents();
}

void QueueBoardViewTest::resizeTo(int width, int height) {
  window.resize(width, height);
  // Just the width is waited for, since that is what decides the layout.
  ASSERT_TRUE(test_support::waitUntil([&] { return board->width() == width; })) << board->width();
}

void QueueBoardViewTest::setScale(double k) {
  updateSettings(navigator, [k](const PosSettings& now) {
    return now.copyWith([k](PosSettings& c) { c.globalScale = k; });
  });
  // A new scale changes sizes all over the board, so this returns once the event loop has settled.
  test_support::waitUntilQuiet();
}

void QueueBoardViewTest::setLanguage(const char* code) {
  (void)finish(container->read(localeProvider.notifier()).setLocale(AppLocale{code, {}}));
  container->flush();
  QCoreApplication::processEvents();
}

}  // namespace cashier
