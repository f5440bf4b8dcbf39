/*
 * Runs the fiscal client and its providers against a local server double. The repository tests set
 * a route's answer, make the call, and compare the outcome as one line of text, so that results,
 * refusals and transport errors fit in the same tables; several also check the request that was
 * sent. The provider tests go through a container and check that a switched-off flag, a missing
 * client or a failed call ends in the fallback value.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "cashier/core/network/api_client.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/fiscal/data/fiscal_repository.h"
#include "cashier/features/fiscal/providers/fiscal_providers.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/fiscal/tests/fiscal_providers_fixture.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "test_support/pos_request_reads.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

class FiscalRepositoryTest : public PosServerTest {
 protected:
  // What the call ended with: its value, or the text of what it threw.
  template <typename T, typename Show>
  std::string ended(QCoro::Task<T> call, Show show) {
    // Only these two exception types become text; another one leaves the helper and fails the
    // test. The text of a FiscalException includes its "FiscalException: " prefix, which the
    // expected strings therefore carry.
    try {
      return show(finish(std::move(call)));
    } catch (const FiscalException& e) {
      return e.what();
    } catch (const TransportError&) {
      return "TransportError";
    }
  }

  std::string status() {
    return ended(repo->status(), [](const FiscalStatus& s) {
      return "serial " + s.localVkSerial.value_or("none");
    });
  }

  void SetUp() override {
    // The base set-up has to run first, as the repository below is built on its client.
    PosServerTest::SetUp();
    repo = std::make_unique<FiscalRepository>(client);
  }

  std::unique_ptr<FiscalRepository> repo;
};

TEST_F(FiscalRepositoryTest, StatusReadsTheSerialOrThrowsTheRefusal) {
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string expected;
  };
  // These rows cover the order in which a refusal's text is chosen: "message" wins over "error",
  // an empty "message" is passed over, and with neither the status is used, as in "HTTP 404". A
  // serial of the wrong type reads as none and does not fail the call.
  const std::vector<Case> cases = {
      {"serial", PosAnswer::jsonText(200, R"({"localVkSerial":"VK-77"})"), "serial VK-77"},
      {"no serial", PosAnswer::jsonText(200, "{}"), "serial none"},
      {"a serial that is no text", PosAnswer::jsonText(200, R"({"localVkSerial":77})"),
       "serial none"},
      {"message", PosAnswer::jsonText(400, R"({"message":"Modul ulanmagan","error":"x"})"),
       "FiscalException: Modul ulanmagan"},
      {"error", PosAnswer::jsonText(409, R"({"message":"","error":"busy"})"),
       "FiscalException: busy"},
      {"neither", PosAnswer::jsonText(404, "{}"), "FiscalException: HTTP 404"},
      {"server error", PosAnswer::jsonText(503, R"({"error":"down"})"), "FiscalException: down"},
      {"no answer", PosAnswer::failing(PosAnswer::Fault::reset), "TransportError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Routes and recorded requests are dropped for each case, so the check at the end of the loop
    // can only be met by this case's own call.
    server.clearRoutes();
    server.clearRequests();
    server.route("GET", api("/local/fiscal/status")).answer(c.answer);
    EXPECT_EQ(status(), c.expected);
    EXPECT_FALSE(server.requests().empty());
  }
}

TEST_F(FiscalRepositoryTest, ShiftCallsSendTheCashierAndReadTheShiftOrTheRefusal) {
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string opened;
    std::string closed;
  };
  // The text runs: serial, Z number, sale cash/card, refund cash/card, sale count/refund count.
  // "SN1 Z41 1250050/300000 5000/1000 17/2" thus means cash sales of 12500.50 and 17 sales against
  // 2 refunds.
  const auto shown = [](const FiscalShiftInfo& i) {
    return i.fiscalSn.value_or("-") + " Z" + std::to_string(i.zReportNumber) + " " +
           std::to_string(i.saleCash) + "/" + std::to_string(i.saleCard) + " " +
           std::to_string(i.refundCash) + "/" + std::to_string(i.refundCard) + " " +
           std::to_string(i.saleCount) + "/" + std::to_string(i.refundCount);
  };
  // Each row holds one answer and the text expected from opening and from closing. The two differ
  // only where the fallback wording is used: for a 200 without a body and for a 500 without a
  // message. A figure sent as text, such as "12", reads as 0, and a numeric fiscalSn reads as
  // none.
  const std::vector<Case> cases = {
      {"a Z-report",
       PosAnswer::jsonText(200, R"({"fiscalSn":"SN1","zReportNumber":41,"saleCash":1250050,)"
                                R"("saleCard":300000,"refundCash":5000,"refundCard":1000,)"
                                R"("saleCount":17,"refundCount":2})"),
       "SN1 Z41 1250050/300000 5000/1000 17/2", "SN1 Z41 1250050/300000 5000/1000 17/2"},
      {"missing and odd keys", PosAnswer::jsonText(200, R"({"fiscalSn":7,"saleCash":"12"})"),
       "- Z0 0/0 0/0 0/0", "- Z0 0/0 0/0 0/0"},
      {"no body", PosAnswer::bytes(200, QByteArray()), "FiscalException: Smena ochilmadi (200)",
       "FiscalException: Smena yopilmadi (200)"},
      {"message", PosAnswer::jsonText(400, R"({"message":"Smena ochiq","error":"x"})"),
       "FiscalException: Smena ochiq", "FiscalException: Smena ochiq"},
      {"error", PosAnswer::jsonText(409, R"({"message":"","error":"busy"})"),
       "FiscalException: busy", "FiscalException: busy"},
      {"bare status", PosAnswer::jsonText(500, "{}"), "FiscalException: Smena ochilmadi (500)",
       "FiscalException: Smena yopilmadi (500)"},
      {"no answer", PosAnswer::failing(PosAnswer::Fault::reset), "TransportError",
       "TransportError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.clearRequests();
    // Both routes give the same answer, so a difference between the two results comes from the
    // client.
    server.route("POST", api("/local/fiscal/shift/open")).answer(c.answer);
    server.route("POST", api("/local/fiscal/shift/close")).answer(c.answer);
    // Two different names are sent, so a body that went to the wrong route would show up below.
    EXPECT_EQ(ended(repo->openShift("Aziza"), shown), c.opened);
    EXPECT_EQ(ended(repo->closeShift("Bobur"), shown), c.closed);
    const auto opens = server.requests("POST", api("/local/fiscal/shift/open"));
    const auto closes = server.requests("POST", api("/local/fiscal/shift/close"));
    // These must stop the test when nothing was recorded, since the first element is read next.
    ASSERT_FALSE(opens.empty());
    ASSERT_FALSE(closes.empty());
    // The whole body is compared, so an additional key would fail the test too.
    EXPECT_EQ(compactBody(opens[0]), R"({"cashierName":"Aziza"})");
    EXPECT_EQ(compactBody(closes[0]), R"({"cashierName":"Bobur"})");
  }
}

TEST_F(FiscalRepositoryTest, SaleSendsItsLinesAndPaymentsAndReadsTheReceipt) {
  // The answer leaves out "dateTime", which must come back as none and not as a failure.
  server.route("POST", api("/local/fiscal/sale"))
      .answer(PosAnswer::jsonText(
          200,
          R"({"fiscalSign":"FS1","receiptSeq":"12","qrCodeUrl":"https://q/1","terminalId":"T9"})"));
  FiscalSale sale;
  sale.orderId = "o1";
  // Money here is in hundredths: 2 pieces at 3000000 make the total of 6000000. Fields not named
  // keep their defaults, and the optional ones among them stay unset.
  sale.lines.push_back({.productId = "p1",
                        .name = "Osh",
                        .mxik = "10999001001000000",
                        .packageCode = "2200",
                        .quantity = 2,
                        .unitPrice = 3000000,
                        .total = 6000000,
                        .vatPercent = 12,
                        .ownerType = "OWN"});
  core::Payment cash;
  cash.id = "k1";
  cash.orderId = "o1";
  // The line total of 6000000 hundredths is 60000 in whole units, the scale used for this payment.
  cash.amount = 60000;
  cash.createdAt = core::DateTime::utc(2025, 3, 5, 9, 0, 0);
  sale.payments.push_back(cash);

  const FiscalReceiptResult receipt = finish(repo->sale(sale));
  EXPECT_EQ(receipt, (FiscalReceiptResult{"FS1", "12", "https://q/1", std::nullopt, "T9"}));

  const auto posts = server.requests("POST", api("/local/fiscal/sale"));
  // Exactly one request is demanded, so a sale that was sent twice would fail here.
  ASSERT_EQ(posts.size(), 1U);
  EXPECT_EQ(textIn(posts[0], "orderId"), "o1");
  // The exact text pins the wire form: unset optional fields such as barcode are left out, false
  // flags are still written, quantity is a decimal (2.0) and money stays an integer.
  EXPECT_EQ(dumpAt(posts[0], "/items"),
            R"([{"productId":"p1","name":"Osh","mxik":"10999001001000000","packageCode":"2200",)"
            R"("quantity":2.0,"unitPrice":3000000,"total":6000000,"vatPercent":12,)"
            R"("vatExempt":false,"dispensed":false,"ownerType":"OWN"}])");
  // The key has to be present with an empty text, as the payment was built without a device id.
  EXPECT_EQ(textAt(posts[0], "/payments/0/deviceId"), "");
  EXPECT_EQ(textAt(posts[0], "/payments/0/id"), "k1");

  // The earlier route is removed so that the refusal is what answers the second sale.
  server.clearRoutes();
  server.route("POST", api("/local/fiscal/sale"))
      .answer(PosAnswer::jsonText(422, R"({"message":"MXIK noto'g'ri"})"));
  // A call that wrongly succeeded would show as "ok", so the comparison also proves that the
  // refusal was thrown.
  EXPECT_EQ(ended(repo->sale(sale), [](const FiscalReceiptResult&) { return std::string("ok"); }),
            "FiscalException: MXIK noto'g'ri");
}

TEST_F(FiscalRepositoryTest, OrdersReadTheEntriesAndRefuseAnotherForm) {
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string expected;
  };
  // One line for the whole snapshot: the linkable moment, then each entry with "-" for an absent
  // field. The map is ordered by id, so the text does not depend on the order in the answer.
  const auto shown = [](const FiscalOrdersSnapshot& s) {
    std::string out = s.linkableSince ? s.linkableSince->toIso8601() : "no since";
    for (const auto& [id, e] : s.statuses) {
      out += " | " + id + " " + e.status.value_or("-") + " " + e.receiptSeq.value_or("-") + " " +
             (e.saleAmount ? std::to_string(*e.saleAmount) : "-") + " " +
             (e.refundedAmount ? std::to_string(*e.refundedAmount) : "-");
    }
    return out;
  };
  // Bad parts are dropped one by one while a bad frame fails the call. In the first row o2 keeps
  // its entry but loses three fields of the wrong type (5, "1000" and 1.5), the entry without an
  // id and the bare 7 vanish, and o3 stays with nothing but its id. An unreadable "linkableSince"
  // reads as none, whereas an "orders" that is no list is refused.
  const std::vector<Case> cases = {
      {"entries",
       PosAnswer::jsonText(
           200,
           R"({"linkableSince":"2025-03-01T12:00:00Z","orders":[)"
           R"({"orderId":"o1","status":"SUCCESS","receiptSeq":"7","saleAmount":100000,"refundedAmount":500},)"
           R"({"orderId":"o2","status":5,"saleAmount":"1000","refundedAmount":1.5},)"
           R"({"status":"SUCCESS"},7,{"orderId":"o3"}]})"),
       "2025-03-01T12:00:00.000Z | o1 SUCCESS 7 100000 500 | o2 - - - - | o3 - - - -"},
      {"no since", PosAnswer::jsonText(200, R"({"orders":[],"linkableSince":"soon"})"), "no since"},
      {"no list", PosAnswer::jsonText(200, R"({"orders":{}})"),
       R"(FiscalException: the orders answer has no "orders" list)"},
      {"a list", PosAnswer::jsonText(200, R"([])"),
       R"(FiscalException: the orders answer has no "orders" list)"},
      {"refused", PosAnswer::jsonText(503, R"({"message":"Modul band"})"),
       "FiscalException: Modul band"},
      {"no answer", PosAnswer::failing(PosAnswer::Fault::reset), "TransportError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Recorded requests are left alone here, as this test looks only at the outcome.
    server.clearRoutes();
    server.route("GET", api("/local/fiscal/orders")).answer(c.answer);
    EXPECT_EQ(ended(repo->orders(), shown), c.expected);
  }
}

TEST_F(FiscalRepositoryTest, RefundSendsItsIdAsTheKeyAndReadsTheReceipt) {
  server.route("POST", api("/local/fiscal/refund"))
      .answer(PosAnswer::jsonText(200, R"({"fiscalSign":"FS2","receiptSeq":"13"})"));
  FiscalRefund refund;
  refund.orderId = "o1";
  refund.refundId = "r-1";
  refund.lines.push_back({.productId = "p1",
                          .name = "Osh",
                          .mxik = "10999001001000000",
                          .packageCode = "2200",
                          .quantity = 1,
                          .unitPrice = 3000000,
                          .total = 3000000,
                          .vatPercent = 12});
  // The refund is split over both ways of paying: 1000000 in cash and 2000000 by card add up to
  // the line's 3000000. The two sums differ, so swapped fields would be noticed.
  refund.cashAmount = 1000000;
  refund.cardAmount = 2000000;
  const FiscalReceiptResult receipt = finish(repo->refund(refund));
  EXPECT_EQ(receipt.receiptSeq, "13");
  EXPECT_EQ(receipt.fiscalSign, "FS2");
  const auto posts = server.requests("POST", api("/local/fiscal/refund"));
  ASSERT_EQ(posts.size(), 1U);
  EXPECT_EQ(textIn(posts[0], "orderId"), "o1");
  EXPECT_EQ(textIn(posts[0], "refundId"), "r-1");
  EXPECT_EQ(sizeAt(posts[0], "/items"), 1U);
  EXPECT_EQ(decimalAt(posts[0], "/items/0/total"), 3000000);
  EXPECT_EQ(decimalIn(posts[0], "cashAmount"), 1000000);
  EXPECT_EQ(decimalIn(posts[0], "cardAmount"), 2000000);
  // The refund id travels twice, in the body and as this header, and both must hold the same
  // value.
  EXPECT_EQ(posts[0].header("Idempotency-Key"), "r-1");

  server.clearRoutes();
  // This answer has only an "error", so its text must reach the caller as the refusal's message.
  server.route("POST", api("/local/fiscal/refund"))
      .answer(PosAnswer::jsonText(409, R"({"error":"Qaytarish allaqachon bor"})"));
  EXPECT_EQ(
      ended(repo->refund(refund), [](const FiscalReceiptResult&) { return std::string("ok"); }),
      "FiscalException: Qaytarish allaqachon bor");
}

TEST_F(FiscalProvidersTest, OrdersAreTheEmptySnapshotWithoutARepositoryOrOnAFailure) {
  // Waits for the orders provider to settle in the given container and returns a copy of its
  // value, which outlives a container made just for the call.
  const auto settled = [](ProviderContainer& container) {
    // Holding the subscription keeps the automatically disposed provider alive while it is polled.
    auto sub =
        container.listen(fiscalOrdersProvider, [](const AsyncValue<FiscalOrdersSnapshot>&) {});
    EXPECT_TRUE(test_support::waitUntil(
        [&] {
          // Both are waited for: while the flag loads there is no repository, so the orders alone
          // could settle too early on the empty snapshot.
          return !container.read(taxIntegrationEnabledProvider).isLoading() &&
                 !container.read(fiscalOrdersProvider).isLoading();
        },
        std::chrono::seconds(10)));
    const auto value = container.read(fiscalOrdersProvider);
    // Even a failed read has to end as a value; an error in the provider itself fails the test
    // here.
    EXPECT_TRUE(value.hasValue());
    return value.hasValue() ? *value.value() : FiscalOrdersSnapshot{};
  };
  server.route("GET", api("/local/fiscal/orders"))
      .answer(PosAnswer::jsonText(
          200, R"({"orders":[{"orderId":"o1","status":"PENDING","receiptSeq":"9"}]})"));
  EXPECT_EQ(settled(*containerWith(true)).receiptSeqFor("o1"), "9");
  // The route still offers o1, so an empty result shows that the flag kept the provider from using
  // it.
  EXPECT_EQ(settled(*containerWith(false)), FiscalOrdersSnapshot{});

  // Three ways to fail: an answer of the wrong form, a refusal by status, and a connection that
  // breaks off. All end in the same empty snapshot.
  for (const PosAnswer& failing :
       {PosAnswer::jsonText(200, R"({"statuses":[]})"), PosAnswer::jsonText(500, "{}"),
        PosAnswer::failing(PosAnswer::Fault::reset)}) {
    server.clearRoutes();
    server.route("GET", api("/local/fiscal/orders")).answer(failing);
    EXPECT_EQ(settled(*containerWith(true)), FiscalOrdersSnapshot{});
  }
}

TEST_F(FiscalProvidersTest, TheRepositoryAndItsStatusExistOnlyWhileTheIntegrationIsOn) {
  server.route("GET", api("/local/fiscal/status"))
      .answer(PosAnswer::jsonText(200, R"({"localVkSerial":"VK-1"})"));
  {
    // This container goes away with the block, before the recorded requests are cleared.
    auto on = containerWith(true);
    EXPECT_EQ(settledStatus(*on), "serial VK-1");
    EXPECT_NE(on->read(fiscalRepositoryProvider), nullptr);
  }
  // Cleared so that the later check on requests covers just the switched-off and clientless
  // containers.
  server.clearRequests();
  // The second value is no flag at all, which makes the fixture's flag read fail; that has to
  // count as off.
  for (const std::optional<bool> off : {std::optional<bool>(false), std::optional<bool>()}) {
    auto container = containerWith(off);
    EXPECT_EQ(settledStatus(*container), "none");
    EXPECT_EQ(container->read(fiscalRepositoryProvider), nullptr);
  }
  // The flag is on this time, so only the missing client can make the repository null.
  client = nullptr;
  EXPECT_EQ(containerWith(true)->read(fiscalRepositoryProvider), nullptr);
  // Neither a flag that is off or failing nor a missing client may lead to a call to the server.
  EXPECT_TRUE(server.requests().empty());

  // The client was set to null above, and the last case needs a working one to reach the server.
  client =
      std::make_shared<ApiClient>(ConnectionConfig{server.baseUrl().toString().toStdString(),
                                                   "srv-1", "b-1", "till-1", std::nullopt, false},
                                  timers);
  server.clearRoutes();
  server.route("GET", api("/local/fiscal/status")).answer(PosAnswer::jsonText(500, "{}"));
  auto failing = containerWith(true);
  // Here the repository can be built and the call itself is refused, yet the status reads the same
  // as with the integration off.
  EXPECT_EQ(settledStatus(*failing), "none");
}

}  // namespace
}  // namespace cashier
