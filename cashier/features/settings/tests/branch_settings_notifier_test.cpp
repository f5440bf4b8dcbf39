/*
 * Tests the branch settings notifier against a test server, with a till whose timers and
 * preferences the tests control. Reading the provider starts the first load, which ends later, so
 * the tests poll with waitUntil or run a coroutine to its end before they check. They look at the
 * VAT rate, the loaded flag, the process-wide currency, the logged warnings and the number of
 * requests sent.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <chrono>
#include <string>

#include <QByteArray>

#include <nlohmann/json.hpp>

#include "cashier/features/settings/data/branch_money_cache.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/constants/app_constants.h"
#include "core/utils/logger.h"
#include "server_till.h"

using namespace std::chrono_literals;
using test_support::PosAnswer;
using Fault = test_support::PosAnswer::Fault;
using test_support::waitUntil;

namespace cashier {
namespace {

// Each value differs from the default (12, UZS, shown), so a load that took effect can be told
// from one that did not. The lower-case code is expected back as EUR.
const nlohmann::ordered_json kEuroSettings = {
    {"vatRate", 15}, {"currency", "eur"}, {"showCurrency", false}};

// The process currency is global: every test starts and ends on the defaults.
class BranchSettingsNotifierTest : public ::testing::Test {
 protected:
  void SetUp() override { resetCurrency(); }
  void TearDown() override { resetCurrency(); }
  static void resetCurrency() {
    core::AppConstants::setCurrencyCode("UZS");
    core::AppConstants::setShowCurrency(true);
  }

  BranchSettingsNotifier& notifier(ServerTill& till) {
    return till.container->read(branchSettingsProvider.notifier());
  }
  // Also the way to start the first load: some tests call it for that effect and drop the result.
  int64_t vat(ServerTill& till) {
    return till.container->read(branchSettingsProvider).vatPercent();
  }
};

TEST_F(BranchSettingsNotifierTest, LoadsOnceAtFirstUseAndRestoresItsCurrencyAtTheNextStart) {
  ServerTill till;
  till.route("/settings").answer(PosAnswer::json(200, kEuroSettings));
  EXPECT_EQ(vat(till), 12) << "empty until the first load";
  ASSERT_TRUE(waitUntil([&] { return vat(till) == 15; }));
  EXPECT_TRUE(notifier(till).loaded());
  EXPECT_EQ(core::AppConstants::currencyCode(), "EUR");
  EXPECT_FALSE(core::AppConstants::showCurrency());
  // Once loaded, ensureLoaded must not ask again; settling gives a stray request time to arrive
  // before the count is checked.
  QCoro::waitFor(notifier(till).ensureLoaded());
  ServerTill::settle();
  EXPECT_EQ(till.requestsTo("/settings"), 1u);
  // The cache may be written after the settings are published, hence the wait. The currency is
  // read straight afterwards, which relies on it being written no later than this key.
  ASSERT_TRUE(waitUntil([&] { return till.preferences->containsKey(kBranchShowCurrencyKey); }));
  EXPECT_EQ(till.preferences->getString(kBranchCurrencyKey), "EUR");
  EXPECT_EQ(till.preferences->getBool(kBranchShowCurrencyKey), false);

  // With the globals back on their defaults, the EUR expected below can only come from the
  // preferences kept across the restart.
  resetCurrency();
  till.startProcess();
  QCoro::waitFor(seedBranchMoneyFromCache(till.preferences));
  EXPECT_EQ(core::AppConstants::currencyCode(), "EUR");
  EXPECT_FALSE(core::AppConstants::showCurrency());
}

TEST_F(BranchSettingsNotifierTest, AFailedFirstLoadLetsALaterOneRunAndARefreshSetsTheFlag) {
  ServerTill till;
  // The answers are used in order: the first load gets the 404, the refresh the good one.
  till.route("/settings")
      .answer(PosAnswer::json(404, {{"detail", "no"}}))
      .answer(PosAnswer::json(200, kEuroSettings));
  core::ScopedLogCapture logs;
  (void)vat(till);
  // The warning is the sign that the load has ended; the rate cannot show it, being 12 before and
  // after.
  ASSERT_TRUE(waitUntil([&] {
    return logs.count(core::LogLevel::warning, "cashier.settings.provider",
                      "branch settings load failed: ") == 1;
  }));
  EXPECT_FALSE(notifier(till).loaded());
  EXPECT_EQ(vat(till), 12);

  QCoro::waitFor(notifier(till).refresh());
  EXPECT_TRUE(notifier(till).loaded());
  EXPECT_EQ(vat(till), 15);
  // The refresh has set the flag, so this call sends nothing: two requests in all, the failed load
  // and the refresh.
  QCoro::waitFor(notifier(till).ensureLoaded());
  EXPECT_EQ(till.requestsTo("/settings"), 2u) << "no second first load";
}

TEST_F(BranchSettingsNotifierTest, AFailedRefreshKeepsTheLastGoodSettings) {
  ServerTill till;
  auto& route = till.route("/settings");
  route.answer(PosAnswer::json(200, kEuroSettings));
  ASSERT_TRUE(waitUntil([&] { return vat(till) == 15; }));
  struct Case {
    const char* name;
    PosAnswer answer;
    // Left empty where only the fixed beginning of the warning is checked.
    std::string why = "";
  };
  // A hundred thousand opening brackets and as many closing ones: well-formed JSON of about 200 KB
  // whose only oddity is its depth, far beyond the 64 levels named in the expected message.
  const QByteArray deep =
      R"({"vatRate":)" + QByteArray(100'000, '[') + QByteArray(100'000, ']') + "}";
  const Case cases[] = {
      {"404", PosAnswer::json(404, {{"detail", "gone"}})},
      {"500", PosAnswer::json(500, {{"detail", "down"}})},
      {"a JSON array", PosAnswer::json(200, nlohmann::ordered_json::array({kEuroSettings}))},
      {"not JSON", PosAnswer::bytes(200, "vatRate=15", "text/plain")},
      // Its copy recursed once a level and ended the till.
      {"nested a hundred thousand levels deep", PosAnswer::bytes(200, deep),
       "the answer is nested deeper than 64 levels"},
      {"cut short", PosAnswer::bytes(200, QByteArray(4000, ' ')).withFault(Fault::closeMidBody)},
      {"not UTF-8", PosAnswer::bytes(200, "{\"currency\":\"\xff\"}", "application/json"),
       "the settings answer is not a JSON object"},
      {"50 MB", PosAnswer::bytes(200, QByteArray(50 << 20, ' ') + "{}", "application/json"),
       "the answer is larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Dropping the earlier routes makes sure each case is answered with its own reply.
    till.server.clearRoutes();
    till.route("/settings").answer(c.answer);
    // A new capture for each case, so the count of one below covers this refresh alone.
    core::ScopedLogCapture logs;
    QCoro::waitFor(notifier(till).refresh());
    EXPECT_EQ(vat(till), 15);
    EXPECT_EQ(core::AppConstants::currencyCode(), "EUR");
    EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.settings.provider",
                         "branch settings refresh failed: " + c.why),
              1u);
  }

  // An answer the getters cannot use is no failure: they give their defaults.
  till.server.clearRoutes();
  // The rate is a string and the currency a number, so both getters fall back: 15 and EUR from
  // before give way to 12 and UZS.
  till.route("/settings").answer(PosAnswer::json(200, {{"vatRate", "15"}, {"currency", 5}}));
  int published = 0;
  auto subscription =
      till.container->listen(branchSettingsProvider, [&](const BranchSettings&) { ++published; });
  QCoro::waitFor(notifier(till).refresh());
  QCoro::waitFor(notifier(till).refresh());
  EXPECT_EQ(vat(till), 12);
  EXPECT_EQ(core::AppConstants::currencyCode(), "UZS");
  EXPECT_EQ(published, 2) << "every answer publishes, the same one too";
}

TEST_F(BranchSettingsNotifierTest, WithoutAServerNothingIsFetched) {
  ServerTill till(ServerTill::Link::none);
  EXPECT_EQ(vat(till), 12);
  // Both calls have to finish without a client instead of waiting for one, leaving the flag unset
  // and the server without a request.
  QCoro::waitFor(notifier(till).ensureLoaded());
  EXPECT_FALSE(notifier(till).loaded());
  QCoro::waitFor(notifier(till).refresh());
  ServerTill::settle();
  EXPECT_TRUE(till.server.requests().empty());
}

TEST_F(BranchSettingsNotifierTest, ThePeriodicSyncRefreshesEveryMinuteWhileItLives) {
  ServerTill till;
  till.route("/settings").answer(PosAnswer::json(200, kEuroSettings));
  // The first load is finished before the sync starts, so the count begins at a known 1.
  ASSERT_TRUE(waitUntil([&] { return vat(till) == 15; }));
  ASSERT_EQ(till.requestsTo("/settings"), 1u);

  auto sync = till.container->listen(branchSettingsPeriodicSyncProvider, [](std::monostate) {});
  ServerTill::settle();
  EXPECT_EQ(till.requestsTo("/settings"), 1u) << "no refresh at creation";
  // A minute at a time: a longer step would also run out the requests' own time-outs.
  for (std::size_t minute = 1; minute <= 3; ++minute) {
    till.timers->advance(60s);
    // One more request per minute on top of the first load: 2, 3, then 4.
    ASSERT_TRUE(till.server.waitForRequests(1 + minute));
  }

  // Closing the only listener and flushing lets the container drop the sync; two more minutes then
  // add nothing, and the total stays at 1 + 3 = 4.
  sync.close();
  till.container->flush();
  till.timers->advance(60s);
  till.timers->advance(60s);
  ServerTill::settle();
  EXPECT_EQ(till.requestsTo("/settings"), 4u);
}

}  // namespace
}  // namespace cashier
