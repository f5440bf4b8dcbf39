/*
 * Pins down when an order counts as settled, meaning paid yet still open in the queue, and what
 * the cashier is told about it. The service mode and the order's type, source and status decide
 * first whether the payments matter at all; only then are they fetched and held against the total.
 * Further tests cover the notice in four languages and the reading of the fiscal flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/features/orders_overview/application/settled_order_gate.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/l10n/app_localizations.h"

namespace cashier {
namespace {

using core::OrderSource;
using core::OrderStatus;
using core::OrderType;
using core::ServiceMode;

// The id matches the payments route the tests script, and the total of 45000 is the sum their
// payments must reach. The default status, ready, is an open one.
core::Order ticket(OrderType type, OrderSource source, OrderStatus status = OrderStatus::ready) {
  core::Order o = sampleOrder("o1", status);
  o.orderType = type;
  o.source = source;
  o.total = 45000;
  return o;
}

class SettledOrderGateTest : public OrderActionsTest {
 protected:
  bool settled(ProviderContainer& in, const core::Order& order) {
    return finish(isSettledQueueOrder(in, order));
  }
  // Counts from the last clearRequests(), so a test that clears first sees only the reads it
  // caused itself.
  size_t paymentReads() { return sent("GET", "/payments/order/o1").size(); }
};

TEST_F(SettledOrderGateTest, ASettledOrderIsPaidOpenAndKeptOpenByPaymentInTheBranchsMode) {
  // The payment covers the total exactly. Each false in the table therefore comes from the mode,
  // type, source or status, not from money missing.
  server.route("GET", api("/payments/order/o1")).answer(paymentsAnswer({"45000"}));
  // In restaurant mode the takeaway and kiosk orders can be settled, while dine-in and delivery
  // cannot. In fast food the branch's own dine-in and delivery orders can, but not the platform's
  // order or a closed one. Neither bistro order can. An order ruled out this way must be refused
  // without a request, which readsPayments checks.
  const struct {
    const char* name;
    ServiceMode mode;
    core::Order order;
    bool settled;
    bool readsPayments;
  } cases[] = {
      {"restaurant dine-in", ServiceMode::restaurant, ticket(OrderType::dineIn, OrderSource::own),
       false, false},
      {"restaurant takeaway", ServiceMode::restaurant,
       ticket(OrderType::takeaway, OrderSource::own), true, true},
      {"restaurant kiosk from the bot", ServiceMode::restaurant,
       ticket(OrderType::kiosk, OrderSource::telegram), true, true},
      {"restaurant delivery", ServiceMode::restaurant,
       ticket(OrderType::delivery, OrderSource::own), false, false},
      {"fastfood dine-in", ServiceMode::fastfood, ticket(OrderType::dineIn, OrderSource::own), true,
       true},
      {"fastfood delivery", ServiceMode::fastfood, ticket(OrderType::delivery, OrderSource::own),
       true, true},
      {"fastfood from a platform", ServiceMode::fastfood,
       ticket(OrderType::takeaway, OrderSource::yandexEats), false, false},
      {"bistro takeaway", ServiceMode::bistro, ticket(OrderType::takeaway, OrderSource::own), false,
       false},
      {"bistro dine-in", ServiceMode::bistro, ticket(OrderType::dineIn, OrderSource::own), false,
       false},
      {"fastfood completed", ServiceMode::fastfood,
       ticket(OrderType::takeaway, OrderSource::own, OrderStatus::completed), false, false},
      {"fastfood cancelled", ServiceMode::fastfood,
       ticket(OrderType::takeaway, OrderSource::own, OrderStatus::cancelled), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new container for each case carries the mode and keeps entries of the previous case out.
    // Requests are cleared after it is made, so the counts below belong to the gate alone.
    auto branch = makeContainer(c.mode);
    server.clearRequests();
    EXPECT_EQ(settled(*branch, c.order), c.settled);
    EXPECT_EQ(paymentReads(), c.readsPayments ? 1U : 0U);
    // The second call must raise the count from 1 to 2. A cached answer would leave it at 1 and
    // could hide a payment made or undone in between.
    EXPECT_EQ(settled(*branch, c.order), c.settled);
    EXPECT_EQ(paymentReads(), c.readsPayments ? 2U : 0U) << "afresh on every call";
  }
}

TEST_F(SettledOrderGateTest, TheGateReadsThePaymentsAsTheyAreNowAlsoUnderAWatcher) {
  auto branch = makeContainer(ServiceMode::fastfood);
  const core::Order order = ticket(OrderType::takeaway, OrderSource::own);
  server.route("GET", api("/payments/order/o1")).answer(paymentsAnswer({"20000"}));
  // The action sheet watches the entry while the gate is asked again.
  auto sheet = branch->listen(orderPaidProvider(order), [](const AsyncValue<bool>&) {});
  // 20000 of 45000 is paid, so the order is not settled, and the watched entry now holds false.
  EXPECT_FALSE(settled(*branch, order));
  server.clearRoutes();
  server.route("GET", api("/payments/order/o1")).answer(paymentsAnswer({"20000", "25000"}));
  // 20000 and 25000 make up the 45000. The watcher has kept the old entry alive, so a gate that
  // merely read it would still answer false.
  EXPECT_TRUE(settled(*branch, order));
  // The gate's fresh read goes through the same entry the sheet watches, so the sheet sees the new
  // value without asking for it.
  EXPECT_EQ(branch->read(orderPaidProvider(order)).value(), true) << "the watcher follows";

  server.clearRoutes();
  server.route("GET", api("/payments/order/o1"))
      .answer(PosAnswer::jsonText(500, R"({"detail": "down"})"));
  // The failed read replaces the earlier true: the gate answers false, and neither throws nor
  // falls back on the last known value.
  EXPECT_FALSE(settled(*branch, order)) << "payments that cannot be listed are not paid";
}

TEST_F(SettledOrderGateTest, TheNoticeSaysWhetherItemsMayBeAddedOrWhatHappensOnHandOver) {
  const AppLocalizationsEn en;
  const AppLocalizationsRu ru;
  const AppLocalizationsUz uz;
  const AppLocalizationsUzCyrl uzCyrl;
  const core::Order bot = ticket(OrderType::takeaway, OrderSource::telegram);
  core::Order seated = ticket(OrderType::dineIn, OrderSource::own);
  // The table is what makes the notice add that it is freed on hand-over.
  seated.tableId = "t1";
  // The cases show that the fiscal flag alone does not decide whether items may be added. Without
  // it the bot's takeaway may be extended but the seated fast-food order may not, and with it the
  // takeaway is locked too.
  const struct {
    const char* name;
    core::Order order;
    bool fiscal;
    std::vector<const char*> texts;  // en, ru, uz, uz-Cyrl
  } cases[] = {
      {"a bot's takeaway without fiscal integration",
       bot,
       false,
       {"The order is paid and queued. You may add items — collect the difference. To reduce it, "
        "complete the order and use the Refund dialog.",
        "Заказ оплачен и стоит в очереди. Позицию добавить можно — разницу возьмёте с гостя. "
        "Чтобы уменьшить, завершите заказ и используйте окно «Возврат».",
        "Buyurtma to\u2018langan va navbatda. Pozitsiya qo\u2018shish mumkin — jami oshsa farqni "
        "undirasiz. Kamaytirish uchun buyurtmani yakunlab, «Qaytarish» oynasidan foydalaning.",
        "Буюртма тўланган ва навбатда. Позиция қўшиш мумкин — жами ошса фарқни ундирасиз. "
        "Камайтириш учун буюртмани якунлаб, «Қайтариш» ойнасидан фойдаланинг."}},
      {"the same with fiscal integration, no table",
       bot,
       true,
       {"The order is paid and in the queue — it cannot be edited. Mark it handed over once it "
        "is ready.",
        "Заказ оплачен и находится в очереди — редактировать нельзя. После готовности отметьте "
        "«Выдан».",
        "Buyurtma to\u2018langan va navbatda — uni tahrirlab bo\u2018lmaydi. Tayyor bo\u2018lgach "
        "\u201cTopshirildi\u201d qiling.",
        "Буюртма тўланган ва навбатда — уни таҳрирлаб бўлмайди. Тайёр бўлгач “Топширилди” "
        "қилинг."}},
      {"a fast-food dine-in at a table",
       seated,
       false,
       {"The order is paid and in the queue — it cannot be edited. The table is freed once it is "
        "handed over.",
        "Заказ оплачен и находится в очереди — редактировать нельзя. Стол освободится после "
        "статуса «Выдан».",
        "Buyurtma to\u2018langan va navbatda — uni tahrirlab bo\u2018lmaydi. "
        "\u201cTopshirildi\u201d "
        "bo\u2018lgach stol bo\u2018shaydi.",
        "Буюртма тўланган ва навбатда — уни таҳрирлаб бўлмайди. “Топширилди” бўлгач стол "
        "бўшайди."}},
  };
  // The order must match the texts in each case, because one index picks both the language and its
  // expected text.
  const AppLocalizations* languages[] = {&en, &ru, &uz, &uzCyrl};
  for (const auto& c : cases) {
    // The bound is fixed at 4. A further language needs a longer array, another text in each case
    // and a higher bound together.
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string(c.name) + ", language " + std::to_string(i));
      EXPECT_EQ(settledQueueNotice(*languages[i], c.order, c.fiscal).toStdString(), c.texts[i]);
    }
  }
}

// When the flag cannot be read the gate takes the stricter side: as the notice test shows, fiscal
// integration turns a takeaway that may be extended into one that cannot be edited.
TEST_F(SettledOrderGateTest, TheFiscalFlagCountsAsOnWhenItCannotBeRead) {
  const struct {
    FiscalFlag flag;
    bool enabled;
  } cases[] = {{FiscalFlag::off, false}, {FiscalFlag::on, true}, {FiscalFlag::unreadable, true}};
  for (const auto& c : cases) {
    // The trace shows the flag's number, since these cases have no name.
    SCOPED_TRACE(static_cast<int>(c.flag));
    auto branch = makeContainer(ServiceMode::fastfood, c.flag);
    EXPECT_EQ(finish(fiscalEnabledForPaidEditGate(*branch)), c.enabled);
  }
}

}  // namespace
}  // namespace cashier
