// The reports repository against the server double: what each call asks and
// how each answer reads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

#include "cashier/core/network/api_client.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "cashier/features/reports/data/reports_repository.h"

namespace cashier {
namespace {

// An order with an empty item list and no total; the percent sign marks where the id goes. It must
// stay the first one in the text, since only the first is replaced.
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

// Calls the repository directly, with no providers between, and compares results as text, so that
// one table can hold both values and failures.
class ReportsRepositoryTest : public PosServerTest {
 protected:
  // The base is set up first because the repository is built over its `client`.
  void SetUp() override {
    PosServerTest::SetUp();
    repo = std::make_shared<ReportsRepository>(client);
  }

  // Dropping the earlier requests is what lets querySent() expect exactly one, even inside a loop
  // over cases.
  void answer(const char* path, PosAnswer given) {
    server.clearRoutes();
    server.clearRequests();
    server.route("GET", api(path)).answer(std::move(given));
  }

  // "key=value&..." of the one request made.
  std::string querySent() {
    // The expectation does not stop the function, so an empty log needs its own return before the
    // first request is indexed.
    EXPECT_EQ(server.requests().size(), 1U);
    if (server.requests().empty()) return "(none)";
    QStringList pairs;
    // Pairs are joined in the order the double holds them, so the tests check the order of the
    // parameters as well as their values.
    for (const auto& [key, value] : server.requests()[0].query)
      pairs << key + QLatin1Char('=') + value;
    return pairs.join(QLatin1Char('&')).toStdString();
  }

  // Success reads as "[first; second]" and an empty list as "[]"; a failure has no brackets, so
  // the two cannot be mistaken for each other.
  template <typename Row>
  std::string rows(const Result<std::vector<Row>>& result) {
    if (!result) return outcome(result.failure());
    std::string out;
    for (const Row& row : result.value()) out += (out.empty() ? "" : "; ") + row.toString();
    return "[" + out + "]";
  }

  // Both dates are filled in although no expected query names them: a call that sent either one
  // would fail the comparison.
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
  // The results are dropped because only the query matters here. The shared "[]" body is not even
  // a valid summary, and the call still counts as asked.
  const std::vector<Case> cases = {
      {"/reports/summary", [&](const ReportRange& r) { (void)finish(repo->summary(r)); }, ""},
      {"/reports/employees", [&](const ReportRange& r) { (void)finish(repo->employees(r)); }, ""},
      {"/reports/categories", [&](const ReportRange& r) { (void)finish(repo->categories(r)); }, ""},
      {"/reports/products", [&](const ReportRange& r) { (void)finish(repo->products(r)); }, ""},
      {"/orders", [&](const ReportRange& r) { (void)finish(repo->orders(r, 0, 200)); },
       "&page=0&size=200"},
  };
  for (const Case& c : cases) {
    // Each route is tried without and with an owner. For the orders with "e7" the whole query is
    // "sessionId=s1&employeeId=e7&page=0&size=200"; without an owner the employeeId key is
    // missing, not empty.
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

// Absent and null figures read as zero and unknown keys are ignored, but a number sent as text
// fails the whole summary.
TEST_F(ReportsRepositoryTest, TheSummaryReadsLenientNumbersAndFailsOnEverythingElse) {
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string expected;
  };
  // Counts lose their fraction and are not rounded, so 4.9 guests read as 4. Only status 200 is
  // accepted: a 201 fails although its body would read. The 401 shows the server's detail, while
  // the 503 drops "busy" and shows just the status.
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

// One bad row fails the list even when the rows before it were readable, so a caller never gets a
// shortened report that looks complete. A null body is the exception and reads as an empty list.
TEST_F(ReportsRepositoryTest, AListReadsWholeOrFailsWhole) {
  struct Case {
    const char* name;
    const char* body;
    std::string expected;
  };
  // The first case puts p2 before p1 to show that rows are not sorted by id. Its quantity 2.0
  // reads as the whole number 2, and the integer revenue 8000 as 8000.0.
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
  // The other two lists go through the same reading with their own row types: whole money values
  // come back as decimals while the order count stays an integer.
  answer("/reports/employees",
         PosAnswer::jsonText(200, R"([{"employeeId":"e1","name":"Dilnoza","orderCount":3,)"
                                  R"("totalSold":90000,"avgCheck":30000}])"));
  EXPECT_EQ(rows(finish(repo->employees(range))),
            "[EmployeeReportRow(employeeId: e1, name: Dilnoza, orderCount: 3, totalSold: 90000.0, "
            "avgCheck: 30000.0)]");
  // The row has an id and a quantity but no name, and that absence is an error, unlike an absent
  // figure in the summary.
  answer("/reports/categories", PosAnswer::jsonText(200, R"([{"categoryId":"c1","qty":3}])"));
  EXPECT_EQ(rows(finish(repo->categories(range))),
            "UnknownFailure(a value is required but none was given)");
}

// A total sent by the server wins even when it disagrees with the items: 57.0 beside an empty list
// gives " of 57". Without one the items on the page are counted.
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
    // Page 2 of size 50 is asked for on purpose: with no total sent, three orders still give a
    // total of 3, since the pages before are not added in.
    const auto result = finish(repo->orders(range, 2, 50));
    if (!result) {
      // An unreadable order's message is the record engine's, whatever it says.
      const std::string failure = outcome(result.failure());
      // Only as much of the failure as the expected text is long gets compared, which lets the
      // unreadable order's case name just the kind of failure. A case that expected orders but
      // failed also lands here and does not match.
      EXPECT_EQ(failure.substr(0, std::string(c.expected).size()), c.expected);
      continue;
    }
    // An empty page leaves the ids blank, which is why such expectations begin with a space.
    std::string ids;
    for (const auto& o : result.value().items) ids += (ids.empty() ? "" : ",") + o.id;
    EXPECT_EQ(ids + " of " + std::to_string(result.value().total), c.expected);
  }
}

}  // namespace
}  // namespace cashier
