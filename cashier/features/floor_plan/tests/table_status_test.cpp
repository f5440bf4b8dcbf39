/*
 * Covers the two ways a table's status changes in the cached floor plan: an event pushed by the
 * server, and a PATCH sent by the repository. They share the repository's record of the last
 * version learnt for each table, which events and answers update and the next PATCH sends as
 * If-Match. startOver builds a new repository and seeds the same two tables, so a case can begin
 * with no version known. The tests then read the outcome from the cache and from the server's
 * request log.
 */
#include "cashier/features/floor_plan/tests/floor_plan_fixture.h"

#include "cashier/features/floor_plan/data/server_floor_plan_repository.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "test_support/pos_request_reads.h"

namespace cashier::floor_test {
namespace {

using core::TableStatus;

class TableStatusTest : public FloorPlanTest {
 protected:
  void SetUp() override {
    FloorPlanTest::SetUp();
    startOver();
  }

  // A new repository (knowing no version) over the two tables.
  void startOver() {
    repository = std::make_shared<ServerFloorPlanRepository>(client, db);
    occupiedSince = clock.now().subtract(std::chrono::minutes(40));
    core::RestaurantTable taken = tableOf("t1", "r1", 1);
    taken.status = TableStatus::occupied;
    taken.currentOrderId = "o1";
    taken.currentGuests = 3;
    taken.occupiedAt = occupiedSince;
    seedTables({taken, tableOf("t2", "r1", 2)});
    // Time moves on after the seeding, so a field stamped later can be told from one that was
    // seeded. From here on, occupiedSince lies 45 minutes back.
    clock.advance(std::chrono::minutes(5));
  }

  void apply(const std::string& payload) {
    finish(repository->applyTableStatusEvent(wsPayloadOf(payload)));
  }

  Result<core::RestaurantTable> patch(TableStatus status, const std::string& tableId,
                                      TableStatusChange change = {}) {
    return finish(repository->patchTableStatus(status, tableId, std::move(change)));
  }

  // The If-Match of each status change sent, in order.
  std::string versionsSent() const {
    std::string sent;
    for (const auto& r : server.requests()) {
      if (r.method != "PATCH") continue;
      sent += (sent.empty() ? "" : ",") + r.header("If-Match").toStdString();
    }
    return sent;
  }

