/*
 * Drives the current order's notifier through a provider container, first on fake timers alone and
 * then against a server double over HTTP and WebSocket. The tests without a server put a state in
 * with setState, call a check or queue operations, and compare whole states, so that a field
 * changed by accident shows. The many refusal cases are rows of one table, put together from small
 * factories of order changes and checks. The online fixture saves a connection and waits for the
 * WebSocket before its test starts, so that events can be pushed while a queued operation still
 * waits for its answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/tests/current_order_container.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"
#include "core/models/order_item.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using test_support::PosAnswer;

TEST_F(CurrentOrderTest, EveryReplacementIsAChangeAndClearPutsBackTheEmptyState) {
  const auto container = containerFor(staff("w1"), Fiscal::on);
  auto& notifier = container->read(currentOrderProvider.notifier());
  int changes = 0;
  auto listening =
      container->listen(currentOrderProvider, [&](const CurrentOrderState&) { ++changes; });
  EXPECT_EQ(container->read(currentOrderProvider), CurrentOrderState::initial());

  notifier.setState(notifier.state());
  EXPECT_EQ(changes, 1) << "an equal state still replaces the old one";
  // done is checked right after the start, with no clock moved: without a connection the attach
  // ends at once.
  ASSERT_TRUE(test_support::startTask(notifier.attachOrder(twoLineOrder(), 3))->done);
  // Attaching counts both lines as dispatched, although their item status is still PENDING.
  EXPECT_EQ(notifier.state().dispatchedItemIds, (std::set<std::string>{"l1", "l2"}));
  notifier.setState(notifier.state().copyWith({.discountPercent = 5.0, .paidTotal = 100.0}));
  ASSERT_TRUE(test_support::startTask(notifier.clear())->done);
  EXPECT_EQ(notifier.state(), CurrentOrderState::initial());
  // One change for the equal state, two for the attach, one for the discount and paid total, one
  // for the clear: 1 + 2 + 1 + 1 = 5.
  EXPECT_EQ(changes, 5) << "an attach is running, then done";
}

// One row of the table. `order` changes a fresh two-line order, `paidTotal`, `user` and `fiscal`
// set the rest of the scene, and `check` calls one of the notifier's checks, which returns true
// when it refuses.
struct GuardCase {
  const char* name;
  std::function<void(core::Order&)> order;
  double paidTotal;
  std::optional<core::User> user;
  Fiscal fiscal;
  std::function<bool(CurrentOrderNotifier&)> check;
  const char* refusal;  // nullptr: the check lets the edit through
};

// The expected texts are in the form describe() gives. This conflict explains itself in its
// message and has no code, while kBelowPaid is the other way round: an empty message and a code.
const char* const kSettled =
    "ConflictFailure(Buyurtma to'langan — tahrirlash yopiq. O'zgartirish uchun buyurtmani "
    "yakunlab, qaytarish oynasidan foydalaning.)";
const char* const kBelowPaid = "ConflictFailure() #order_below_paid";
const char* const kNotMine =
    "AuthFailure(Bu buyurtma boshqa xodimga tegishli — tahrirlash huquqingiz yo'q.)";

const auto asIs = [](core::Order&) {};
// The closure keeps its own copy of the argument, because it runs in the loop long after the row
// was built.
const auto takeaway = [](core::OrderSource source) {
  return [source](core::Order& o) {
    o.orderType = core::OrderType::takeaway;
    o.source = source;
  };
};
const auto from = [](core::OrderSource source) {
  return [source](core::Order& o) { o.source = source; };
};
const auto frozen = [](core::Order& o) { o.status = core::OrderStatus::paymentWaiting; };
const auto ownedBy = [](std::optional<std::string> waiter) {
  return [waiter](core::Order& o) { o.waiterId = waiter; };
};
// Puts only the second line, l2, into a combo. l1 stays an ordinary line, which the row about a
// line outside the combo relies on.
const auto comboLine = [](std::optional<std::string> comboName) {
  return [comboName](core::Order& o) {
    std::vector<core::OrderItem> lines = o.items.items();
    lines[1].comboInstanceId = "ci-1";
    lines[1].comboName = comboName;
    o.items = std::move(lines);
  };
};

// Without a number the check is asked about the order as it stands; a number is the total the
// order would have after the edit.
const auto settled = [](std::optional<double> newTotal = std::nullopt) {
  return [newTotal](CurrentOrderNotifier& n) { return n._rejectIfSettled(newTotal); };
};
const auto aggregator = [](CurrentOrderNotifier& n) { return n._rejectIfAggregator(); };
const auto notMine = [](CurrentOrderNotifier& n) { return n._rejectIfNotMine(); };
// The frozen check, given the open order's lines changed by `change`.
const auto frozenWith = [](std::function<void(core::OrderItem&)> change) {
  return [change](CurrentOrderNotifier& n) {
    // A nullptr given to frozenWith makes an empty function, which stands for an edit that hands
    // in no lines to compare.
    if (!change) return n._rejectIfFrozen();
    std::vector<core::OrderItem> incoming = n.state().order->items.items();
    change(incoming[0]);
    // The check takes a pointer, so the list needs a name and has to live until the call returns.
    const core::List<core::OrderItem> lines(std::move(incoming));
    return n._rejectIfFrozen(&lines);
  };
};
const auto comboEdit = [](const char* lineId, ComboLineAttribute attribute) {
  return [lineId, attribute](CurrentOrderNotifier& n) {
    return n._rejectIfComboLine(lineId, attribute);
  };
};

// The text as describe() gives it for an ApiFailure, with the status after the closing bracket.
// The status is 0, as this refusal comes from the notifier's own check and not from a server's
// answer.
std::string comboRefusal(const std::string& name, const std::string& word) {
  return "ApiFailure(" + name + " tarkibidagi qatorning " + word +
         " o'zgartirib bo'lmaydi — combo BUTUN sotiladi. Faqat alternativani almashtirish mumkin "
         "(combo sarlavhasidagi 'Tahrirlash' tugmasi)) status 0";
}

TEST_F(CurrentOrderTest, EachCheckRefusesWithItsFailureOrLetsTheEditThrough) {
  using core::OrderSource;
  const auto waiter = staff("w1");
  const auto otherWaiter = staff("w2");
  const auto manager = staff("w2", {"orders.orders.edit", "orders.orders.edit_others"});
  // The combo texts are named strings because a row keeps just the c_str() pointer; a temporary
  // would be gone before the loop reads it.
  const std::string osh = comboRefusal("Osh seti", "miqdorini");
  const std::string weight = comboRefusal("Osh seti", "vaznini");
  const std::string guest = comboRefusal("Osh seti", "mehmonini");
  const std::string takeawayWord = comboRefusal("Osh seti", "saboy holatini");
  const std::string unnamed = comboRefusal("Combo", "miqdorini");
  // The order's total is 100000. Paying 99999.9995 leaves 0.0005 open and still counts as settled.
  // For a settled takeaway a new total of 99999.9995 is likewise not below what was paid, but
  // 99999.99 is 0.01 short and is refused. In these rows a settled order takes a new total only if
  // it is a takeaway, its source is own or telegram, and the tax integration is known to be off;
  // otherwise the answer is kSettled, even for a lower total.
  const std::vector<GuardCase> cases = {
      {"nothing paid", asIs, 0, waiter, Fiscal::on, settled(0.0), nullptr},
      {"partly paid", asIs, 60000, waiter, Fiscal::on, settled(), nullptr},
      {"paid", asIs, 100000, waiter, Fiscal::off, settled(), kSettled},
      {"paid within a thousandth", asIs, 99999.9995, waiter, Fiscal::on, settled(), kSettled},
      {"paid dine-in, a new total", asIs, 100000, waiter, Fiscal::off, settled(120000), kSettled},
      {"paid takeaway, fiscal off, no new total", takeaway(OrderSource::own), 100000, waiter,
       Fiscal::off, settled(), kSettled},
      {"paid takeaway, fiscal off, more", takeaway(OrderSource::own), 100000, waiter, Fiscal::off,
       settled(120000), nullptr},
      {"paid takeaway, fiscal off, just under", takeaway(OrderSource::own), 100000, waiter,
       Fiscal::off, settled(99999.9995), nullptr},
      {"paid takeaway, fiscal off, below", takeaway(OrderSource::own), 100000, waiter, Fiscal::off,
       settled(99999.99), kBelowPaid},
      {"paid telegram takeaway, below", takeaway(OrderSource::telegram), 100000, waiter,
       Fiscal::off, settled(50000), kBelowPaid},
      {"paid telegram takeaway, more", takeaway(OrderSource::telegram), 100000, waiter, Fiscal::off,
       settled(100000), nullptr},
      {"paid platform takeaway", takeaway(OrderSource::uzumTezkor), 100000, waiter, Fiscal::off,
       settled(120000), kSettled},
      {"paid takeaway, fiscal loading", takeaway(OrderSource::own), 100000, waiter, Fiscal::loading,
       settled(120000), kSettled},
      {"paid takeaway, fiscal failed", takeaway(OrderSource::own), 100000, waiter, Fiscal::failed,
       settled(120000), kSettled},
      {"paid takeaway, fiscal on", takeaway(OrderSource::own), 100000, waiter, Fiscal::on,
       settled(50000), kSettled},

      {"own", from(OrderSource::own), 0, waiter, Fiscal::on, aggregator, nullptr},
      {"telegram", from(OrderSource::telegram), 0, waiter, Fiscal::on, aggregator, nullptr},
      {"uzumTezkor", from(OrderSource::uzumTezkor), 0, waiter, Fiscal::on, aggregator,
       "ConflictFailure() #order_aggregator_readonly"},
      {"yandexEats", from(OrderSource::yandexEats), 0, waiter, Fiscal::on, aggregator,
       "ConflictFailure() #order_aggregator_readonly"},

      {"not frozen", asIs, 0, waiter, Fiscal::on, frozenWith(nullptr), nullptr},
      {"frozen", frozen, 0, waiter, Fiscal::on, frozenWith(nullptr),
       "ConflictFailure() #order_frozen"},
      {"frozen, lines fired since", frozen, 0, waiter, Fiscal::on, frozenWith([](auto& l) {
         // Fired amounts alone do not make a line an edited one: l1 keeps its quantity of 2, so
         // the frozen order lets these lines through.
         l.firedQuantity = 2;
         l.firedWeight = 0.4;
       }),
       nullptr},
      {"frozen, a quantity changed", frozen, 0, waiter, Fiscal::on,
       frozenWith([](auto& l) { l.quantity = 3; }), "ConflictFailure() #order_frozen"},

      {"the waiter's own", asIs, 0, waiter, Fiscal::on, notMine, nullptr},
      {"another waiter's", asIs, 0, otherWaiter, Fiscal::on, notMine, kNotMine},
      {"another waiter's, may edit others'", asIs, 0, manager, Fiscal::on, notMine, nullptr},
      {"nobody signed in", asIs, 0, std::nullopt, Fiscal::on, notMine, kNotMine},
      {"nobody signed in, no waiter", ownedBy(std::nullopt), 0, std::nullopt, Fiscal::on, notMine,
       kNotMine},
      {"no waiter", ownedBy(std::nullopt), 0, otherWaiter, Fiscal::on, notMine, nullptr},
      {"an empty waiter", ownedBy(""), 0, otherWaiter, Fiscal::on, notMine, nullptr},

      {"combo quantity", comboLine("Osh seti"), 0, waiter, Fiscal::on,
       comboEdit("l2", ComboLineAttribute::quantity), osh.c_str()},
      {"combo weight", comboLine("Osh seti"), 0, waiter, Fiscal::on,
       comboEdit("l2", ComboLineAttribute::weight), weight.c_str()},
      {"combo guest", comboLine("Osh seti"), 0, waiter, Fiscal::on,
       comboEdit("l2", ComboLineAttribute::guest), guest.c_str()},
      {"combo takeaway", comboLine("Osh seti"), 0, waiter, Fiscal::on,
       comboEdit("l2", ComboLineAttribute::takeaway), takeawayWord.c_str()},
      {"an unnamed combo", comboLine(std::nullopt), 0, waiter, Fiscal::on,
       comboEdit("l2", ComboLineAttribute::quantity), unnamed.c_str()},
      {"a line outside the combo", comboLine("Osh seti"), 0, waiter, Fiscal::on,
       comboEdit("l1", ComboLineAttribute::quantity), nullptr},
      {"an unknown line", comboLine("Osh seti"), 0, waiter, Fiscal::on,
       comboEdit("l9", ComboLineAttribute::quantity), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new container for the row, so that no error, user or tax flag is carried over from the one
    // before.
    const auto container = containerFor(c.user, c.fiscal);
    auto& notifier = container->read(currentOrderProvider.notifier());
    core::Order open = twoLineOrder();
    c.order(open);
    // inFlight is on beforehand because a refusal has to turn it off, while a check that lets the
    // edit through has to leave it on.
    const CurrentOrderState before = notifier.state().copyWith(
        {.order = open, .version = 3, .inFlight = true, .paidTotal = c.paidTotal});
    notifier.setState(before);
    EXPECT_EQ(c.check(notifier), c.refusal != nullptr);
    if (c.refusal) {
      EXPECT_EQ(describe(notifier.state().lastError), c.refusal);
      // Apart from inFlight and lastError the state must be as it was. The error is taken from the
      // state itself, since the check made the object and its text has just been compared.
      EXPECT_EQ(notifier.state(),
                before.copyWith({.inFlight = false, .lastError = notifier.state().lastError}));
    } else {
      EXPECT_EQ(notifier.state(), before);
    }
  }
}

TEST_F(CurrentOrderTest, WithoutAnOrderNoCheckRefusesAndTheStateStaysAsItWas) {
  const auto container = containerFor(std::nullopt, Fiscal::on);
  auto& notifier = container->read(currentOrderProvider.notifier());
  // An older error and a paid total are put in, so that a check that clears the error or goes by
  // the paid total alone would show. Nobody is signed in either, which _rejectIfNotMine refuses as
  // soon as an order is open.
  notifier.setState(notifier.state().copyWith(
      {.lastError = std::make_shared<const NetworkFailure>("offline"), .paidTotal = 100.0}));
  const CurrentOrderState before = notifier.state();
  EXPECT_FALSE(notifier._rejectIfSettled(0.0));
  EXPECT_FALSE(notifier._rejectIfAggregator());
  EXPECT_FALSE(notifier._rejectIfFrozen());
  EXPECT_FALSE(notifier._rejectIfNotMine());
  EXPECT_FALSE(notifier._rejectIfComboLine("l1", ComboLineAttribute::quantity));
  EXPECT_EQ(notifier.state(), before);
}

TEST_F(CurrentOrderTest, TheTaxIntegrationCountsAsOffOnlyWhenKnownToBe) {
  // Loading and failed read as enabled, which agrees with the table above: a paid takeaway refuses
  // a larger total in those two states just as it does with the integration on.
  for (const auto& [fiscal, enabled] : std::vector<std::pair<Fiscal, bool>>{{Fiscal::loading, true},
                                                                            {Fiscal::failed, true},
                                                                            {Fiscal::on, true},
                                                                            {Fiscal::off, false}}) {
    const auto container = containerFor(std::nullopt, fiscal);
    EXPECT_EQ(container->read(currentOrderProvider.notifier())._fiscalEnabledForGate(), enabled)
        << static_cast<int>(fiscal);
  }
}

// Runs `count` operations through the edit queue, handed in back to back:
// each reads the version when it starts and writes it back one higher after
// a wait, every tenth waits on the clock and every 97th fails.
TEST_F(CurrentOrderTest, TheEditQueueRunsEveryOperationInCallOrderAndAFailureStaysWithItsCaller) {
  constexpr int kCount = 10000;
  const auto container = containerFor(staff("w1"), Fiscal::on);
  auto& notifier = container->read(currentOrderProvider.notifier());
  std::vector<int> started;
  std::vector<std::string> outcomes(kCount);
  std::vector<std::shared_ptr<test_support::TaskResult<int>>> calls;
  calls.reserve(kCount);
  for (int i = 0; i < kCount; ++i) {
    // Operation 0 waits on the clock, so the others start after this loop has ended; i is
    // therefore copied into the operation, and the locals taken by reference have to outlast the
    // queue.
    calls.push_back(test_support::startTask(notifier._serialize([&, i]() -> QCoro::Task<int> {
      started.push_back(i);
      // Read before the wait and written back after it. Two overlapping operations would read the
      // same version and write the same number, and the final count would come out too low.
      const int64_t seen = notifier.state().version;
      if (i % 10 == 0) co_await sleepFor(*timers, 1s);
      // Stands after the wait, so that failures come both from resumed operations (0, 970) and
      // from ones that never waited (97, 194). Neither kind moves the version on.
      if (i % 97 == 0) throw std::runtime_error("operation " + std::to_string(i));
      notifier.setState(notifier.state().copyWith({.version = seen + 1}));
      co_return i;
    })));
  }
  EXPECT_EQ(started, std::vector<int>{0}) << "the first starts at once, the rest wait";
  // 1000 of the operations wait a second, one after the other, so about 1000 steps empty the
  // queue. kCount is just a bound that ends the loop if the queue gets stuck.
  for (int i = 0; i < kCount && !notifier._queueIdle(); ++i) timers->advance(1s);
  ASSERT_TRUE(notifier._queueIdle());

  ASSERT_EQ(started.size(), size_t(kCount));
  int failed = 0;
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(started[i], i);
    ASSERT_TRUE(calls[i]->done);
    // A failure has to reach the caller of that very operation, and the ones behind it still have
    // to run and return their own index.
    if (i % 97 == 0) {
      ++failed;
      ASSERT_TRUE(calls[i]->error) << i;
    } else {
      ASSERT_EQ(calls[i]->value, i);
    }
  }
  // 104 of the numbers from 0 to 9999 divide by 97 (0, 97, up to 9991), so the version ends at
  // 10000 - 104 = 9896.
  EXPECT_EQ(notifier.state().version, kCount - failed) << "no operation overlapped another";
}

// The till's server: a saved link to the double, whose WebSocket delivers the
// order events.
class CurrentOrderOnlineTest : public CurrentOrderTest {
 protected:
  void SetUp() override {
    // The server has to run before the connection is saved, since its base URL goes into the
    // configuration.
    ASSERT_TRUE(server.start());
    container = containerFor(staff("w1"), Fiscal::off);
    container->read(connectionConfigProvider.notifier())
        .setState(ConnectionConfig{server.baseUrl().toString().toStdString(), "srv-1", "b-1",
                                   "till-1", std::nullopt, false});
    container->flush();
    notifier = &container->read(currentOrderProvider.notifier());
    // No time passes; timers that are due right now get their turn.
    timers->advance(0ms);
    // An event pushed before the till is connected would have nobody to receive it, so setup ends
    // only with the WebSocket up.
    ASSERT_TRUE(server.waitForWsConnections(1));
  }

  // Without a payload the event goes out with its type alone, which is not the same as an empty
  // payload.
  void push(const char* type, std::optional<std::string> payload) {
    if (payload) {
      pushEvent(server, type, *payload);
    } else {
      server.pushType(type);
    }
  }

  // Declared before the container and so destroyed after it, which keeps the server there while
  // the container is taken down. The timers it points to belong to the base class and outlast
  // both.
  test_support::PosServerDouble server{timers.get()};
  std::unique_ptr<ProviderContainer> container;
  // Not owned here: SetUp takes its address from the container, so it must not be used once the
  // container is gone.
  CurrentOrderNotifier* notifier = nullptr;
};

TEST_F(CurrentOrderOnlineTest, EventsChangeTheOrderAtOnceWhileAQueuedOperationWaits) {
  // The payments request gets an empty list, so that the attach can finish. With a server linked
  // it has to be waited for.
  server.routePrefix("GET", "/api/v1/pos/payments/order/").answer(emptyListAnswer());
  const auto attached = test_support::startTask(notifier->attachOrder(twoLineOrder(), 9));
  ASSERT_TRUE(test_support::waitUntil([&] { return attached->done; }));
  // Drops what the attach sent, so that waitForRequests(1) below waits for the queued operation's
  // own GET.
  server.clearRequests();
  int changes = 0;
  auto listening =
      container->listen(currentOrderProvider, [&](const CurrentOrderState&) { ++changes; });
  // The answer is held back for 5 seconds of the fake clock, so it cannot come before the test
  // moves that clock.
  server.route("GET", "/api/v1/pos/orders/o1")
      .answer(PosAnswer::jsonText(200, R"({"version": 9})").after(5s));

  // A server-side operation and, behind it, a local edit.
  std::string seenAfterAnswer;
  auto waiting = test_support::startTask(notifier->_serialize([&]() -> QCoro::Task<bool> {
    const auto api = container->read(apiClientProvider);
    const auto response = co_await api->get("/orders/o1");
    // Read after the co_await, so it shows what the events did during the wait. A copy made before
    // it would still say confirmed, PENDING and version 9.
    const CurrentOrderState& now = notifier->state();
    seenAfterAnswer = std::string(core::enumWire(now.order->status)) + " " +
                      now.order->items[0].itemStatus.value_or("-") + " v" +
                      std::to_string(now.version) + " " + std::to_string(response.statusCode());
    co_return true;
  }));
  // Queued behind the waiting request, so its checks see the order as it is when its turn comes.
  // The || stops at the first refusal, so the order_frozen error at the end also shows that the
  // first two checks passed.
  auto localEdit = test_support::startTask(notifier->_serialize([&]() -> QCoro::Task<bool> {
    const double total = notifier->state().order->total;
    co_return !(notifier->_rejectIfSettled(total) || notifier->_rejectIfAggregator() ||
                notifier->_rejectIfFrozen());
  }));
  // Makes sure the first operation is waiting for its answer before the events go out.
  ASSERT_TRUE(server.waitForRequests(1));

  // This event and the next two must change nothing: one has no payload, one spells the status
  // PAYMENTWAITING, and one has an empty item id.
  push("order.statusChanged", std::nullopt);
  push("order.statusChanged", R"({"orderId": "o1", "toStatus": "PAYMENTWAITING"})");
  push("order.itemStatusChanged", R"({"orderId": "o1", "itemId": "", "itemStatus": "READY"})");
  // The negative readyQuantity does not keep the new status from being taken: l1 goes to COOKING.
  push("order.itemStatusChanged",
       R"({"orderId": "o1", "itemId": "l1", "itemStatus": "COOKING", "readyQuantity": -1})");
  push("order.statusChanged", R"({"orderId": "o1", "toStatus": "paymentWaiting", "version": 12})");
  // The status event was pushed last on a socket that keeps the order, so once it shows, the
  // earlier ones have been dealt with too.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return notifier->state().order->status == core::OrderStatus::paymentWaiting; }));
  EXPECT_EQ(changes, 2) << "only the two events that change something";
  EXPECT_EQ(notifier->state().order->items[0].itemStatus, "COOKING");
  EXPECT_EQ(notifier->state().version, 12);
  EXPECT_FALSE(waiting->done);
  EXPECT_FALSE(localEdit->done);

  // Lets the answer out: the first operation ends and the local edit gets its turn, now on a
  // frozen order.
  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return localEdit->done; }));
  EXPECT_EQ(waiting->value, true);
  EXPECT_EQ(seenAfterAnswer, "paymentWaiting COOKING v12 200") << "the state as found then";
  EXPECT_EQ(localEdit->value, false);
  EXPECT_EQ(describe(notifier->state().lastError), "ConflictFailure() #order_frozen");
}

}  // namespace
}  // namespace cashier
