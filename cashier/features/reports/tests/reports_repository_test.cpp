// The reports repository and its providers against the server double: what
// each call asks and how each answer reads.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/async_value.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "cashier/features/reports/data/reports_repository.h"
#include "cashier/features/reports/providers/reports_providers.h"
#include "core/models/shift.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

constexpr const char* kOrder =
    R"({"id":"%","deviceId":"d","orderType":"takeaway","status":"completed","items":[],)"
    R"("createdAt":"2026-05-04T09:00:00","updatedAt":"2026-05-04T09:00:00"})";

std::string order(const std::string& id) {
  std::string text = kOrder;
  text.replace(text.find('%'), 1, id);
  return text;
}

std::string outcome(const Failure& failure) {
  return failure.toString();
}

// The kind and message of a value's error, "(none)" without one.
template <typename T>
std::string errorOf(const AsyncValue<T>& value) {
  if (!value.error()) return "(none)";
  try {
    std::rethrow_exception(value.error());
  } catch (const Failure& failure) {
    return failure.toString();
  } catch (...) {
    return "(not a Failure)";
  }
}

class ReportsRepositoryTest : public PosServerTest {
 protected:
  void SetUp() override {
    PosServerTest::SetUp();
    repo = std::make_shared<ReportsRepository>(client);
  }

  void answer(const char* path, PosAnswer given) {
    server.clearRoutes();
    server.clearRequests();
    server.route("GET", api(path)).answer(std::move(given));
  }

  // "key=value&..." of the one request made.
  std::string querySent() {
    EXPECT_EQ(server.requests().size(), 1U);
    if (server.requests().empty()) return "(none)";
    QStringList pairs;
    for (const auto& [key, value] : server.requests()[0].query)
      pairs << key + QLatin1Char('=') + value;
    return pairs.join(QLatin1Char('&')).toStdString();
  }

  template <typename Row>
  std::string rows(const Result<std::vector<Row>>& result) {
    if (!result) return outcome(result.failure());
    std::string out;
    for (const Row& row : result.value()) out += (out.empty() ? "" : "; ") + row.toString();
    return "[" + out + "]";
  }

  ReportRange range{core::DateTime::local(2026, 5, 4, 8, 0),
                    core::DateTime::local(2026, 5, 4, 12, 0), "s1", std::nullopt};
  std::shared_ptr<ReportsRepository> repo;
};

TEST_F(ReportsRepositoryTest, EveryCallAsksBySessionAndOwnerAloneNeverByDate) {
  struct Case {
    const char* path;
    std::function<void(const ReportRange&)> call;
    const char* extra;
  };
  const std::vector<Case> cases = {
      {"/reports/summary", [&](const ReportRange& r) { (void)finish(repo->summary(r)); }, ""},
      {"/reports/employees", [&](const ReportRange& r) { (void)finish(repo->employees(r)); }, ""},
      {"/reports/categories", [&](const ReportRange& r) { (void)finish(repo->categories(r)); }, ""},
      {"/reports/products", [&](const ReportRange& r) { (void)finish(repo->products(r)); }, ""},
      {"/orders", [&](const ReportRange& r) { (void)finish(repo->orders(r, 0, 200)); },
       "&page=0&size=200"},
  };
  for (const Case& c : cases) {
    for (const std::optional<std::string>& owner :
         {std::optional<std::string>(), std::optional<std::string>("e7")}) {
      SCOPED_TRACE(std::string(c.path) + (owner ? " for e7" : ""));
      answer(c.path, PosAnswer::jsonText(200, "[]"));
      c.call(range.withOwner(owner));
      EXPECT_EQ(querySent(),
                std::string("sessionId=s1") + (owner ? "&employeeId=e7" : "") + c.extra);
    }
  }
}

