#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/ws/ws_client.h"
#include "cashier/features/print/application/till_print_service.h"
#include "core/utils/logger.h"
#include "printing/dispatch/print_dispatcher.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/json_instances.h"
#include "test_support/pos_server_double.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using Json = nlohmann::ordered_json;
using printing::PrintJob;
using printing::PrintJobType;

constexpr const char* kDeviceId = "0b7c2f5e-8d3a-4c1e-9f60-2a4b6c8d0e1f";

PrintJob jobOf(std::string id, PrintJobType type = PrintJobType::receipt,
               Json payload = Json::object()) {
  PrintJob job;
  job.id = std::move(id);
  job.type = type;
  job.payload = printing::sharePayload(std::move(payload));
  job.requestedBy = "u1";
  return job;
}

// A request's answer: the service never waits, so it is there at once.
std::optional<std::string> answerOf(QCoro::Task<std::optional<std::string>> request) {
  const auto result = test_support::startTask(std::move(request));
  EXPECT_TRUE(result->done);
  return result->done && result->value ? *result->value : std::nullopt;
}

class PrintServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()); }
  void TearDown() override {
    if (service) service->dispose();
    if (ws) ws->dispose();
  }

  PrintServiceSources sources() {
    return {
        .fastFood = [] { return false; },
        .branchChargesDelivery = [] { return false; },
        .shopIdentity = [this] { return identity; },
        .receiptLogo = [this] { return logo; },
        .footerLogo = [this] { return footerLogo; },
        .appVersion = [this] { return version; },
        .preReceiptsEnabled = [this] { return preReceipts; },
    };
  }

  // A service over a WebSocket client of the double (when `withServer`) and
  // a dispatcher of a no-op printer (when `withPrinter`).
  void start(bool withServer, bool withPrinter) {
    if (withServer) {
      ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), kDeviceId, timers);
    }
    if (withPrinter) {
      printing::PrinterConfig printer;
      printer.id = "till";
      printer.name = "Till";
      dispatcher = std::make_shared<printing::PrintDispatcher>(
          [this](const printing::PrintJobResult& r) { printed.push_back(r); },
          std::vector<printing::PrinterConfig>{printer}, timers);
    }
    service = std::make_unique<TillPrintService>(ws, dispatcher, sources(), timers);
    failureSubscription = service->localResults().listen([this](const core::SharedJsonObject& r) {
      failures.push_back((*r)["jobId"].get<std::string>() + ": " +
                         (*r)["error"].get<std::string>());
      results.push_back(r);
      if (onFailure) onFailure();
    });
  }

  // Connects (again) and waits until the client counts the link connected.
  void connect() {
    const std::size_t frames = server.wsFrames().size();
    ws->connect();
    timers->advance(0ms);
    ASSERT_TRUE(server.waitForWsFrames(frames + 1));
    server.pushType("pong");
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return ws->state().status == WsConnectionStatus::connected; }));
  }

  void dropLink() {
    server.abortWs();
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return ws->state().status != WsConnectionStatus::connected; }));
  }

  // The ids of the "print.requested" frames the double received, in order.
  std::vector<std::string> requested() const {
    std::vector<std::string> ids;
    for (const auto& frame : server.wsFrames()) {
      const Json message = Json::parse(frame.data.toStdString(), nullptr, false);
      if (message.is_object() && message.value("type", "") == "print.requested") {
        ids.push_back(message["payload"]["id"].get<std::string>());
      }
    }
    return ids;
  }

  bool waitForRequested(std::size_t count) {
    return test_support::waitUntil([&] { return requested().size() >= count; });
  }

  bool waitForPrinted(std::size_t count) {
    return test_support::waitUntil([&] {
      timers->advance(10ms);
      return printed.size() >= count;
    });
  }

  test_support::FakeClock clock{core::DateTime::local(2026, 5, 4, 10, 0, 0)};
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  core::ScopedLogCapture log;
  std::shared_ptr<WsClient> ws;
  std::shared_ptr<printing::PrintDispatcher> dispatcher;
  std::unique_ptr<TillPrintService> service;
  std::vector<printing::PrintJobResult> printed;
  std::vector<std::string> failures;  // "jobId: error"
  std::vector<core::SharedJsonObject> results;
  std::function<void()> onFailure;
  StreamSubscription failureSubscription;
  bool preReceipts = true;
  core::ShopReceiptIdentity identity{"Choyxona", std::nullopt, std::nullopt};
  core::SharedJsonObject logo =
      printing::sharePayload({{"width", 8}, {"height", 1}, {"bits", "/w=="}});
  core::SharedJsonObject footerLogo;
  std::string version = "1.103.13";
};

