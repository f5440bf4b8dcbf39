// The signed-in user's open shift as screens read it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "cashier/features/shifts/tests/shift_fixture.h"

namespace cashier {
namespace {

// Runs the query in a container over the client of the server double, so a test can check both the
// value and the request behind it. The container is made after the base's SetUp(), as its
// overrides take the base's `client`.
class ActiveShiftQueryTest : public PosServerTest {
 protected:
  void SetUp() override {
    PosServerTest::SetUp();
    container = std::make_unique<ProviderContainer>(baseOverrides(client));
  }

  void signIn(std::string id, core::UserRole role) {
    core::User user;
    user.id = std::move(id);
    user.role = role;
    container->read(currentUserProvider.notifier()).setUser(user);
  }

  // The first read starts the query, and the polling ends once it holds a value or an error. After
  // ten seconds the test is marked failed, but the state is still returned as it stands.
  AsyncValue<std::optional<core::Shift>> settled() {
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return !container->read(activeShiftQueryProvider).isLoading(); },
        std::chrono::seconds(10)));
    return container->read(activeShiftQueryProvider);
  }

  std::unique_ptr<ProviderContainer> container;
};

TEST_F(ActiveShiftQueryTest, AsksForTheUsersOwnShiftAWaiterWithTheirIdAsWaiter) {
  // The same two sessions are answered whoever asks, so "s2" for w1, "s1" for u2 and none for u9
  // show that the user's own shift is picked out of the answer.
  server.route("GET", api("/sessions/active"))
      .answer(PosAnswer::jsonText(200, sessionsText({session("s1", "u2", "till-2", 30),
                                                     session("s2", "w1", "till-1", 0)})));
  struct Case {
    const char* id;
    core::UserRole role;
    const char* waiterId;
    const char* shift;
  };
  const Case cases[] = {
      {"w1", core::UserRole::waiter, "w1", "s2"},
      {"u2", core::UserRole::cashier, nullptr, "s1"},
      {"u9", core::UserRole::cashier, nullptr, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    server.clearRequests();
    signIn(c.id, c.role);
    // Drops the answer kept from the case before. Together with the sign-in it must still lead to
    // a single request, which the size check below holds it to.
    container->invalidate(activeShiftQueryProvider);
    const auto value = settled();
    ASSERT_TRUE(value.hasValue()) << value.errorText();
    // value() points to an optional: the first star reaches the optional, the second the shift in
    // it.
    EXPECT_EQ(*value.value() ? (*value.value())->id : "none", c.shift);
    const auto asked = server.requests("GET", api("/sessions/active"));
    ASSERT_EQ(asked.size(), 1U);
    // For a cashier the parameter has to be absent.
    EXPECT_EQ(asked[0].queryValue("waiterId").isNull(), c.waiterId == nullptr);
    if (c.waiterId) {
      EXPECT_EQ(asked[0].queryValue("waiterId").toStdString(), c.waiterId);
    }
  }
}

TEST_F(ActiveShiftQueryTest, AFailedReadIsNoShiftRatherThanAnError) {
  server.route("GET", api("/sessions/active"))
      .answer(PosAnswer::jsonText(503, R"({"detail":"busy"})"));
  signIn("u1", core::UserRole::cashier);
  const auto value = settled();
  EXPECT_FALSE(value.hasError()) << value.errorText();
  // Having a value and having a shift are separate: the query succeeded here, and what it holds is
  // an empty optional.
  ASSERT_TRUE(value.hasValue());
  EXPECT_EQ(*value.value(), std::nullopt);
  EXPECT_EQ(server.requests("GET", api("/sessions/active")).size(), 1U);
}

TEST_F(ActiveShiftQueryTest, NobodySignedInIsNoShiftWithoutAsking) {
  const auto value = settled();
  ASSERT_TRUE(value.hasValue());
  EXPECT_EQ(*value.value(), std::nullopt);
  // The empty request log shows that the query ended before it reached the server.
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace cashier
