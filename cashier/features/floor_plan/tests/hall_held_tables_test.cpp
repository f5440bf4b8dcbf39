// Tables the hall holds back from a plain tap: one with a due reservation,
// freed or seated without touching the table's status, and one whose order
// is paid and waiting in the queue.
#include "cashier/features/floor_plan/tests/hall_screen_fixture.h"

#include <QWidget>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/floor_plan/presentation/table_card.h"
#include "cashier/features/floor_plan/providers/reservation_overlay_providers.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/fake_settled_queue_gate.h"
#include "test_support/quiet_loop.h"

namespace cashier::floor_test {
namespace {

using namespace std::chrono_literals;

TEST_F(HallScreenTest, ADueReservationIsFreedOrSeatedWithoutTouchingTheTablesStatus) {
  struct Case {
    const char* name;
    const char* id;
    std::vector<std::string> tableIds;
    const char* button;
    const char* request;
    const char* body;
    std::vector<Selected> selected;
  };
  // Every case taps t1. Reservation r1 also holds t4, so freeing t1 sends the list that remains,
  // ["t4"]. With r2 nothing would remain, so the reservation itself is cancelled. Only seating
  // reports a selection, with the reservation's two guests and its id, although the guest dialog
  // is switched on.
  const std::vector<Case> cases{
      {"freeing one of two tables keeps the other",
       "r1",
       {"t1", "t4"},
       "reserved-free",
       "/reservations/r1/tables",
       R"(["t4"])",
       {}},
      {"freeing its only table cancels it",
       "r2",
       {"t1"},
       "reserved-free",
       "/reservations/r2/status",
       R"("status":"cancelled")",
       {}},
      {"seating passes its guests, past the guest dialog",
       "r3",
       {"t1"},
       "reserved-seat",
       "/reservations/r3/status",
       R"("status":"seated")",
       {{"t1", 1, 2, "r3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const core::Reservation due =
        reservationOf(c.id, midnightOf(clock.now()), "12:00", "confirmed", c.tableIds);
    server.route("GET", api("/reservations")).answer(reservationsAnswer({due}));
    core::Reservation changed = due;
    changed.status = "seated";
    // One answer serves the changes of tables and of status alike, and it says seated in each
    // case. The cases are therefore judged by the request that was sent, not by what came back.
    server.routePrefix("PATCH", api("/reservations/")).answer(reservationAnswer(200, changed));
    // Each case gets its own container, so no provider carries the reservation of the case before.
    container = std::make_unique<ProviderContainer>(baseOverrides(client));
    selected.clear();
    mount();
    updateSettings(screen, [](const PosSettings& old) {
      return old.copyWith([](PosSettings& s) { s.askGuestCount = true; });
    });
    ASSERT_TRUE(test_support::waitUntil([&] {
      const auto overlays = container->read(tableReservationOverlayProvider).value();
      // The id is compared and not just the table. All cases reserve t1, so another case's
      // reservation must not pass for this one's.
      if (!overlays || !overlays->contains("t1") || overlays->at("t1").id != c.id) return false;
      auto* t1 = screen->findChild<TableCard*>(QStringLiteral("table-card-t1"));
      return ps(screen).askGuestCount && t1 &&
             t1->inputs().statusLabel == QStringLiteral("RESERVED");
    })) << "the due reservation colours the free table";
    // The log is emptied before the tap so that the first PATCH found below can only come from the
    // dialog.
    server.clearRequests();
    tap("t1");
    ASSERT_TRUE(test_support::waitUntil([&] {
      return topDialog() && topDialog()->findChild<QWidget*>(QStringLiteral("reserved-seat"));
    }));
    press(c.button);
    ASSERT_TRUE(
        test_support::waitUntil([&] { return !server.requests("PATCH", api(c.request)).empty(); }));
    const QByteArray sent = server.requests("PATCH", api(c.request)).front().body;
    EXPECT_TRUE(sent.contains(c.body)) << sent.toStdString();
    // That something was not sent or not selected can be told only after all pending work has run,
    // so the checks wait for quiet.
    test_support::waitUntilQuiet();
    EXPECT_EQ(selected, c.selected);
    EXPECT_TRUE(server.requests("PATCH", api("/tables/t1/status")).empty())
        << "the table's own status is the order engine's";
    // The widgets were built over this container, so the window goes before the next round
    // replaces it.
    window.reset();
  }
}

TEST_F(HallScreenTest, APaidQueueOrderOnATableShowsItsSheetOrItsNoticeInsteadOfOpening) {
  struct Case {
    const char* name;
    bool settled;
    bool shiftOpen;
    size_t sheets;
    bool notice;
    std::vector<Selected> selected;
  };
  // The gate decides first: an order it does not hold as settled opens as usual. For a settled one
  // the open shift decides between the sheet, which needs a shift id, and the bar.
  const std::vector<Case> cases{
      {"a shift open: the sheet with the notice", true, true, 1, false, {}},
      {"no shift: the notice in a bar", true, false, 0, true, {}},
      {"not paid: the order opens", false, true, 0, false, {{"t2", 2, 2, std::nullopt}}},
  };
  const QString notice = QStringLiteral(
      "The order is paid and in the queue — it cannot be edited. The table is freed once it is "
      "handed over.");
  // The table's open order is among the branch's open orders.
  server.route("GET", api("/orders")).handle([this](const PosRequest&) {
    return ordersPageAnswer({order("o2", "t2")}, 1);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new gate for each case lets its lists of checks and sheets start empty, so the counts
    // below belong to this case alone.
    auto gate = std::make_shared<test_support::FakeSettledQueueGate>();
    if (c.settled) gate->settled.insert("o2");
    std::vector<Override> overrides = baseOverrides(client);
    // The override shares the gate with the test under its interface type, so the test can read
    // afterwards what the hall asked of it.
    overrides.push_back(settledQueueGateProvider.overrideWithValue(
        std::static_pointer_cast<SettledQueueGate>(gate)));
    container = std::make_unique<ProviderContainer>(std::move(overrides));
    signIn(core::UserRole::cashier);
    if (c.shiftOpen) {
      core::Shift shift;
      shift.id = "s1";
      shift.shiftNumber = "7";
      container->read(currentShiftProvider.notifier()).setState(shift);
    }
    selected.clear();
    mount();
    // The tap has to find the bill on t2, for it is this bill's order that the gate is asked
    // about.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return container->read(tableBillsProvider("t2")).size() == 1; }));
    server.clearRequests();
    tap("t2");
    test_support::waitUntilQuiet();
    // The gate is asked exactly once in every case, also when the order turns out not to be paid.
    EXPECT_EQ(gate->checked, std::vector<std::string>{"o2"});
    ASSERT_EQ(gate->sheets.size(), c.sheets);
    if (c.sheets > 0) {
      EXPECT_EQ(gate->sheets.front().notice, notice);
      EXPECT_EQ(gate->sheets.front().shiftId, "s1");
    }
    // barText gives an empty string when there is no bar, so the cases without a notice also check
    // that none appeared.
    EXPECT_EQ(barText(), c.notice ? notice : QString());
    EXPECT_EQ(selected, c.selected);
    // Both sides flip together: a settled order must leave no request for o2, and an unsettled one
    // must leave at least one.
    EXPECT_EQ(server.requests("GET", api("/orders/o2")).empty(), c.settled)
        << "a paid queue order is not loaded into the terminal";
    window.reset();
  }
}

}  // namespace
}  // namespace cashier::floor_test
