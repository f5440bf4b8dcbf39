#pragma once

// The till around one terminal screen for the main road benchmarks, made in
// main_road_rig.cpp and walked through one order in main_road_rig_steps.cpp:
// with the terminal, the providers and the benchmarks' own replay in one file
// its compile took more memory than one may take.

#include <map>
#include <memory>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "bench/cashier/bench_till.h"
#include "cashier/core/providers/provider_subscription.h"
#include "test_support/pos_server_double.h"

namespace cashier {
class CashierTerminal;
class CurrentOrderNotifier;
class Navigator;
}  // namespace cashier
namespace test_support {
class FakeFloorPlanRepository;
class FakePrintService;
}  // namespace test_support

namespace bench {

class OrdersDouble;

struct MainRoadRig {
  MainRoadRig();
  // The rig goes at exit, after the main thread's Qt data: a shown window
  // destroyed then reads freed memory, so it is left to the process's end.
  ~MainRoadRig();

  cashier::CurrentOrderNotifier& engine();

  // A cashier's finger does not search the window: a control found once is
  // tried first while it lives, and one not shown yet is looked for only
  // inside the dialog on top, so that no walk over every widget of the
  // window, which no till pays, counts as the till's time.
  QWidget* find(const QString& name);
  bool tap(const QString& name);

  // One order from its creation to the terminal left; false when a step
  // did not happen.
  bool oneOrder();

  // Before the till, whose overrides and server routes they are.
  std::shared_ptr<test_support::FakePrintService> printer;
  std::shared_ptr<test_support::FakeFloorPlanRepository> floorPlan;
  std::unique_ptr<OrdersDouble> orders;
  BenchTill till;
  test_support::PosServerDouble& server;
  cashier::ProviderContainer& container;
  cashier::ProviderSubscription activeOrders;
  std::unique_ptr<cashier::Navigator> navigator;
  cashier::CashierTerminal* terminal = nullptr;
  int backs = 0;
  std::map<QString, QPointer<QWidget>> found;
  /// What the first order sent, for the bare replay.
  std::vector<test_support::PosRequest> firstOrder;
};

}  // namespace bench