TEST_F(PrintServiceTest, TheShopHeaderGoesOnTheLocalPathOnly) {
  start(true, true);
  const std::string id = service->sendDirect(jobOf("local-1"));
  EXPECT_EQ(id, "local-1");
  ASSERT_TRUE(waitForPrinted(1));
  const Json& local = printed.front().job.payloadJson();
  EXPECT_EQ(local["shopName"], "Choyxona");
  EXPECT_EQ(local["logoBits"]["width"], 8);
  EXPECT_EQ(local["appVersion"], "1.103.13");
  EXPECT_FALSE(local.contains("footerLogoBits")) << "no footer logo";

  connect();
  service->enqueue(jobOf("server-1"));
  ASSERT_TRUE(waitForRequested(1));
  const Json frame = Json::parse(server.wsFrames().back().data.toStdString());
  EXPECT_EQ(frame["payload"]["payload"], Json::object()) << "the server path adds nothing";
  EXPECT_TRUE(service->isLocalJob("local-1"));
  EXPECT_TRUE(service->isLocalJob("server-1"));

  // The job's own name stays; a report is never given the header.
  const PrintJob own = service->withShopIdentity(
      jobOf("own", PrintJobType::receipt, {{"shopName", "Own"}, {"total", 5}}));
  EXPECT_EQ(own.payloadJson().dump(),
            R"({"shopName":"Own","logoBits":{"width":8,"height":1,"bits":"/w=="},)"
            R"("appVersion":"1.103.13","total":5})");
  EXPECT_EQ(service->withShopIdentity(jobOf("r", PrintJobType::report)).payloadJson(),
            Json::object());
}

TEST_F(PrintServiceTest, EachLocalJobCarriesTheHeaderItsSourcesGiveWhenItIsSent) {
  start(false, true);
  identity = {"Choyxona", std::nullopt, std::nullopt};
  logo = printing::sharePayload({{"w", 1}});
  // Each step changes the sources (or nothing) before its job is sent.
  const struct {
    const char* name;
    std::function<void()> change;
    const char* printed;
  } steps[] = {
      {"first", [] {}, R"({"shopName":"Choyxona","logoBits":{"w":1},"appVersion":"1.103.13"})"},
      {"nothing changed", [] {},
       R"({"shopName":"Choyxona","logoBits":{"w":1},"appVersion":"1.103.13"})"},
      {"the shop",
       [&] {
         identity = {"Bahor", "Navoiy 5", std::nullopt};
       },
       R"({"shopName":"Bahor","shopAddress":"Navoiy 5","logoBits":{"w":1},)"
       R"("appVersion":"1.103.13"})"},
      {"a new logo",
       [&] {
         logo = printing::sharePayload({{"w", 2}});
       },
       R"({"shopName":"Bahor","shopAddress":"Navoiy 5","logoBits":{"w":2},)"
       R"("appVersion":"1.103.13"})"},
      {"a footer logo and a version",
       [&] {
         footerLogo = printing::sharePayload({{"w", 3}});
         version = "1.104.0";
       },
       R"({"shopName":"Bahor","shopAddress":"Navoiy 5","logoBits":{"w":2},)"
       R"("footerLogoBits":{"w":3},"appVersion":"1.104.0"})"},
      {"everything gone",
       [&] {
         identity = {};
         logo = footerLogo = nullptr;
         version.clear();
       },
       R"({})"},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].name);
    steps[i].change();
    service->sendDirect(jobOf(steps[i].name));
    ASSERT_TRUE(waitForPrinted(i + 1));
    EXPECT_EQ(printed.back().job.payloadJson().dump(), steps[i].printed);
  }
}

TEST_F(PrintServiceTest, RemembersTheLastEightJobs) {
  start(false, true);
  for (int i = 1; i <= 9; ++i) service->sendDirect(jobOf("j" + std::to_string(i)));
  EXPECT_FALSE(service->isLocalJob("j1"));
  for (int i = 2; i <= 9; ++i) EXPECT_TRUE(service->isLocalJob("j" + std::to_string(i))) << i;
  EXPECT_FALSE(service->isLocalJob("elsewhere"));
}

TEST_F(PrintServiceTest, WithoutAServerEnqueueFailsAtOnce) {
  start(false, true);
  EXPECT_EQ(service->enqueue(jobOf("e1")), "e1");
  EXPECT_EQ(failures, std::vector<std::string>{"e1: Server ulanmagan — chek jo'natilmadi"});
  ASSERT_EQ(results.size(), 1U);
  EXPECT_EQ(results.front()->dump(),
            R"({"jobId":"e1","status":"failed","error":"Server ulanmagan — chek jo'natilmadi",)"
            R"("attempts":0,"finishedAt":"2026-05-04T10:00:00.000"})");
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.print",
                      "print.requested yetmadi receipt e1: Server ulanmagan"),
            1U);
  EXPECT_TRUE(printed.empty());
}

