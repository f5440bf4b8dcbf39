// The release list of the update service, read from the POS-server double.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/core/network/network_transport.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"
#include "updater/release_api.h"

using namespace std::chrono_literals;
using nlohmann::ordered_json;
using test_support::PosAnswer;

namespace updater {
namespace {

// Written out in full and not built from kApp and kPlatform, so a change to either constant shows
// up as a failing test.
constexpr auto kVersionsPath = u"/api/v1/public/updates/cashier/windows/versions";

class ReleaseApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test uses an `api` that was not
    // made.
    ASSERT_TRUE(server.start());
    api = std::make_unique<ReleaseApi>(server.baseUrl(),
                                       std::make_shared<cashier::NetworkTransport>(timers));
  }

  template <typename T>
  std::shared_ptr<test_support::TaskResult<T>> run(QCoro::Task<T> task) {
    // Drives the task until it ends or ten seconds pass. The function returns a value, which rules
    // out ASSERT, so after a timeout the caller gets a result that is not done and must check
    // `value` or `error` itself.
    auto result = test_support::startTask(std::move(task));
    EXPECT_TRUE(test_support::waitUntil([&] { return result->done; }, 10s));
    return result;
  }

  // `error` must hold an exception, since rethrowing a null pointer is undefined.
  static std::string errorOf(const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  // The order of these members matters: the timers use the clock, and the server uses the timers.
  // Destruction runs backwards, so `api` goes before the server it talks to.
  test_support::FakeClock clock;
  std::shared_ptr<cashier::FakeTimerFactory> timers =
      std::make_shared<cashier::FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  std::unique_ptr<ReleaseApi> api;
};

TEST_F(ReleaseApiTest, ReadsTheReleasesInAnswerOrderWithoutThePosHeaders) {
  // The three entries cover optional fields that are filled, null and left out. The newest version
  // stands in the middle, so taking the first or the last entry would not give 1.104.0.
  server.route("GET", kVersionsPath)
      .answer(PosAnswer::json(
          200, ordered_json::array(
                   {{{"version", "1.103.13"},
                     {"notesMd", "* fixes"},
                     {"publishedAt", "2025-03-01T09:30:00Z"}},
                    {{"version", "1.104.0"}, {"notesMd", nullptr}, {"publishedAt", nullptr}},
                    {{"version", "1.103.14"}}})));
  const auto releases = run(api->versions());
  ASSERT_TRUE(releases->value) << errorOf(releases->error);
  ASSERT_EQ(releases->value->size(), 3U);
  EXPECT_EQ((*releases->value)[0],
            (ReleaseVersion{QStringLiteral("1.103.13"), QStringLiteral("* fixes"),
                            QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC)}));
  EXPECT_EQ((*releases->value)[1], (ReleaseVersion{QStringLiteral("1.104.0"), {}, {}}));
  EXPECT_EQ((*releases->value)[2].version, QStringLiteral("1.103.14"));

  const auto latest = run(api->latestVersion());
  ASSERT_TRUE(latest->value);
  EXPECT_EQ(*latest->value, std::optional(QStringLiteral("1.104.0")));

  // One request from versions() and one from latestVersion(), which keeps no list from the earlier
  // call.
  ASSERT_EQ(server.requests().size(), 2U);
  for (const auto& request : server.requests()) {
    EXPECT_EQ(request.method, QByteArray("GET"));
    for (const char* header :
         {"Authorization", "X-App-Version", "X-Device-Id", "Idempotency-Key"}) {
      EXPECT_FALSE(request.hasHeader(header)) << header;
    }
  }
}

TEST_F(ReleaseApiTest, AnEmptyListHasNoLatestVersion) {
  server.route("GET", kVersionsPath).answer(PosAnswer::json(200, ordered_json::array()));
  const auto latest = run(api->latestVersion());
  ASSERT_TRUE(latest->value);
  // The call itself succeeds; what it returns is an empty optional, which differs from a failed
  // call without a value.
  EXPECT_EQ(*latest->value, std::nullopt);
}

TEST_F(ReleaseApiTest, AnythingButAListOfWellFormedEntriesFailsTheWholeCall) {
  struct Case {
    const char* name;
    PosAnswer answer;
    const char* message;
  };
  // Puts a well-formed entry in front, so the bad one has index 1 and the expected texts say
  // "release 1". It also shows that a good entry does not save the list.
  const auto list = [](ordered_json entry) {
    return PosAnswer::json(200, ordered_json::array({{{"version", "1.2"}}, std::move(entry)}));
  };
  // The 503 carries a valid empty list, so a check of the body alone would accept it. The 200
  // without a body shows that a good status is not enough either. Messages are matched as parts of
  // the error text.
  const std::vector<Case> cases{
      {"no content", PosAnswer::bytes(204, {}), "versions request failed: 204"},
      {"200 without a body", PosAnswer::bytes(200, {}), "versions request failed: 200"},
      {"not found", PosAnswer::json(404, {{"detail", "x"}}), "versions request failed: 404"},
      {"server error", PosAnswer::json(503, ordered_json::array()), "versions request failed: 503"},
      {"an object", PosAnswer::json(200, {{"version", "1.2"}}), "not a list"},
      {"not JSON", PosAnswer::bytes(200, "[1.2", "application/json"), "not a list"},
      {"an entry that is no object", list("1.3"), "release 1 is not an object"},
      {"an entry without version", list({{"notesMd", "x"}}), "release 1 has no \"version\""},
      {"a version of 5", list({{"version", 5}}), "release 1 has no \"version\""},
      {"a publishedAt of soon", list({{"version", "1.3"}, {"publishedAt", "soon"}}),
       "\"publishedAt\""},
      {"a publishedAt of a number", list({{"version", "1.3"}, {"publishedAt", 1700000000}}),
       "\"publishedAt\""},
      {"notes that are not text", list({{"version", "1.3"}, {"notesMd", 5}}), "\"notesMd\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's route, so that each answer is served for its own case alone.
    server.clearRoutes();
    server.route("GET", kVersionsPath).answer(c.answer);
    const auto releases = run(api->versions());
    ASSERT_TRUE(releases->error);
    EXPECT_NE(errorOf(releases->error).find(c.message), std::string::npos)
        << errorOf(releases->error);
  }
}

TEST(UpdateEndpoint, TheFeedIsTheCashierFolderOfTheService) {
  // The final slash of the endpoint must not lead to a double slash before "api".
  EXPECT_EQ(cashierFeedUrl(QUrl(QStringLiteral("https://updates.example.test/"))).toString(),
            QStringLiteral("https://updates.example.test/api/v1/public/updates/cashier/windows/"));
  // The host is a setting of the build, so just the path and the scheme of the default endpoint
  // are fixed here.
  EXPECT_TRUE(cashierFeedUrl().toString().endsWith(u"/api/v1/public/updates/cashier/windows/"));
  EXPECT_EQ(updateEndpoint().scheme(), QStringLiteral("https"));
}

}  // namespace
}  // namespace updater
