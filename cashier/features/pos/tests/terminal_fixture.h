#pragma once

// The cashier terminal in a shown navigator over the real order engine: the
// POS-server double on loopback with its WebSocket, the real repository,
// outbox and database file, on virtual time.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/screenshot.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {

inline core::User employeeWith(std::string id, core::UserRole role, std::string name,
                               std::vector<std::string> permissions = {}) {
  core::User user = staff(std::move(id), std::move(permissions));
  user.role = role;
  user.name = std::move(name);
  return user;
}

inline core::OrderItem lineOf(std::string id, double price, int64_t quantity = 1,
                              std::optional<int64_t> guest = std::nullopt, bool takeaway = false) {
  core::OrderItem item;
  item.id = id;
  item.productId = "p-" + id;
  item.productName = "Dish " + id;
  item.unitPrice = price;
  item.quantity = quantity;
  item.totalPrice = price * static_cast<double>(quantity);
  item.guestNo = guest;
  item.takeaway = takeaway;
  return item;
}

class TerminalTest : public OrderEngineTest {
 protected:
  void SetUp() override {
    OrderEngineTest::SetUp();
    core::AppConstants::setShowCurrency(true);
    ui_kit::AppTheme::light().applyTo(navigator.get());
    navigator->setAutoFillBackground(true);
    rebuild();
  }
  void TearDown() override {
    close();
    OrderEngineTest::TearDown();
    core::AppConstants::setShowCurrency(true);
  }

  // A new container with the settings, tables, rooms and staff as they stand.
  void rebuild() {
    close();
    std::vector<Override> overrides = moreOverrides();
    overrides.push_back(employeesProvider.overrideWithValue(employees));
    container = makeContainer(client, std::move(overrides));
    container->read(localeProvider.notifier()).setState(locale);
    container->read(connectionConfigProvider.notifier())
        .setState(ConnectionConfig{server.baseUrl().toString().toStdString(), "srv-1", "b-1",
                                   "till-1", std::nullopt, false});
    container->flush();
  }

  /// What a suite puts into every container besides the staff.
  virtual std::vector<Override> moreOverrides() { return {}; }

  void close() {
    if (!navigator) return;
    navigator->hide();
    while (!navigator->routes().empty()) navigator->removeRoute(navigator->routes().back());
    terminal = nullptr;
    settle();
  }

  // `lines` as the order's own, at version 1 with its lock held; the server
  // takes every line list it is sent and answers it back.
  void openOwnOrder(std::vector<core::OrderItem> lines, core::OrderStatus status,
                    std::optional<int64_t> guests) {
    core::Order order = sampleOrder("o1", status);
    order.waiterId = "w1";
    order.guestCount = guests;
    order.items = core::List<core::OrderItem>(std::move(lines));
    server.route("PATCH", api("/orders/o1/items")).handle([order](const PosRequest& request) {
      core::Order answered = order;
      std::vector<core::OrderItem> items;
      const auto body = request.json();
      for (const auto& item : body["items"]) items.push_back(core::OrderItem::fromJson(item));
      answered.items = core::List<core::OrderItem>(std::move(items));
      return orderAnswer(answered, 2);
    });
    open(order, 1, true);
  }

  // The terminal with `inputs` as the page of a window `width` wide.
  CashierTerminal& show(CashierTerminal::Inputs inputs, int width = 1280, int height = 800) {
    if (!inputs.onBack) inputs.onBack = [this] { ++backs; };
    terminal = makeConsumerWidget<CashierTerminal>(*container, std::move(inputs));
    navigator->resize(width, height);
    (void)navigator->push(pageRoute(terminal, QStringLiteral("terminal")));
    navigator->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(navigator.get()));
    settle();
    return *terminal;
  }

  CashierTerminal::Inputs inputsFor(core::User user,
                                    core::OrderType type = core::OrderType::dineIn) {
    CashierTerminal::Inputs inputs;
    inputs.user = std::move(user);
    inputs.orderType = type;
    return inputs;
  }

  // Waits for the socket of the order events.
  void connectSocket() {
    timers->advance(std::chrono::milliseconds(0));
    ASSERT_TRUE(server.waitForWsConnections(1));
  }
  void push(const char* type, const Json& payload) {
    server.pushJson(Json{{"type", type}, {"payload", payload}});
  }

  /// The text of the message bar on screen, or "" when none.
  QString barText() {
    QWidget* bar = navigator->messageBars().current();
    if (!bar) return {};
    auto* label = bar->findChild<QLabel*>();
    return label ? label->text() : QString();
  }
  /// Waits a little for a bar to come up.
  QString nextBarText() {
    test_support::waitUntil([&] { return !barText().isEmpty(); }, std::chrono::milliseconds(500));
    return barText();
  }
  void dropBars() {
    while (navigator->messageBars().current()) navigator->messageBars().hideCurrent();
  }

  // "label" or "label (off)" for a button, "-" for none.
  static std::string buttonState(const ui_kit::PosButton* button) {
    if (!button || button->isHidden()) return "-";
    std::string out = button->options().label.toStdString();
    if (!button->options().onPressed) out += " (off)";
    return out;
  }

  void clickRow(int row) {
    QListView* lines = terminal->receiptColumn()->lines();
    const QRect box = lines->visualRect(lines->model()->index(row, 0));
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, box.center());
    settle();
  }

  AppLocale locale{"en", std::nullopt};
  std::vector<core::User> employees;
  std::unique_ptr<Navigator> navigator = std::make_unique<Navigator>(timers);
  CashierTerminal* terminal = nullptr;
  int backs = 0;
};

}  // namespace cashier