TEST_F(PrintServiceTest, BufferedJobsWaitForTheLinkInOrderAndExpire) {
  start(true, false);
  connect();
  dropLink();
  // The 31st job pushes out the 1st.
  for (int i = 1; i <= 31; ++i) service->sendDirect(jobOf("b" + std::to_string(i)));
  EXPECT_EQ(failures,
            std::vector<std::string>{"b1: Chop navbati to'lib ketdi — eng eski so'rov tashlandi"});
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.print",
                      "WS uzilgan — print.requested buferga qo'yildi receipt b31 (navbatda 30)"),
            1U);
  connect();
  ASSERT_TRUE(waitForRequested(30));
  std::vector<std::string> expected;
  for (int i = 2; i <= 31; ++i) expected.push_back("b" + std::to_string(i));
  EXPECT_EQ(requested(), expected);

  // 61 s is too old, 60 s still goes.
  failures.clear();
  dropLink();
  service->sendDirect(jobOf("old"));
  clock.advance(1s);
  service->sendDirect(jobOf("sixty"));
  clock.advance(60s);
  connect();
  ASSERT_TRUE(waitForRequested(31));
  EXPECT_EQ(requested().back(), "sixty");
  EXPECT_EQ(failures, std::vector<std::string>{
                          "old: So'rov eskirdi (61s ulanish yo'q edi) — chek chop etilmadi"});
}

TEST_F(PrintServiceTest, ALinkLostDuringTheFlushKeepsTheRestForTheNext) {
  start(true, false);
  connect();
  dropLink();
  service->sendDirect(jobOf("stale"));
  clock.advance(61s);
  service->sendDirect(jobOf("a"));
  service->sendDirect(jobOf("b"));
  // The expiry of the first makes the client start over before the others go.
  onFailure = [this] {
    onFailure = nullptr;
    ws->connect();
  };
  const std::size_t frames = server.wsFrames().size();
  ws->connect();
  timers->advance(0ms);
  ASSERT_TRUE(server.waitForWsFrames(frames + 1));
  server.pushType("pong");
  ASSERT_TRUE(test_support::waitUntil([&] { return !failures.empty(); }));
  EXPECT_EQ(ws->state().status, WsConnectionStatus::connecting);
  EXPECT_TRUE(requested().empty()) << "a and b waited for the next connection";
  connect();
  ASSERT_TRUE(waitForRequested(2));
  EXPECT_EQ(requested(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(failures.size(), 1U);
}

TEST_F(PrintServiceTest, ADisposedServiceFailsTheJobsItStillHeld) {
  start(true, false);
  connect();
  dropLink();
  service->sendDirect(jobOf("w1"));
  service->sendDirect(jobOf("w2"));
  bool ended = false;
  auto end = service->localResults().listen({{}, {}, [&] { ended = true; }});
  service->dispose();
  EXPECT_EQ(failures, (std::vector<std::string>{"w1: Server ulanmagan — chek jo'natilmadi",
                                                "w2: Server ulanmagan — chek jo'natilmadi"}));
  EXPECT_TRUE(ended);
  service->enqueue(jobOf("late"));
  EXPECT_EQ(failures.size(), 2U) << "only logged after the end";
}

TEST_F(PrintServiceTest, RequestsBuildTheirJobs) {
  start(false, true);
  ReceiptRequest sale;
  sale.order.id = "o1";
  sale.requestedBy = "u7";
  sale.openCashDrawer = true;
  const auto saleId = answerOf(service->requestReceipt(sale));
  ASSERT_TRUE(saleId.has_value());
  EXPECT_EQ(saleId->size(), 36U) << "a UUID";
  TestPrintRequest testPrint;
  testPrint.lines = {"hello"};
  const auto testId = answerOf(service->requestTest(testPrint));
  ASSERT_TRUE(waitForPrinted(2));
  EXPECT_EQ(printed[0].job.id, *saleId);
  EXPECT_EQ(printed[0].job.requestedBy, "u7");
  EXPECT_TRUE(printed[0].job.openCashDrawer);
  EXPECT_EQ(printed[1].job.id, *testId);
  EXPECT_EQ(printed[1].job.type, PrintJobType::report);
  EXPECT_EQ(printed[1].job.requestedBy, "settings");
  EXPECT_NE(*saleId, *testId);

  preReceipts = false;
  PreReceiptRequest bill;
  bill.order.id = "o1";
  EXPECT_EQ(answerOf(service->requestPreReceipt(bill)), std::nullopt);
  EXPECT_EQ(log.count(core::LogLevel::info, "cashier.print",
                      "pre-chek o'chirilgan (Chek sozlamalari) — jo'natilmadi"),
            1U);
  timers->advance(1s);
  EXPECT_EQ(printed.size(), 2U);
  EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace cashier
