/*
 * Serves a small cached menu to the terminal, drives it with mouse clicks and reads the result
 * back from the engine's order. A test that changes products, combos or permissions calls
 * `rebuildMenu` afterwards, then opens an order and shows the terminal. `run` returns when its
 * task ends or a combo dialog opens; `choose` answers that dialog and waits for the engine. The
 * readers copy the lines at the time of the call, so they are called again after each change.
 */
#include "cashier/features/pos/tests/terminal_combos_fixture.h"
#include "cashier/features/pos/presentation/controllers/terminal_layout.h"

#include <qtestmouse.h>
#include <QAbstractButton>
#include <QVariantAnimation>

#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"
#include "cashier/features/pos/tests/terminal_combos_menu.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

#undef slots

namespace cashier {

ComboTest::ComboTest() : m_menu(std::make_unique<ComboMenuFeeds>()) {}

ComboTest::~ComboTest() = default;

void ComboTest::SetUp() {
  TerminalTest::SetUp();
  core::Product kebab = productOf("kebab", 120000);
  // Sold by weight, so its order lines carry a weight for the tests to compare.
  kebab.productType = core::ProductType::weighted;
  kebab.pricePerKg = 120000;
  products = {productOf("plov", 45000), productOf("manti", 40000), productOf("tea", 8000), kebab,
              productOf("bread", 4000)};
  combos = {lunch(), grill()};
  rebuildMenu();
}

void ComboTest::TearDown() {
  // The feeds are let go before the base fixture is torn down, in the same order as in
  // `rebuildMenu`.
  m_menu->release();
  TerminalTest::TearDown();
}

std::vector<Override> ComboTest::moreOverrides() {
  return m_menu->overrides();
}

void ComboTest::rebuildMenu() {
  // Lets go of the feeds before the container is replaced. The new container must exist before the
  // menu is served into it, and the flush then passes the menu on.
  m_menu->release();
  rebuild();
  m_menu->serve(*container, products, combos);
  container->flush();
}

void ComboTest::openOrder(std::vector<core::OrderItem> lines, std::optional<int64_t> guests) {
  openOwnOrder(std::move(lines), core::OrderStatus::confirmed, guests);
}

CashierTerminal& ComboTest::showTerminal(bool phone) {
  CashierTerminal& shown = show(inputsFor(staff("w1")));
  navigator->resize(phone ? 420 : 1280, phone ? 860 : 800);
  EXPECT_TRUE(
      test_support::waitUntil([&] { return shown.parts().layout.showsMobileLayout() == phone; }));
  settle();
  if (phone) {
    tap(&shown, QStringLiteral("order-screen-tab-cart"));
    // The pages move over their motion, stepped to its end.
    QVariantAnimation* motion = shown.parts().layout.mobileScreen()->pageController()->motion();
    motion->setCurrentTime(motion->duration());
    settle();
  }
  return shown;
}

void ComboTest::run(QCoro::Task<> task) {
  auto running = test_support::startTask(std::move(task));
  // A task that opens the dialog stays unfinished until a choice is made, so waiting for its end
  // alone would run into the time limit.
  test_support::waitUntil([&] { return running->done || comboModal(); });
  settle();
}

void ComboTest::waitForEngine() {
  test_support::waitUntil([&] { return engine()._queueIdle() && !current().inFlight; });
  settle();
}

QWidget* ComboTest::comboModal() {
  return navigator->findChild<QWidget*>(QStringLiteral("combo-modal"));
}

void ComboTest::tap(QWidget* within, const QString& name) {
  // A failed assertion leaves only this function; the calling test goes on, so later checks may
  // fail as well.
  ASSERT_NE(within, nullptr) << name.toStdString();
  auto* button = within->findChild<QAbstractButton*>(name);
  ASSERT_NE(button, nullptr) << name.toStdString();
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
}

void ComboTest::choose(std::vector<const char*> options) {
  for (const char* option : options) tap(comboModal(), QString::fromLatin1(option));
  tap(comboModal(), QStringLiteral("combo-modal-confirm"));
  waitForEngine();
}

std::vector<core::OrderItem> ComboTest::lines() {
  // Without an order the list is empty, which leaves `instances` and `describe` empty too.
  if (!current().order) return {};
  return {current().order->items.begin(), current().order->items.end()};
}

std::set<std::string> ComboTest::instances() {
  std::set<std::string> ids;
  for (const auto& line : lines()) {
    if (line.comboInstanceId) ids.insert(*line.comboInstanceId);
  }
  return ids;
}

std::vector<std::string> ComboTest::describe(const std::string& id) {
  std::vector<std::string> out;
  for (const auto& line : lines()) {
    // A line outside any combo has no instance id and so never equals `id`.
    if (line.comboInstanceId != id) continue;
    out.push_back(line.productId + " " + std::to_string(static_cast<int64_t>(line.totalPrice)) +
                  "×" + std::to_string(line.quantity));
  }
  return out;
}

}  // namespace cashier
