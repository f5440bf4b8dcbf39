// The report providers over a container of this world: the shift's range,
// the families' single request per range and their failures.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/async_value.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "cashier/features/reports/providers/reports_providers.h"
#include "core/models/shift.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// The kind and message of a value's error, "(none)" without one.
template <typename T>
std::string errorOf(const AsyncValue<T>& value) {
  // The error is held as an exception pointer, so its type can be recovered only by throwing it
  // again. A foreign exception becomes a fixed text, which makes the comparison fail readably and
  // lets nothing escape the test.
  if (!value.error()) return "(none)";
  try {
    std::rethrow_exception(value.error());
  } catch (const Failure& failure) {
    return failure.toString();
  } catch (...) {
    return "(not a Failure)";
  }
}

// Reads providers straight from a container, without widgets; each test builds its own container
// from the base overrides.
class ReportProvidersTest : public PosServerTest {
 protected:
  // Work still under way is let finish before the base fixture is taken down beneath it.
  void TearDown() override {
    test_support::waitUntilQuiet();
    PosServerTest::TearDown();
  }

  // Replaces whatever was scripted before and empties the request log, so a count taken later
  // covers only what was asked since this call.
  void answer(const char* path, PosAnswer given) {
    server.clearRoutes();
    server.clearRequests();
    server.route("GET", api(path)).answer(std::move(given));
  }

  core::Shift shift() const {
    core::Shift s;
    s.id = "s1";
    s.shiftNumber = "12";
    s.userName = "Aziza";
    s.startTime = core::DateTime::local(2026, 5, 4, 8, 0);
    return s;
  }

  ReportRange range{core::DateTime::local(2026, 5, 4, 8, 0),
                    core::DateTime::local(2026, 5, 4, 12, 0), "s1", std::nullopt};

  // Polls by reading the member again until it leaves the loading state. A timeout is recorded
  // with EXPECT, so the test goes on and the caller still gets the last value to compare.
  template <typename Member>
  auto settled(ProviderContainer& container, const Member& member) {
    EXPECT_TRUE(test_support::waitUntil([&] { return !container.read(member).isLoading(); }));
    return container.read(member);
  }
};

// No route is scripted, and the empty request log at the end shows that the failure arises before
// anything is sent.
TEST_F(ReportProvidersTest, WithoutAnApiClientEveryFamilyFailsAtOnceAndAsksNothing) {
  ProviderContainer container(baseOverrides(nullptr));
  const std::string expected = std::string("NetworkFailure(") + kReportsNoClient + ")";
  EXPECT_EQ(errorOf(settled(container, reportSummaryProvider(range))), expected);
  EXPECT_EQ(errorOf(settled(container, reportEmployeesProvider(range))), expected);
  EXPECT_EQ(errorOf(settled(container, reportCategoriesProvider(range))), expected);
  EXPECT_EQ(errorOf(settled(container, reportProductsProvider(range))), expected);
  EXPECT_TRUE(server.requests().empty());
}

// The range is the family's key and is compared by value. An equal range finds the answer already
// held, while another owner makes a new key and a new request.
TEST_F(ReportProvidersTest, AFamilyAsksOncePerRangeAndKeepsTheServersFailure) {
  ProviderContainer container(baseOverrides(client));
  answer("/reports/summary", PosAnswer::jsonText(200, R"({"revenue":1500})"));
  auto first = settled(container, reportSummaryProvider(range));
  ASSERT_TRUE(first.hasValue());
  EXPECT_EQ(first.value()->revenue, 1500);
  // Clearing an owner that was never set gives an equal range, so the log still holds one request
  // after this second read.
  auto again = settled(container, reportSummaryProvider(range.withOwner(std::nullopt)));
  EXPECT_EQ(again.value()->revenue, 1500);
  EXPECT_EQ(server.requests().size(), 1U);

  answer("/reports/summary", PosAnswer::jsonText(423, R"({"detail":"Bloklangan"})"));
  // Owner "e1" is a different key, so the earlier revenue of 1500 is not reused: the 423 is read
  // and its detail becomes the failure's message.
  const auto locked = settled(container, reportSummaryProvider(range.withOwner("e1")));
  EXPECT_EQ(errorOf(locked), "LockedFailure(Bloklangan)");
}

// Follows one shift through none, opened, refreshed and cleared; the range exists only while a
// shift is set.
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

  // The refreshed shift keeps its id and start time, so the new range has to differ from the first
  // in something else. The clock is moved on before the shift is set again.
  clock.advance(std::chrono::seconds(30));
  core::Shift refreshed = shift();
  refreshed.netRevenue = 1000;
  container.read(currentShiftProvider.notifier()).setState(refreshed);
  const std::optional<ReportRange> later = container.read(currentShiftRangeProvider);
  ASSERT_TRUE(later.has_value());
  EXPECT_NE(*later, *opened);
  EXPECT_NE(ReportRangeHash{}(*later), ReportRangeHash{}(*opened));
  // Setting the same owner twice changes nothing, and equal ranges hash alike, as keys in a hashed
  // container must; a range with an owner still differs from the one without.
  EXPECT_EQ(later->withOwner("e1").withOwner("e1"), later->withOwner("e1"));
  EXPECT_EQ(ReportRangeHash{}(later->withOwner("e1")), ReportRangeHash{}(later->withOwner("e1")));
  EXPECT_NE(later->withOwner("e1"), *later);

  container.read(currentShiftProvider.notifier()).clear();
  EXPECT_FALSE(container.read(currentShiftRangeProvider).has_value());
}

}  // namespace
}  // namespace cashier
