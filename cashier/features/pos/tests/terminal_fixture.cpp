/*
 * Puts a CashierTerminal on a navigator page and keeps the provider container it reads from. SetUp
 * makes a first container from the fixture's locale, employees and overrides, so a test that
 * changes one of these calls rebuild() before show(). close() takes the pages down and clears
 * `terminal`; rebuild() and TearDown both start with it, so a page does not outlive the container
 * it was made from. The helpers that click or read lines go through `terminal` and need show()
 * first.
 */
#include "cashier/features/pos/tests/terminal_fixture.h"

#include <QLabel>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/tests/terminal_clicks.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/constants/app_constants.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {

core::User employeeWith(std::string id, core::UserRole role, std::string name,
                        std::vector<std::string> permissions) {
  core::User user = staff(std::move(id), std::move(permissions));
  user.role = role;
  user.name = std::move(name);
  return user;
}

core::OrderItem lineOf(std::string id, double price, int64_t quantity, std::optional<int64_t> guest,
                       bool takeaway) {
  core::OrderItem item;
  item.id = id;
  // Product id and name follow from the line's id: "l1" gives product "p-l1" and "Dish l1", so
  // lines with different ids are also different products.
  item.productId = "p-" + id;
  item.productName = "Dish " + id;
  item.unitPrice = price;
  item.quantity = quantity;
  item.totalPrice = price * static_cast<double>(quantity);
  item.guestNo = guest;
  item.takeaway = takeaway;
  return item;
}

TerminalTest::TerminalTest() : navigator(std::make_unique<Navigator>(timers)) {}

TerminalTest::~TerminalTest() = default;

void TerminalTest::SetUp() {
  OrderEngineTest::SetUp();
  core::AppConstants::setShowCurrency(true);
  // The navigator is the top-level window here, so the theme is applied to it and reaches the
  // pages pushed later.
  ui_kit::AppTheme::light().applyTo(navigator.get());
  navigator->setAutoFillBackground(true);
  rebuild();
}

void TerminalTest::TearDown() {
  close();
  OrderEngineTest::TearDown();
  // This switch is static and outlives the fixture, so it is set back for the tests that run next
  // in the same process.
  core::AppConstants::setShowCurrency(true);
}

void TerminalTest::setSettings(const std::string& json) {
  readSettings(settings, json);
}

void TerminalTest::rebuild() {
  // The terminal was made from the old container, so its page has to go before `container` is
  // replaced below.
  close();
  std::vector<Override> overrides = moreOverrides();
  overrides.push_back(employeesProvider.overrideWithValue(employees));
  container = makeContainer(client, std::move(overrides));
  // These states are written after the container is made and before flush(), so a terminal shown
  // later starts with this locale and with the test server's address.
  container->read(localeProvider.notifier()).setState(locale);
  container->read(connectionConfigProvider.notifier())
      .setState(ConnectionConfig{server.baseUrl().toString().toStdString(), "srv-1", "b-1",
                                 "till-1", std::nullopt, false});
  container->flush();
}

std::vector<Override> TerminalTest::moreOverrides() {
  return {};
}

void TerminalTest::close() {
  if (!navigator) return;
  // Hiding comes first, so the routes are taken off an unseen window, from the top one down.
  navigator->hide();
  while (!navigator->routes().empty()) navigator->removeRoute(navigator->routes().back());
  // The pointer goes with the page that held the terminal; show() sets it again.
  terminal = nullptr;
  settle();
}

void TerminalTest::openOwnOrder(std::vector<core::OrderItem> lines, core::OrderStatus status,
                                std::optional<int64_t> guests) {
  core::Order order = sampleOrder("o1", status);
  order.waiterId = "w1";
  order.guestCount = guests;
  order.items = core::List<core::OrderItem>(std::move(lines));
  // The handler holds its own copy of the order, since it runs after this method has returned.
  // Every request starts from that copy, and each answer carries version 2, one above the version
  // the order is opened at.
  server.route("PATCH", api("/orders/o1/items")).handle([order](const PosRequest& request) {
    return orderAnswer(withLinesSent(order, request), 2);
  });
  open(order, 1, true);
}

CashierTerminal& TerminalTest::show(CashierTerminal::Inputs inputs, int width, int height) {
  // A test's own onBack is kept; only without one are the back presses counted in `backs`.
  if (!inputs.onBack) inputs.onBack = [this] { ++backs; };
  terminal = makeConsumerWidget<CashierTerminal>(*container, std::move(inputs));
  // The size is set before the page is pushed, so the terminal is laid out at the asked width from
  // the start.
  navigator->resize(width, height);
  (void)navigator->push(pageRoute(terminal, QStringLiteral("terminal")));
  navigator->show();
  EXPECT_TRUE(waitForExposed(navigator.get()));
  settle();
  return *terminal;
}

CashierTerminal::Inputs TerminalTest::inputsFor(core::User user, core::OrderType type) {
  CashierTerminal::Inputs inputs;
  inputs.user = std::move(user);
  inputs.orderType = type;
  return inputs;
}

void TerminalTest::connectSocket() {
  timers->advance(std::chrono::milliseconds(0));
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_TRUE(server.waitForWsConnections(1));
}

void TerminalTest::push(const char* type, const std::string& payload) {
  pushEvent(server, type, payload);
}

QString TerminalTest::barText() {
  QWidget* bar = navigator->messageBars().current();
  if (!bar) return {};
  // The first label found inside the bar is taken as its message.
  auto* label = bar->findChild<QLabel*>();
  return label ? label->text() : QString();
}

QString TerminalTest::nextBarText() {
  settle();
  return barText();
}

void TerminalTest::dropBars() {
  while (navigator->messageBars().current()) navigator->messageBars().hideCurrent();
}

std::string TerminalTest::buttonState(const ui_kit::PosButton* button) {
  // A hidden button reads like a missing one, so "-" does not tell the two apart.
  if (!button || button->isHidden()) return "-";
  std::string out = button->options().label.toStdString();
  // Off means that no handler is set in the options; the widget's own enabled state is not asked.
  if (!button->options().onPressed) out += " (off)";
  return out;
}

void TerminalTest::clickRow(int row) {
  clickListRow(terminal->receiptColumn()->lines(), row);
  settle();
}

}  // namespace cashier