TEST_F(ReportsRepositoryTest, TheSummaryReadsLenientNumbersAndFailsOnEverythingElse) {
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"integer revenue, fractional count",
       PosAnswer::jsonText(200, R"({"revenue":1500,"orderCount":3.0,"extra":"x"})"),
       "SummaryReport(revenue: 1500.0, orderCount: 3, avgCheck: 0.0, guestCount: 0, "
       "cancelledCount: 0)"},
      {"a count's whole part", PosAnswer::jsonText(200, R"({"guestCount":4.9,"avgCheck":null})"),
       "SummaryReport(revenue: 0.0, orderCount: 0, avgCheck: 0.0, guestCount: 4, "
       "cancelledCount: 0)"},
      {"a count as text", PosAnswer::jsonText(200, R"({"orderCount":"3"})"),
       "UnknownFailure(expected a number, got string)"},
      {"a null body", PosAnswer::jsonText(200, "null"),
       "UnknownFailure(the summary answer is not an object)"},
      {"201 is no answer", PosAnswer::jsonText(201, R"({"revenue":1})"), "ApiFailure(HTTP 201)"},
      {"204 is no answer", PosAnswer::bytes(204, ""), "ApiFailure(HTTP 204)"},
      {"401 with its detail", PosAnswer::jsonText(401, R"({"detail":"Token eskirgan"})"),
       "AuthFailure(Token eskirgan)"},
      {"503", PosAnswer::jsonText(503, R"({"detail":"busy"})"), "NetworkFailure(HTTP 503)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer("/reports/summary", c.answer);
    const auto result = finish(repo->summary(range));
    EXPECT_EQ(result ? result.value().toString() : outcome(result.failure()), c.expected);
  }
}

TEST_F(ReportsRepositoryTest, AListReadsWholeOrFailsWhole) {
  struct Case {
    const char* name;
    const char* body;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"rows in the server's order",
       R"([{"productId":"p2","name":"Choy","qty":2.0,"revenue":8000},)"
       R"({"productId":"p1","name":"Non","qty":1,"revenue":3500.5}])",
       "[ProductReportRow(productId: p2, name: Choy, qty: 2, revenue: 8000.0); "
       "ProductReportRow(productId: p1, name: Non, qty: 1, revenue: 3500.5)]"},
      {"a null list", "null", "[]"},
      {"a row without its id", R"([{"productId":"p2","name":"Choy"},{"name":"Non","qty":1}])",
       "UnknownFailure(a value is required but none was given)"},
      {"a name that is a number", R"([{"productId":"p2","name":5}])",
       "UnknownFailure(expected a text, got number)"},
      {"an element that is not an object", R"([{"productId":"p2","name":"Choy"},7])",
       "UnknownFailure(an element of the report answer is not an object)"},
      {"an object instead of a list", R"({"items":[]})",
       "UnknownFailure(the report answer is not a list)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer("/reports/products", PosAnswer::jsonText(200, c.body));
    EXPECT_EQ(rows(finish(repo->products(range))), c.expected);
  }
  answer("/reports/employees",
         PosAnswer::jsonText(200, R"([{"employeeId":"e1","name":"Dilnoza","orderCount":3,)"
                                  R"("totalSold":90000,"avgCheck":30000}])"));
  EXPECT_EQ(rows(finish(repo->employees(range))),
            "[EmployeeReportRow(employeeId: e1, name: Dilnoza, orderCount: 3, totalSold: 90000.0, "
            "avgCheck: 30000.0)]");
  answer("/reports/categories", PosAnswer::jsonText(200, R"([{"categoryId":"c1","qty":3}])"));
  EXPECT_EQ(rows(finish(repo->categories(range))),
            "UnknownFailure(a value is required but none was given)");
}

TEST_F(ReportsRepositoryTest, AnOrdersPageTakesItsTotalOrCountsItsItems) {
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string expected;
  };
  const std::string three = "[" + order("o1") + "," + order("o2") + "," + order("o3") + "]";
  const std::vector<Case> cases = {
      {"no total", PosAnswer::jsonText(200, R"({"items":)" + three + "}"), "o1,o2,o3 of 3"},
      {"a fractional total", PosAnswer::jsonText(200, R"({"total":57.0,"items":[]})"), " of 57"},
      {"a null body", PosAnswer::jsonText(200, "null"), " of 0"},
      {"items that are no list", PosAnswer::jsonText(200, R"({"items":{}})"),
       "UnknownFailure(the orders answer's items are not a list)"},
      {"an unreadable order", PosAnswer::jsonText(200, R"({"items":[{"id":"o1"}]})"),
       "UnknownFailure("},
      {"404", PosAnswer::jsonText(404, R"({"message":"yo'q"})"), "ApiFailure(yo'q)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer("/orders", c.answer);
    const auto result = finish(repo->orders(range, 2, 50));
    if (!result) {
      // An unreadable order's message is the record engine's, whatever it says.
      const std::string failure = outcome(result.failure());
      EXPECT_EQ(failure.substr(0, std::string(c.expected).size()), c.expected);
      continue;
    }
    std::string ids;
    for (const auto& o : result.value().items) ids += (ids.empty() ? "" : ",") + o.id;
    EXPECT_EQ(ids + " of " + std::to_string(result.value().total), c.expected);
  }
}

