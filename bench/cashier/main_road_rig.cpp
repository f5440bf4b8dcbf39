#include "bench/cashier/main_road_rig.h"

#include <string>

#include <QtTest/qtestsystem.h>

#include "bench/cashier/main_road_orders_double.h"
#include "bench/cashier/main_road_till.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/frame_pacer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "test_support/fake_floor_plan_repository.h"
#include "test_support/fake_print_service.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace bench {

namespace {

core::User cashierUser() {
  core::User u;
  u.id = "w1";
  u.deviceId = "srv";
  u.name = "Aziza";
  u.role = core::UserRole::cashier;
  u.pin = "1234";
  return u;
}

}  // namespace

MainRoadRig::MainRoadRig()
    : printer(std::make_shared<test_support::FakePrintService>()),
      floorPlan(std::make_shared<test_support::FakeFloorPlanRepository>()),
      till({.user = cashierUser(),
            .served = true,
            .overrides = mainRoadOverrides(cashierUser(), printer, floorPlan)},
           [this](test_support::PosServerDouble& server) {
             orders = std::make_unique<OrdersDouble>(server);
           }),
      server(*till.server),
      container(*till.container) {
  connectMainRoadTill(container, server);
  // The open orders are known before the first table is released, as the
  // floor plan's watch makes them in the till.
  activeOrders = container.listen(cashier::activeOrdersProvider, [](const auto&, const auto&) {});
  (void)test_support::waitOnLoopUntil(
      [&] { return container.read(cashier::activeOrdersProvider).hasValue(); });
  navigator = std::make_unique<cashier::Navigator>(till.timers);
  ui_kit::AppTheme::light().applyTo(navigator.get());
  navigator->resize(1280, 800);
  cashier::CashierTerminal::Inputs inputs;
  inputs.user = cashierUser();
  inputs.tableId = "t1";
  inputs.onBack = [this] { ++backs; };
  terminal = cashier::makeConsumerWidget<cashier::CashierTerminal>(container, inputs);
  (void)navigator->push(cashier::pageRoute(terminal, QStringLiteral("terminal")));
  // As the till paces its window.
  cashier::FramePacer::install(navigator.get(), till.timers);
  navigator->show();
  (void)QTest::qWaitForWindowExposed(navigator.get());
}

MainRoadRig::~MainRoadRig() {
  (void)navigator.release();
}

cashier::CurrentOrderNotifier& MainRoadRig::engine() {
  return till.engine();
}

}  // namespace bench
