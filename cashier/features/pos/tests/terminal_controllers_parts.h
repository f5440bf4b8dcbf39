#pragma once

// A bare page of the navigator with what every terminal controller shares
// (the facts of the order and the notices), over any of the terminal's
// fixtures, for the controllers' tests with no terminal around them.

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <memory>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/tests/terminal_clicks.h"
#include "core/models/order.h"
#include "core/models/user.h"

namespace cashier {

// A bare page with what every controller shares: the facts of the order and
// the notices.
struct ControllerPage {
  ControllerPage(ProviderContainer& container, Navigator& navigator, const core::User& user,
                 core::OrderType type)
      : page(new QWidget),
        facts(container, {.orderType = type, .user = user}),
        notices(container, page, facts, nullptr) {
    (void)navigator.push(pageRoute(page, QStringLiteral("controllers")));
  }

  QWidget* page;
  TerminalOrderFacts facts;
  TerminalNotices notices;
};

template <typename Base>
class OnABarePage : public Base {
 protected:
  void TearDown() override {
    parts.reset();
    Base::TearDown();
  }

  ControllerPage& bare(const core::User& user, core::OrderType type = core::OrderType::dineIn) {
    this->navigator->resize(1280, 800);
    parts = std::make_unique<ControllerPage>(*this->container, *this->navigator, user, type);
    this->navigator->show();
    EXPECT_TRUE(waitForExposed(this->navigator.get()));
    this->settle();
    return *parts;
  }

  // The order on the till and on the server, and a bare page over it.
  ControllerPage& bareOver(const core::Order& order, const core::User& user) {
    this->onServer = order;
    this->serverVersion = 1;
    this->open(order, 1);
    return bare(user, order.orderType);
  }

  std::unique_ptr<ControllerPage> parts;
};

}  // namespace cashier