  core::DateTime occupiedSince;
};

TEST_F(TableStatusTest, AnEventWritesTheStatusItsOrderAndTheOccupiedTime) {
  struct Case {
    const char* name;
    const char* payload;
    const char* table;
    TableStatus status;
    std::optional<std::string> order;
    // What is expected of occupiedAt: the seeded time, the clock's current time, or no value.
    enum { kept, stamped, cleared } occupiedAt;
  };
  // Status words are matched exactly, and a word that is not known counts as free. The order
  // follows three rules: a missing key keeps it, null clears it and a text replaces it. So
  // "OCCUPIED" frees t1 and still leaves o1 on it. The occupied time survives only while the table
  // stays occupied.
  const Case cases[] = {
      {"a word of another case is free", R"({"tableId":"t1","status":"OCCUPIED"})", "t1",
       TableStatus::free, "o1", Case::cleared},
      {"an unknown word is free and null clears the order",
       R"({"tableId":"t1","status":"dirty","currentOrderId":null})", "t1", TableStatus::free,
       std::nullopt, Case::cleared},
      {"occupied keeps its time and takes the order",
       R"({"tableId":"t1","status":"occupied","currentOrderId":"o2","version":4})", "t1",
       TableStatus::occupied, "o2", Case::kept},
      {"reserved without the key keeps the order", R"({"tableId":"t1","status":"reserved"})", "t1",
       TableStatus::reserved, "o1", Case::cleared},
      {"occupied without a time is stamped now", R"({"tableId":"t2","status":"occupied"})", "t2",
       TableStatus::occupied, std::nullopt, Case::stamped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    // A copy, because applying the event rewrites the cached table.
    const core::RestaurantTable before = *cachedTable(c.table);
    apply(c.payload);
    const auto after = cachedTable(c.table);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, c.status);
    EXPECT_EQ(after->currentOrderId, c.order);
    EXPECT_EQ(after->currentGuests, before.currentGuests) << "guests are not the event's";
    switch (c.occupiedAt) {
      case Case::kept:
        EXPECT_EQ(after->occupiedAt, occupiedSince);
        break;
      case Case::stamped:
        EXPECT_EQ(after->occupiedAt, clock.now());
        break;
      case Case::cleared:
        EXPECT_EQ(after->occupiedAt, std::nullopt);
        break;
    }
    EXPECT_EQ(after->updatedAt, clock.now());
    // The four fields an event may touch are put back and the whole table is compared, so a change
    // to any other compared field fails here without being listed.
    core::RestaurantTable rest = *after;
    rest.status = before.status;
    rest.currentOrderId = before.currentOrderId;
    rest.occupiedAt = before.occupiedAt;
    rest.updatedAt = before.updatedAt;
    EXPECT_EQ(rest, before) << "every other field as it was";
  }
}

TEST_F(TableStatusTest, EventsWithoutATableOrAStatusOrWithAnUnreadableOrderChangeNothing) {
  const auto before = cachedTable("t1");
  // The last payload has a readable table and status, yet its numeric order id stops the whole
  // write: t1 stays occupied instead of becoming free.
  for (const char* payload :
       {R"({"status":"free"})", R"({"tableId":"t1"})", R"({"tableId":7,"status":"free"})",
        R"({"tableId":"t1","status":null})",
        R"({"tableId":"t1","status":"free","currentOrderId":5})"}) {
    SCOPED_TRACE(payload);
    apply(payload);
    EXPECT_EQ(cachedTable("t1"), before);
  }
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.floor", "applyTableStatusEvent failed: "),
            1U)
      << "only the order id that is no text is an error";
}

// The version a change sends is the last one learnt: from an event (also of
// a table not cached, and before its look-up), from an answer, or "0" at first.
TEST_F(TableStatusTest, EachChangeSendsTheLastVersionLearntAndZeroAtFirst) {
  // The answer takes its id from the next-to-last path segment, so ".../tables/t9/status" answers
  // for t9. It carries no version, which leaves the events as the only source of versions in this
  // part.
  server.routePrefix("PATCH", api("/tables/")).handle([](const PosRequest& r) {
    const std::string id = r.path.section(u'/', -2, -2).toStdString();
    return patchedAnswer(tableOf(id, "r1", 1), std::nullopt);
  });
  ASSERT_TRUE(patch(TableStatus::occupied, "t1"));
  apply(R"({"tableId":"t1","status":"occupied","version":3.9})");
  ASSERT_TRUE(patch(TableStatus::occupied, "t1"));
  apply(R"({"tableId":"t1","status":"occupied","version":"7"})");
  ASSERT_TRUE(patch(TableStatus::free, "t1"));
  apply(R"({"tableId":"t9","status":"free","version":5})");
  EXPECT_EQ(cachedTable("t9"), std::nullopt) << "an uncached table is not written";
  ASSERT_TRUE(patch(TableStatus::free, "t9"));
  // 0 is sent before anything is learnt. 3 comes from 3.9 with its fraction cut off, and is sent
  // again because the text "7" is not taken as a version. 5 comes from the event for t9, although
  // that table is not cached.
  EXPECT_EQ(versionsSent(), "0,3,3,5");

  server.clearRequests();
  // This exact path answers for t2 in place of the prefix route above. Its version 8 is what the
  // second change sends.
  server.route("PATCH", api("/tables/t2/status")).answer(patchedAnswer(tableOf("t2", "r1", 2), 8));
  ASSERT_TRUE(patch(TableStatus::occupied, "t2"));
  ASSERT_TRUE(patch(TableStatus::occupied, "t2"));
  EXPECT_EQ(versionsSent(), "0,8");
  const auto& first = server.requests().front();
  EXPECT_FALSE(first.header("Idempotency-Key").isEmpty());
  // Each change gets its own key, so a server that uses the key to spot repeats does not take the
  // second change for the first one sent again.
  EXPECT_NE(first.header("Idempotency-Key"), server.requests().back().header("Idempotency-Key"));
}

TEST_F(TableStatusTest, TheBodySendsWhatIsGivenAndNullForWhatIsCleared) {
  core::RestaurantTable answered = tableOf("t2", "r1", 2);
  answered.status = TableStatus::occupied;
  answered.currentOrderId = "o7";
  server.route("PATCH", api("/tables/t2/status")).answer(patchedAnswer(answered, 2));
  struct Case {
    TableStatus status;
    TableStatusChange change;
    const char* body;
  };
  // A field that is neither given nor cleared is left out of the body, and clearing wins over a
  // value given with it: guests 2 together with the clear flag goes out as null.
  const Case cases[] = {
      {TableStatus::free, {}, R"({"status":"free"})"},
      {TableStatus::occupied,
       {.currentOrderId = "o1", .currentGuests = 3},
       R"({"status":"occupied","currentOrderId":"o1","currentGuests":3})"},
      {TableStatus::free,
       {.clearCurrentOrderId = true, .clearCurrentGuests = true},
       R"({"status":"free","currentOrderId":null,"currentGuests":null})"},
      {TableStatus::occupied,
       {.currentGuests = 2, .clearCurrentGuests = true},
       R"({"status":"occupied","currentGuests":null})"},
      {TableStatus::reserved,
       {.currentOrderId = "o2", .clearCurrentOrderId = true},
       R"({"status":"reserved","currentOrderId":null})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    server.clearRequests();
    const auto result = patch(c.status, "t2", c.change);
    ASSERT_TRUE(result) << result.failure().toString();
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(test_support::compactBody(server.requests().front()), c.body);
    // The result is the server's table, not the one asked for: even a change to free returns t2 as
    // occupied with o7.
    EXPECT_EQ(result.value(), answered);
    EXPECT_EQ(cachedTable("t2"), answered) << "the answer is stored";
  }
}

TEST_F(TableStatusTest, AConflictIsRetriedOnlyWhileTheServerNamesAnotherVersion) {
  const auto stale = [](const char* body) { return PosAnswer::jsonText(412, body); };
  struct Case {
    const char* name;
    std::vector<PosAnswer> answers;
    const char* sent;
    const char* outcome;
    const char* nextSent;  // by the change after it
  };
  // A retry needs a named version that differs from the one just sent, so a conflict naming 0
  // after sending 0 ends at once. There are at most four sends: 0, 1, 2, then 3 from 3.5. The
  // fourth conflict is returned, but its version 4 is remembered and goes out with the next
  // change. The version may also be nested under "extensions".
  const Case cases[] = {
      {"no version named",
       {stale(R"({"detail":"stale"})")},
       "0",
       "VersionConflictFailure(stale)",
       "0"},
      {"the version just sent",
       {stale(R"({"detail":"same","currentVersion":0})")},
       "0",
       "VersionConflictFailure(same)",
       "0"},
      {"four moving versions",
       {stale(R"({"detail":"v1","currentVersion":1})"),
        stale(R"({"detail":"v2","currentVersion":2})"),
        stale(R"({"detail":"v3","currentVersion":3.5})"),
        stale(R"({"detail":"v4","currentVersion":4})"), patchedAnswer(tableOf("t2", "r1", 2), 5)},
       "0,1,2,3",
       "VersionConflictFailure(v4)",
       "4"},
      {"a version under extensions, then success",
       {stale(R"({"title":"Precondition Failed","extensions":{"currentVersion":6}})"),
        patchedAnswer(tableOf("t2", "r1", 2), std::nullopt)},
       "0,6",
       "t2",
       "6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no version known, no routes and no requests logged, so its first send
    // carries 0 and versionsSent lists only its own sends.
    startOver();
    server.clearRoutes();
    server.clearRequests();
    auto& route = server.route("PATCH", api("/tables/t2/status"));
    // Answers are served in the order added. In the case of four moving versions, the fifth is
    // reached only by the change that follows the failure.
    for (const auto& a : c.answers) route.answer(a);
    const auto result = patch(TableStatus::occupied, "t2");
    EXPECT_EQ(versionsSent(), c.sent);
    EXPECT_EQ(result ? result.value().id : result.failure().toString(), c.outcome);
    if (!result) {
      EXPECT_EQ(cachedTable("t2")->status, TableStatus::free) << "nothing stored on a failure";
    }
    server.clearRequests();
    (void)patch(TableStatus::free, "t2");
    EXPECT_EQ(versionsSent(), c.nextSent) << "the version last named is kept";
  }
}

// Ids from server data go out as one path segment each, so none can reach
// another resource; one that no path can hold is refused before sending.
TEST_F(TableStatusTest, TheTableIdIsOnePathSegmentAndAnUnreadableAnswerFails) {
  server.routePrefix("PATCH", api("/tables/"))
      .answer(patchedAnswer(tableOf("t2", "r1", 2), std::nullopt));
  // A raw "?" or "#" would end the path and cut off "/status", so both are encoded like the slash.
  // Letters, digits and hyphens go out unchanged.
  const struct {
    const char* id;
    const char* target;
  } ids[] = {
      {"a/b", "/api/v1/pos/tables/a%2Fb/status"},
      {"x?y#z", "/api/v1/pos/tables/x%3Fy%23z/status"},
      {"0b6f2c1e-9a43-4d1b-8f57-3c2a1d9e7b40",
       "/api/v1/pos/tables/0b6f2c1e-9a43-4d1b-8f57-3c2a1d9e7b40/status"},
  };
  for (const auto& c : ids) {
    server.clearRequests();
    ASSERT_TRUE(patch(TableStatus::free, c.id));
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests().front().target.toStdString(), c.target);
  }
  server.clearRequests();
  const auto refused = patch(TableStatus::free, "..");
  EXPECT_NE(refused.failureAs<UnknownFailure>(), nullptr);
  EXPECT_TRUE(server.requests().empty());

  server.route("PATCH", api("/tables/t1/status")).answer(PosAnswer::bytes(200, {}));
  const auto before = cachedTable("t1");
  const auto empty = patch(TableStatus::free, "t1");
  EXPECT_NE(empty.failureAs<UnknownFailure>(), nullptr);
  // The cache is written only from an answer that can be read: t1 stays occupied although the
  // server replied 200.
  EXPECT_EQ(cachedTable("t1"), before);
}

}  // namespace
}  // namespace cashier::floor_test
