/*
 * Tests the customer repository against a server double: what search and create send, and how an
 * answer becomes a list, a customer or a failure. A test sets the answer for the route, runs the
 * call to its end through finish, then looks at the requests the server kept and at the log. Both
 * pile up over a test, so indexes into sent() follow the order of the calls and log counts include
 * earlier ones.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cashier/core/errors/failure.h"
#include "cashier/features/pos/data/customer_repository.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "test_support/pos_request_reads.h"
#include "test_support/uuid_text.h"

namespace cashier {
namespace {

// A complete customer without a list around it, so it serves as a create answer by itself and as
// an element of items.
constexpr const char* kAziza =
    R"({"id":"c1","name":"Aziza","phone":"+998 90 123 45 67","visitCount":3,)"
    R"("totalSpent":120000.5,"createdAt":"2025-03-01T08:00:00Z","updatedAt":"2025-03-01T08:00:00Z"})";

class CustomerRepositoryTest : public PosServerTest {
 protected:
  void SetUp() override {
    PosServerTest::SetUp();
    // Built on the base class's client, so the base SetUp has to run first.
    repo.emplace(client);
  }

  Result<std::vector<core::Customer>> search(const std::string& query) {
    return finish(repo->search(query));
  }
  Result<core::Customer> create(const std::string& name,
                                std::optional<std::string> phone = std::nullopt,
                                std::optional<std::string> address = std::nullopt,
                                std::optional<std::string> key = std::nullopt) {
    return finish(repo->create(name, std::move(phone), std::move(address), std::move(key)));
  }
  // GET and POST are counted apart, so sent("POST")[1] is the second create, whatever searches
  // went out.
  std::vector<PosRequest> sent(QByteArrayView method) {
    return server.requests(method, api("/customers"));
  }

  std::optional<CustomerRepository> repo;
};

TEST_F(CustomerRepositoryTest, SearchSendsTheTrimmedTextThenTheSizeAndReadsTheList) {
  server.route("GET", api("/customers"))
      .answer(PosAnswer::jsonText(200, std::string(R"({"items":[)") + kAziza + "]}"));
  const auto found = search("  998 ");
  ASSERT_TRUE(found) << found.failure().toString();
  ASSERT_EQ(found.value().size(), 1U);
  EXPECT_EQ(found.value()[0].name, "Aziza");
  EXPECT_EQ(found.value()[0].visitCount, 3);
  ASSERT_EQ(sent("GET").size(), 1U);
  // The whole target is compared, so the order of the parameters counts as well as their values.
  EXPECT_EQ(sent("GET")[0].target, api("/customers").toUtf8() + "?q=998&size=50");
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.customers", "customers list: 1 (q="), 1U);

  // Blanks are no text: only the size goes.
  ASSERT_TRUE(search("   "));
  EXPECT_EQ(sent("GET")[1].target, api("/customers").toUtf8() + "?size=50");
}

TEST_F(CustomerRepositoryTest, ATextThatCouldBreakTheRequestReachesTheServerAsTyped) {
  server.route("GET", api("/customers")).answer(PosAnswer::jsonText(200, R"({"items":[]})"));
  // Unencoded, the & and = would split the query, the # would end it and the + could be read as a
  // blank; the last word adds letters outside ASCII.
  const std::string typed = "+998 a&b=c#d Мижоз";
  ASSERT_TRUE(search(typed));
  ASSERT_EQ(sent("GET").size(), 1U);
  const PosRequest request = sent("GET")[0];
  EXPECT_EQ(request.queryValue("q"), QString::fromStdString(typed));
  EXPECT_EQ(request.queryValue("size"), QStringLiteral("50"));
}

TEST_F(CustomerRepositoryTest, SearchAnswersThatAreNoListFailWholeOrReadAsEmpty) {
  struct Case {
    const char* name;
    PosAnswer answer;
    std::optional<std::string> failure;  // the kind, or none for an empty list
    bool warned;
  };
  // A missing body, missing items and null items read as an empty list. Items of the wrong shape
  // fail the whole search with a warning, even if a readable customer comes first in the list. A
  // status other than 200 fails too, but without a warning.
  const std::vector<Case> cases = {
      {"200 without a body", PosAnswer::bytes(200, {}), std::nullopt, false},
      {"200 without items", PosAnswer::jsonText(200, "{}"), std::nullopt, false},
      {"items null", PosAnswer::jsonText(200, R"({"items":null})"), std::nullopt, false},
      {"201 is no search answer", PosAnswer::jsonText(201, R"({"items":[]})"), "ApiFailure", false},
      {"items not a list", PosAnswer::jsonText(200, R"({"items":{"id":"c1"}})"), "UnknownFailure",
       true},
      {"an element not an object", PosAnswer::jsonText(200, R"({"items":[7]})"), "UnknownFailure",
       true},
      {"a customer without createdAt",
       PosAnswer::jsonText(200,
                           std::string(R"({"items":[)") + kAziza +
                               R"(,{"id":"c2","name":"B","updatedAt":"2025-03-01T08:00:00Z"}]})"),
       "UnknownFailure", true},
      {"the server unavailable", PosAnswer::jsonText(503, R"({"detail":"busy"})"), "NetworkFailure",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken before the call because the log runs on through the loop. This counts the logger's
    // warnings of any text and the check below just the "_list unexpected: " ones, so a warning
    // with another text would make a later row fail.
    const std::size_t warnings = log.count(core::LogLevel::warning, "cashier.customers");
    server.route("GET", api("/customers")).answer(c.answer);
    const auto found = search("Zz");
    if (!c.failure) {
      ASSERT_TRUE(found) << found.failure().toString();
      EXPECT_TRUE(found.value().empty());
    } else {
      ASSERT_FALSE(found);
      EXPECT_EQ(found.failure().kind(), *c.failure) << found.failure().toString();
    }
    EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.customers", "_list unexpected: "),
              warnings + (c.warned ? 1 : 0));
  }
}

TEST_F(CustomerRepositoryTest, CreateSendsTheTrimmedNameAndOnlyTheGivenFields) {
  server.route("POST", api("/customers")).answer(PosAnswer::jsonText(201, kAziza));
  // The blank phone counts as not given. The exact body below shows that it is left out and not
  // sent as null or as an empty string.
  const auto made = create("  Aziza ", "   ");
  ASSERT_TRUE(made) << made.failure().toString();
  EXPECT_EQ(made.value().id, "c1");
  ASSERT_EQ(sent("POST").size(), 1U);
  const PosRequest first = sent("POST")[0];
  EXPECT_EQ(test_support::compactBody(first), R"({"name":"Aziza"})");
  // No key was given, so the repository has to make one itself.
  EXPECT_TRUE(test_support::isUuidV4(first.header("Idempotency-Key").toStdString()));
  EXPECT_FALSE(first.hasHeader("If-Match"));

  // 200 is taken as well; the phone and address go trimmed, the caller's key as given.
  server.route("POST", api("/customers")).answer(PosAnswer::jsonText(200, kAziza));
  ASSERT_TRUE(create("Aziza", " +998 90 123 45 67 ", " Chilonzor 5 ", "key-1"));
  const PosRequest second = sent("POST")[1];
  EXPECT_EQ(test_support::compactBody(second),
            R"({"name":"Aziza","phone":"+998 90 123 45 67","address":"Chilonzor 5"})");
  EXPECT_EQ(second.header("Idempotency-Key"), QByteArrayLiteral("key-1"));
}

TEST_F(CustomerRepositoryTest, CreateFailuresSayWhyAndABlankNameSendsNothing) {
  // The phone is filled in, so the blank name alone is the reason for the refusal.
  const auto blank = create("   ", "+998901234567");
  ASSERT_FALSE(blank);
  const auto* refused = blank.failureAs<ApiFailure>();
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->message(), "Mijoz ismi bo'sh bo'la olmaydi");
  // The repository sets this 400 itself: no POST went out that a server could have answered.
  EXPECT_EQ(refused->statusCode(), 400);
  EXPECT_TRUE(sent("POST").empty());

  struct Case {
    const char* name;
    PosAnswer answer;
    std::string failure;  // its text form
    bool warned;
  };
  const std::vector<Case> cases = {
      {"200 without a body", PosAnswer::bytes(200, {}), "UnknownFailure(Bo'sh javob)", false},
      {"a refusal with detail", PosAnswer::jsonText(400, R"({"detail":"Telefon band"})"),
       "ApiFailure(Telefon band)", false},
      {"an unreadable customer", PosAnswer::jsonText(201, R"({"id":"c1"})"), "UnknownFailure(",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.route("POST", api("/customers")).answer(c.answer);
    const auto made = create("Aziza");
    ASSERT_FALSE(made);
    // rfind from position 0 can match only at the start, so the text has to begin with c.failure.
    // "UnknownFailure(" therefore leaves the rest of the message open.
    EXPECT_EQ(made.failure().toString().rfind(c.failure, 0), 0U) << made.failure().toString();
    // The count covers the whole test, so the warned row has to stay last: a row after it that
    // expects 0 would find 1.
    EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.customers", "create unexpected: "),
              c.warned ? 1U : 0U);
  }
}

}  // namespace
}  // namespace cashier
