// The steps of one order on the main road rig's terminal, apart from the
// rig's making, so that neither compile comes near the memory one may take.
#include <string>

#include <QtTest/qtestmouse.h>
#include <QCoro/QCoroTask>

#include "bench/cashier/main_road_orders_double.h"
#include "bench/cashier/main_road_rig.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "test_support/fake_floor_plan_repository.h"
#include "test_support/wait_until.h"

namespace bench {

namespace {

core::Product product(const std::string& id) {
  core::Product p;
  p.id = id;
  p.deviceId = "srv";
  p.name = "Osh " + id;
  p.price = 30000;
  p.categoryId = "c1";
  return p;
}

}  // namespace

QWidget* MainRoadRig::find(const QString& name) {
  QPointer<QWidget>& known = found[name];
  if (known && known->isVisibleTo(navigator.get())) return known;
  // The controls tapped are the dialogs': until one is on top, there is
  // nothing to look for, and then only inside it.
  const cashier::Route* top = navigator->top();
  if (top == nullptr || top->isPage() || top->content() == nullptr) return nullptr;
  for (QWidget* w : top->content()->findChildren<QWidget*>(name)) {
    if (w->isVisibleTo(navigator.get())) {
      known = w;
      return w;
    }
  }
  return nullptr;
}

bool MainRoadRig::tap(const QString& name) {
  if (!test_support::waitOnLoopUntil([&] { return find(name) != nullptr; })) return false;
  QWidget* w = find(name);
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  return true;
}

bool MainRoadRig::oneOrder() {
  orders->nextOrder();
  const int left = backs;
  // The table is freed after payment.
  const size_t tablesPatched = floorPlan->patches().size();
  if (!QCoro::waitFor(engine().createOrder(core::OrderType::dineIn, std::string("t1"), 2))) {
    return false;
  }
  if (!QCoro::waitFor(engine().addItem(1, product("p1")))) return false;
  if (!QCoro::waitFor(engine().addItem(1, product("p2")))) return false;
  QCoro::waitFor(terminal->_saveAndSendToKitchen());
  QCoro::waitFor(terminal->_printPreReceipt());
  terminal->_showPaymentDialog();
  if (!tap(QStringLiteral("payment-method-cash"))) return false;
  if (!tap(QStringLiteral("payment-take"))) return false;
  if (!tap(QStringLiteral("paid-close"))) return false;
  if (!test_support::waitOnLoopUntil([&] { return backs > left; })) return false;
  return floorPlan->patches().size() > tablesPatched;
}

}  // namespace bench