// The families over a container of this world.
class ReportProvidersTest : public ReportsRepositoryTest {
 protected:
  void TearDown() override {
    test_support::waitUntilQuiet();
    ReportsRepositoryTest::TearDown();
  }

  core::Shift shift() const {
    core::Shift s;
    s.id = "s1";
    s.shiftNumber = "12";
    s.userName = "Aziza";
    s.startTime = core::DateTime::local(2026, 5, 4, 8, 0);
    return s;
  }

  template <typename Member>
  auto settled(ProviderContainer& container, const Member& member) {
    EXPECT_TRUE(test_support::waitUntil([&] { return !container.read(member).isLoading(); }));
    return container.read(member);
  }
};

TEST_F(ReportProvidersTest, WithoutAnApiClientEveryFamilyFailsAtOnceAndAsksNothing) {
  ProviderContainer container(baseOverrides(nullptr));
  const std::string expected = std::string("NetworkFailure(") + kReportsNoClient + ")";
  EXPECT_EQ(errorOf(settled(container, reportSummaryProvider(range))), expected);
  EXPECT_EQ(errorOf(settled(container, reportEmployeesProvider(range))), expected);
  EXPECT_EQ(errorOf(settled(container, reportCategoriesProvider(range))), expected);
  EXPECT_EQ(errorOf(settled(container, reportProductsProvider(range))), expected);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(ReportProvidersTest, AFamilyAsksOncePerRangeAndKeepsTheServersFailure) {
  ProviderContainer container(baseOverrides(client));
  answer("/reports/summary", PosAnswer::jsonText(200, R"({"revenue":1500})"));
  auto first = settled(container, reportSummaryProvider(range));
  ASSERT_TRUE(first.hasValue());
  EXPECT_EQ(first.value()->revenue, 1500);
  auto again = settled(container, reportSummaryProvider(range.withOwner(std::nullopt)));
  EXPECT_EQ(again.value()->revenue, 1500);
  EXPECT_EQ(server.requests().size(), 1U);

  answer("/reports/summary", PosAnswer::jsonText(423, R"({"detail":"Bloklangan"})"));
  const auto locked = settled(container, reportSummaryProvider(range.withOwner("e1")));
  EXPECT_EQ(errorOf(locked), "LockedFailure(Bloklangan)");
}

TEST_F(ReportProvidersTest, TheShiftsRangeIsNewOnEveryChangeOfTheShift) {
  ProviderContainer container(baseOverrides(client));
  EXPECT_FALSE(container.read(currentShiftRangeProvider).has_value());
  container.read(currentShiftProvider.notifier()).setState(shift());
  const std::optional<ReportRange> opened = container.read(currentShiftRangeProvider);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(opened->sessionId, "s1");
  EXPECT_EQ(opened->from, shift().startTime);
  EXPECT_FALSE(opened->employeeId.has_value());
  EXPECT_EQ(container.read(currentShiftRangeProvider), opened) << "no change, the same range";

  clock.advance(std::chrono::seconds(30));
  core::Shift refreshed = shift();
  refreshed.netRevenue = 1000;
  container.read(currentShiftProvider.notifier()).setState(refreshed);
  const std::optional<ReportRange> later = container.read(currentShiftRangeProvider);
  ASSERT_TRUE(later.has_value());
  EXPECT_NE(*later, *opened);
  EXPECT_NE(ReportRangeHash{}(*later), ReportRangeHash{}(*opened));
  EXPECT_EQ(later->withOwner("e1").withOwner("e1"), later->withOwner("e1"));
  EXPECT_EQ(ReportRangeHash{}(later->withOwner("e1")), ReportRangeHash{}(later->withOwner("e1")));
  EXPECT_NE(later->withOwner("e1"), *later);

  container.read(currentShiftProvider.notifier()).clear();
  EXPECT_FALSE(container.read(currentShiftRangeProvider).has_value());
}

}  // namespace
}  // namespace cashier
