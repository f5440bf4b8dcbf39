// The print service's shop header on the local path: on each local job as
// its sources give it when it is sent, never on the server path or a report.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <iterator>
#include <string>

#include "cashier/features/print/tests/print_service_fixture.h"
#include "test_support/json_instances.h"

using namespace std::chrono_literals;

namespace cashier::print_test {
namespace {

TEST_F(PrintServiceTest, TheShopHeaderGoesOnTheLocalPathOnly) {
  start(true, true);
  // With a dispatcher at hand sendDirect prints on it, although this service has a WebSocket
  // client as well. The enqueue below takes the server path.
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
  // The outer "payload" belongs to the frame and the inner one to the job, which jobOf left as an
  // empty object.
  const Json frame = Json::parse(server.wsFrames().back().data.toStdString());
  EXPECT_EQ(frame["payload"]["payload"], Json::object()) << "the server path adds nothing";
  EXPECT_TRUE(service->isLocalJob("local-1"));
  // isLocalJob tells which jobs this service sent, not which path they took, so one sent through
  // the server counts too.
  EXPECT_TRUE(service->isLocalJob("server-1"));

  // The job's own name stays; a report is never given the header.
  const PrintJob own = service->withShopIdentity(
      jobOf("own", PrintJobType::receipt, {{"shopName", "Own"}, {"total", 5}}));
  // Compared as text, so the order counts: the header's keys come first and the job's own follow.
  // "shopName" keeps its place in the header but holds the job's value, "Own".
  EXPECT_EQ(own.payloadJson().dump(),
            R"({"shopName":"Own","logoBits":{"width":8,"height":1,"bits":"/w=="},)"
            R"("appVersion":"1.103.13","total":5})");
  EXPECT_EQ(service->withShopIdentity(jobOf("r", PrintJobType::report)).payloadJson(),
            Json::object());
}

TEST_F(PrintServiceTest, EachLocalJobCarriesTheHeaderItsSourcesGiveWhenItIsSent) {
  start(false, true);
  identity = {"Choyxona", std::nullopt, std::nullopt};
  // A small marker is enough for a logo here, because the object is expected to come out unchanged
  // under "logoBits".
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
         // With no name, logo or version left, the header adds no keys at all, so the payload is
         // {} and not a set of empty values.
         identity = {};
         logo = footerLogo = nullptr;
         version.clear();
       },
       R"({})"},
  };
  // The steps build on each other: the address set in the third is still expected in the fifth.
  // Moving or removing one changes what the later ones should print.
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].name);
    steps[i].change();
    service->sendDirect(jobOf(steps[i].name));
    // `printed` keeps the jobs of the earlier steps, so the total to wait for is i + 1. Waiting
    // here also makes sure that back() is this step's job.
    ASSERT_TRUE(waitForPrinted(i + 1));
    EXPECT_EQ(printed.back().job.payloadJson().dump(), steps[i].printed);
  }
}

}  // namespace
}  // namespace cashier::print_test
