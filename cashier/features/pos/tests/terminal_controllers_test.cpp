// The terminal's controllers each alone on a bare page of the navigator, with
// no terminal around them: over the real order engine and the POS-server
// double, the screen's side played by the callbacks of their hosts.

// First: the menu records, before any Qt header eats the "slots" of a combo.
#include "core/models/combo.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/controllers/terminal_bill_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_combo_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_exit_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_line_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_actions_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_watch.h"
#include "cashier/features/pos/presentation/controllers/terminal_payment_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_precheck_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_save_controller.h"
#include "cashier/features/pos/presentation/terminal_add_flow.h"
#include "cashier/features/pos/presentation/terminal_dialog_host.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/tests/terminal_clicks.h"
#include "cashier/features/pos/tests/terminal_combos_fixture.h"
#include "cashier/features/pos/tests/terminal_save_fixture.h"
#include "test_support/fake_print_service.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

#undef slots

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;

// A bare page with what every controller shares: the facts of the order and
// the notices.
struct ControllerPage {
  ControllerPage(ProviderContainer& container, Navigator& navigator, const core::User& user,
                 OrderType type)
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

  ControllerPage& bare(const core::User& user, OrderType type = OrderType::dineIn) {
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

using TerminalSaveControllerTest = OnABarePage<TerminalSaveTest>;
using TerminalExitControllerTest = OnABarePage<TerminalSaveTest>;
using TerminalBillControllerTest = OnABarePage<TerminalSaveTest>;
using TerminalPrecheckControllerTest = OnABarePage<TerminalSaveTest>;
using TerminalPaymentControllerTest = OnABarePage<TerminalSaveTest>;
using TerminalLineControllerTest = OnABarePage<TerminalSaveTest>;
using TerminalOrderActionsControllerTest = OnABarePage<TerminalSaveTest>;
using TerminalComboControllerTest = OnABarePage<ComboTest>;
using TerminalOrderWatchTest = OnABarePage<TerminalSaveTest>;

// --- Saves --------------------------------------------------------------------

TEST_F(TerminalSaveControllerTest, SavesAndSendsTheBillAndCountsItSavedOnlyWhenTheServerTookIt) {
  struct Case {
    const char* name;
    const char* refusedRoute;
    std::vector<std::string> writes;
    std::vector<std::string> bars;
    bool dirtyAfter;
  };
  const std::vector<Case> cases = {
      {"sent",
       nullptr,
       {"PATCH /orders/o1/items", "POST /orders/o1/fire"},
       {"Sent to kitchen"},
       false},
      {"save refused", "/orders/o1/items", {"PATCH /orders/o1/items"}, {"Refused here"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rebuild();
    serve();
    if (c.refusedRoute) {
      server.route("PATCH", api(c.refusedRoute)).answer(detailAnswer(400, "Refused here"));
    }
    ControllerPage& shared = bareOver(orderOf({lineOf("a", 1000)}), staff("w1"));
    TerminalSaveController saves(*container, shared.page, shared.facts, shared.notices);
    addLine();
    EXPECT_TRUE(saves._isDirty()) << "nothing saved from this page yet";
    run(saves._saveAndSendToKitchen());
    EXPECT_EQ(writes(), c.writes);
    EXPECT_EQ(bars(), c.bars);
    EXPECT_EQ(saves._isDirty(), c.dirtyAfter);
    close();
    finish(engine().clear());
  }
}

// --- Leaving ------------------------------------------------------------------

TEST_F(TerminalExitControllerTest, BackLeavesASentOrderAsItIsThroughTheHost) {
  ControllerPage& shared = bareOver(orderOf({lineOf("a", 1000)}), staff("w1"));
  int backs = 0;
  TerminalExitController exits(*container, shared.page, shared.facts, shared.notices,
                               {.onBack = [&backs] { ++backs; }});
  run(exits._handleBack());
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(writes(), std::vector<std::string>{})
      << "a confirmed order is neither saved nor given up";
  EXPECT_EQ(current().order->id, "o1");
}

TEST_F(TerminalExitControllerTest, AnotherWaitersOrderIsNotCancelledFromHere) {
  employees = {employeeWith("w1", core::UserRole::waiter, "Aziz")};
  rebuild();
  serve();
  ControllerPage& shared = bareOver(orderOf({lineOf("a", 1000)}), staff("w2"));
  TerminalExitController exits(*container, shared.page, shared.facts, shared.notices, {});
  EXPECT_FALSE(run(exits._cancelWithApproval()));
  EXPECT_EQ(bars(), std::vector<std::string>{"Aziz's order — view only"});
  EXPECT_EQ(writes(), std::vector<std::string>{}) << "nothing cancelled";
  EXPECT_EQ(current().order->status, OrderStatus::confirmed);
}

// --- Bills --------------------------------------------------------------------

TEST_F(TerminalBillControllerTest, SwitchesToAnotherBillAndRefusesToRenameAForeignOne) {
  employees = {employeeWith("w2", core::UserRole::waiter, "Aziz")};
  rebuild();
  serve();
  core::Order second = orderOf({lineOf("b", 2000)});
  second.id = "o2";
  server.route("GET", api("/orders/o2")).answer(orderAnswer(second, 4));
  server.route("POST", api("/orders/o2/lock")).answer(lockAnswer());
  ControllerPage& shared = bareOver(orderOf({lineOf("a", 1000)}), staff("w1"));
  TerminalBillController bills(*container, shared.page, shared.facts, shared.notices,
                               {.tableId = "t1", .isDirty = [] { return false; }});

  run(bills._switchToBill(second));
  ASSERT_TRUE(current().order);
  EXPECT_EQ(current().order->id, "o2");
  EXPECT_FALSE(bills.billActionBusy());

  core::Order foreign = second;
  foreign.waiterId = "w2";
  server.clearRequests();
  run(bills._renameBill(foreign));
  EXPECT_EQ(bars(), std::vector<std::string>{"Aziz's order — view only"});
  EXPECT_TRUE(sent("GET", "/orders/o2").empty()) << "the bill is not even read";
}

// --- The pre-check ------------------------------------------------------------

TEST_F(TerminalPrecheckControllerTest, PrintsThePreCheckWhereThereIsAPrinterAndFreezesTheBill) {
  struct Case {
    bool printer;
    std::vector<std::string> bars;
    std::size_t printed;
  };
  const std::vector<Case> cases = {
      {true, {"Bill printed"}, 1},
      {false, {"No printer is set up: the bill was not printed"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer ? "printer" : "no printer");
    withPrinter = c.printer;
    printer = std::make_shared<test_support::FakePrintService>();
    rebuild();
    serve();
    ControllerPage& shared = bareOver(orderOf({lineOf("a", 1000)}), staff("w1"));
    TerminalSaveController saves(*container, shared.page, shared.facts, shared.notices);
    saves.setCleanSignature(cleanSignatureFor(*current().order));
    TerminalPrecheckController prechecks(*container, shared.page, shared.facts, shared.notices,
                                         saves, "w1");
    run(prechecks._printPreReceipt());
    EXPECT_EQ(bars(), c.bars);
    EXPECT_EQ(printer->preReceipts.size(), c.printed);
    EXPECT_EQ(writes(), std::vector<std::string>{"PATCH /orders/o1/status paymentWaiting"});
    close();
    finish(engine().clear());
  }
}

// --- Payment ------------------------------------------------------------------

TEST_F(TerminalPaymentControllerTest, RefusesToOpenThePaymentUntilTheBillCanBePaid) {
  core::OrderItem toWeigh = lineOf("w", 0);
  toWeigh.productName = "Qazi";
  toWeigh.pendingWeigh = true;
  struct Case {
    const char* name;
    std::vector<core::OrderItem> lines;
    std::vector<std::string> bars;
  };
  const std::vector<Case> cases = {
      {"a line still to be weighed",
       {lineOf("a", 1000), toWeigh},
       {"Avval tortilishi kerak: Qazi"}},
      {"no shift open", {lineOf("a", 1000)}, {"Open a shift first"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const core::User cashier = employeeWith("c1", core::UserRole::cashier, "Dilnoza");
    ControllerPage& shared = bareOver(orderOf(c.lines), cashier);
    TerminalSaveController saves(*container, shared.page, shared.facts, shared.notices);
    TerminalExitController exits(*container, shared.page, shared.facts, shared.notices, {});
    TerminalPaymentController payments(*container, shared.page, shared.facts, shared.notices, saves,
                                       exits, cashier);
    EXPECT_TRUE(payments._canTakePayment());
    run(payments._openPaymentModal(std::nullopt));
    EXPECT_EQ(bars(), c.bars);
    EXPECT_TRUE(sent("POST", "/orders/o1/lock").empty()) << "the order is not even locked";
    close();
  }
}

// --- One line -----------------------------------------------------------------

TEST_F(TerminalLineControllerTest, ADraftsLineChangesFreelyAndASentOneOnlyWithAReason) {
  ControllerPage& draft =
      bareOver(orderOf({lineOf("a", 1000)}, OrderType::dineIn, OrderStatus::draft), staff("w1"));
  TerminalSaveController draftSaves(*container, draft.page, draft.facts, draft.notices);
  TerminalLineController draftLines(*container, draft.page, draft.facts, draft.notices, draftSaves,
                                    {});
  run(draftLines._onUpdateQuantity(0, 1));
  ASSERT_TRUE(current().order);
  EXPECT_EQ(current().order->items[0].quantity, 2) << "no question for a draft";
  close();
  finish(engine().clear());

  core::OrderItem fired = lineOf("b", 1000);
  fired.firedQuantity = 1;
  ControllerPage& shared = bareOver(orderOf({fired}), staff("w1"));
  TerminalSaveController saves(*container, shared.page, shared.facts, shared.notices);
  TerminalLineController lines(*container, shared.page, shared.facts, shared.notices, saves, {});
  server.clearRequests();
  auto removing = test_support::startTask(lines._onRemoveItem(0));
  ASSERT_TRUE(test_support::waitUntil([&] {
    return navigator->findChild<QWidget*>(QStringLiteral("cancel-reason-dialog")) != nullptr;
  }));
  press("cancel-reason-cancel");
  ASSERT_TRUE(test_support::waitUntil([&] { return removing->done; }));
  EXPECT_EQ(current().order->items.size(), 1u) << "no reason, nothing taken back";
  EXPECT_EQ(writes(), std::vector<std::string>{});
}

// --- The order as a whole -------------------------------------------------------

TEST_F(TerminalOrderActionsControllerTest, MovesNoOrderThatIsNotThereOrNotTheirs) {
  employees = {employeeWith("w1", core::UserRole::waiter, "Aziz")};
  rebuild();
  serve();
  struct Case {
    const char* name;
    bool withOrder;
    std::string bar;
  };
  const std::vector<Case> cases = {
      {"no order yet", false, "Add a product first"},
      {"another waiter's", true, "Aziz's order — view only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerPage& shared =
        c.withOrder ? bareOver(orderOf({lineOf("a", 1000)}), staff("w2")) : bare(staff("w2"));
    TerminalSaveController saves(*container, shared.page, shared.facts, shared.notices);
    TerminalExitController exits(*container, shared.page, shared.facts, shared.notices, {});
    TerminalPaymentController payments(*container, shared.page, shared.facts, shared.notices, saves,
                                       exits, staff("w2"));
    TerminalOrderActionsController actions(*container, shared.page, shared.facts, shared.notices,
                                           saves, payments, {});
    actions._openMoveTableModal();
    EXPECT_EQ(bars(), std::vector<std::string>{c.bar});
    EXPECT_EQ(navigator->top()->name(), QStringLiteral("controllers")) << "no dialog opened";
    close();
  }
}

// --- Combos -------------------------------------------------------------------

TEST_F(TerminalComboControllerTest, AddsAChosenComboWholeAndRefusesAnUnknownOne) {
  openOrder();
  ControllerPage& shared = bare(staff("w1"));
  std::vector<QString> errors;
  TerminalDialogHost dialogs(
      *container, shared.page, {},
      [&errors](const QString& text, std::optional<std::chrono::milliseconds>) {
        errors.push_back(text);
      },
      [](const core::Product&) {});
  TerminalAddFlow flow(*container, shared.page, dialogs, TerminalInputs{.user = staff("w1")});
  TerminalComboController combos(
      *container, shared.page, shared.facts, flow,
      {.takeawayTab = [] { return false; },
       .activeGuest = [] { return std::optional<int64_t>(1); },
       .showError = [&errors](const QString& text) { errors.push_back(text); },
       .removeLine = [](size_t) -> QCoro::Task<> { co_return; }});

  run(combos._addComboToCart(comboProduct(lunch())));
  ASSERT_NE(comboModal(), nullptr) << "the main has two options";
  choose({"combo-option-o-manti"});
  ASSERT_EQ(instances().size(), 1u);
  EXPECT_EQ(describe(*instances().begin()),
            (std::vector<std::string>{"manti 35000×1", "tea 15000×1"}));
  for (const auto& line : lines()) EXPECT_EQ(line.guestNo, 1) << "on the guest of the host";

  server.route("GET", api("/menu/combos")).answer(detailAnswer(500, "down"));
  core::Product unknown = productOf("k404", 1);
  unknown.productType = core::ProductType::combo;
  run(combos._addComboToCart(unknown));
  EXPECT_EQ(errors,
            std::vector<QString>{QStringLiteral("Combo contents unavailable — tell the manager")});
  EXPECT_EQ(instances().size(), 1u) << "nothing added";
}

// --- The order moving under the screen ----------------------------------------

TEST_F(TerminalOrderWatchTest, ANewOrderDropsTheGuestPickedAndAnOrderThatWentWhatWaitedForIt) {
  ControllerPage& shared = bareOver(orderOf({lineOf("a", 1000)}), staff("w1"));
  TerminalSaveController saves(*container, shared.page, shared.facts, shared.notices);
  int forgets = 0;
  bool guestPicked = true;
  int backs = 0;
  TerminalOrderWatch watch(*container, shared.facts, shared.notices, saves,
                           {.forgetOrder = [&forgets] { ++forgets; },
                            .hasActiveGuest = [&guestPicked] { return guestPicked; },
                            .clearActiveGuest = [&guestPicked] { guestPicked = false; },
                            .backAfter = [&backs](QCoro::Task<>) { ++backs; }});

  const CurrentOrderState opened = container->read(currentOrderProvider);
  ASSERT_TRUE(opened.order);
  watch._onOrderChanged(std::nullopt, opened);
  EXPECT_FALSE(guestPicked) << "a guest picked for another order stayed picked";
  EXPECT_EQ(saves.cleanSignature(), cleanSignatureFor(*opened.order));
  EXPECT_EQ(forgets, 0);

  finish(engine().clear());
  const CurrentOrderState gone = container->read(currentOrderProvider);
  ASSERT_FALSE(gone.order);
  watch._onOrderChanged(opened, gone);
  EXPECT_EQ(forgets, 1) << "the menu's choices and the waiting note outlived the order";
  EXPECT_EQ(saves.cleanSignature(), std::nullopt);
  EXPECT_EQ(backs, 0) << "an order cleared here is no closure elsewhere";
  EXPECT_TRUE(bars().empty());
}

}  // namespace
}  // namespace cashier
