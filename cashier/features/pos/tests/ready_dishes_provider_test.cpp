/*
 * Checks which dishes count as ready for the signed-in employee, and when the banner announcing
 * them shows. Two active orders are served by the POS-server double, and later changes reach the
 * container as item status pushes, which the tests wait for with waitUntil. Changes made through
 * the notifiers, such as a lock or a closed shift, are mostly followed by flush() before the next
 * read. The banner and the list of new dishes keep separate maps of what was already handled, and
 * a change of employee or a sign-out empties them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/providers/ready_banner_visible_provider.h"
#include "cashier/features/pos/providers/ready_dishes_provider.h"
#include "cashier/features/pos/tests/order_views_fixture.h"

namespace cashier {
namespace {

core::Shift shiftOf(core::ShiftStatus status = core::ShiftStatus::open) {
  core::Shift s;
  s.id = "s1";
  s.status = status;
  return s;
}

// A null label leaves the field unset, and the dish then shows a name made from the number, as in
// "Stol 9".
core::RestaurantTable table(const std::string& id, int64_t number, const char* label) {
  core::RestaurantTable t;
  t.id = id;
  t.number = number;
  if (label != nullptr) t.label = label;
  return t;
}

// Gives waiter w1 a dish still cooking and waiter w2 one already ready, so the starting list is
// empty for w1 and holds one dish for a cashier.
class ReadyDishesProviderTest : public OrderViewsTest {
 protected:
  void SetUp() override {
    OrderViewsTest::SetUp();
    core::Order mine = sampleOrder("o1", core::OrderStatus::preparing);
    mine.waiterId = "w1";
    mine.tableId = "t1";
    core::OrderItem soup = sampleLine("a", 2);
    // Both portions are with the kitchen, so a push of 1 ready reads 1/2 and a push of 2 reads
    // 2/2.
    soup.firedQuantity = 2;
    soup.itemStatus = "COOKING";
    mine.items = {soup};
    core::Order theirs = sampleOrder("o2", core::OrderStatus::preparing);
    theirs.waiterId = "w2";
    theirs.tableId = "t9";
    core::OrderItem tea = sampleLine("b", 1);
    tea.firedQuantity = 1;
    tea.itemStatus = "READY";
    theirs.items = {tea};
    serveActive({mine, theirs});
  }

  // A null client makes the active orders fail. The tables are fixed here, and the spaces around
  // Terrace must be gone from the label the tests read.
  void start(std::shared_ptr<ApiClient> api) {
    startWatching(readyBannerVisibleProvider, std::move(api),
                  {tablesProvider.overrideWithValue(std::vector<core::RestaurantTable>{
                      table("t1", 4, " Terrace "), table("t9", 9, nullptr)})});
  }

  // The quantity is the line's new total, not an increment: 1 followed by 2 gives 2/2.
  void pushReady(const std::string& order, const std::string& item, const char* status,
                 int64_t ready) {
    pushItemStatusChanged(server, order, item, status, ready);
  }

  // "order/item ready/total label" of each ready dish, or what stands instead.
  std::string dishes() {
    const auto value = container->read(readyDishesProvider);
    // Keeps loading and failure apart from a loaded list without dishes, which gives an empty
    // string.
    if (!value.hasValue()) return value.hasError() ? "error" : "loading";
    std::string text;
    for (const auto& d : *value.value()) {
      text += (text.empty() ? "" : ", ") + d.key() + " " + std::to_string(d.readyQuantity) + "/" +
              std::to_string(d.totalQuantity) + " " + d.tableLabel.value_or("-");
    }
    return text;
  }

  bool banner() { return container->read(readyBannerVisibleProvider); }
};

TEST_F(ReadyDishesProviderTest, TheBannerShowsWhatTheKitchenMadeReadyUntilAcknowledged) {
  start(client);
  EXPECT_EQ(dishes(), "loading") << "nobody signed in";
  EXPECT_FALSE(banner());
  EXPECT_TRUE(server.requests("GET", api("/orders")).empty()) << "no orders read before sign-in";

  signIn("w1", core::UserRole::waiter);
  container->read(currentShiftProvider.notifier()).setState(shiftOf());
  // An empty string, unlike "loading", proves that the orders have arrived, so the banner check
  // below is not passed merely by being early.
  ASSERT_TRUE(test_support::waitUntil([&] { return dishes() == ""; })) << dishes();
  EXPECT_FALSE(banner()) << "another waiter's dish is not this waiter's";
  connect();

  // The line is still COOKING; one finished portion is enough to raise the banner.
  pushReady("o1", "a", "COOKING", 1);
  ASSERT_TRUE(test_support::waitUntil([&] { return banner(); })) << dishes();
  EXPECT_EQ(dishes(), "o1/a 1/2 Terrace");

  auto& acknowledged = container->read(readyDishAckProvider.notifier());
  // Acknowledging records the quantity seen under the dish's key, here 1 for o1/a. The later push
  // of 2 exceeds it and brings the banner back.
  acknowledged.acknowledge(*container->read(readyDishesProvider).value());
  container->flush();
  EXPECT_FALSE(banner());

  // The same employee's refreshed rights are no new sign-in.
  container->read(currentUserProvider.notifier())
      .refreshFrom(core::copyWith(employee("w1", core::UserRole::waiter),
                                  [](core::User& u) { u.permissions = {"orders.orders.edit"}; }));
  container->flush();
  EXPECT_FALSE(banner());

  pushReady("o1", "a", "READY", 2);
  ASSERT_TRUE(test_support::waitUntil([&] { return banner(); })) << "more of the line is ready";
  EXPECT_EQ(dishes(), "o1/a 2/2 Terrace");

  auto& idle = container->read(idleLockProvider.notifier());
  // Locking hides the banner without acknowledging anything, so the same dish shows again after
  // unlocking.
  idle.lockNow();
  container->flush();
  EXPECT_FALSE(banner()) << "while locked";
  idle.unlock();
  container->flush();
  EXPECT_TRUE(banner());

  auto& shift = container->read(currentShiftProvider.notifier());
  shift.setState(shiftOf(core::ShiftStatus::closed));
  container->flush();
  EXPECT_FALSE(banner()) << "with a closed shift";
  shift.clear();
  container->flush();
  EXPECT_FALSE(banner()) << "without a shift";
  // The dish was never acknowledged at quantity 2, so an open shift is all the banner needs to
  // return.
  shift.setState(shiftOf());
  container->flush();
  EXPECT_TRUE(banner());

  acknowledged.acknowledge(*container->read(readyDishesProvider).value());
  container->flush();
  EXPECT_FALSE(banner());
  signIn("c1", core::UserRole::cashier);
  container->flush();
  // The map itself is checked because the banner would show anyway: o2/b is new to the cashier.
  EXPECT_TRUE(container->read(readyDishAckProvider).empty()) << "another employee starts afresh";
  EXPECT_EQ(dishes(), "o1/a 2/2 Terrace, o2/b 1/1 Stol 9") << "a cashier sees every order";
  EXPECT_TRUE(banner());
}

TEST_F(ReadyDishesProviderTest, TheNewDishesAreThoseNotSeenInTheList) {
  start(client);
  signIn("c1", core::UserRole::cashier);
  ASSERT_TRUE(test_support::waitUntil([&] { return dishes() == "o2/b 1/1 Stol 9"; })) << dishes();
  const auto fresh = [&] {
    std::string keys;
    // Every key is followed by a space, hence the trailing space in the expected strings.
    for (const auto& d : container->read(newReadyDishesProvider)) keys += d.key() + " ";
    return keys;
  };
  EXPECT_EQ(fresh(), "o2/b ");

  auto& seen = container->read(readyDishSeenProvider.notifier());
  const ReadyDishAckMap map = seen.acknowledge(*container->read(readyDishesProvider).value());
  EXPECT_EQ(map, (ReadyDishAckMap{{"o2/b", 1}}));
  container->flush();
  EXPECT_EQ(fresh(), "");
  EXPECT_TRUE(container->read(readyDishAckProvider).empty()) << "the banner's map is its own";

  connect();
  // o2/b remains ready but was seen at quantity 1, so o1/a alone is new.
  pushReady("o1", "a", "COOKING", 1);
  ASSERT_TRUE(test_support::waitUntil([&] { return fresh() == "o1/a "; })) << fresh();

  container->read(currentUserProvider.notifier()).logout();
  container->flush();
  EXPECT_TRUE(container->read(readyDishSeenProvider).empty()) << "signing out forgets";
  EXPECT_EQ(fresh(), "") << "no dishes while nobody is signed in";
}

TEST_F(ReadyDishesProviderTest, AFailureOfTheActiveOrdersPassesThrough) {
  start(nullptr);
  signIn("c1", core::UserRole::cashier);
  // With a shift open, the hidden banner below comes from the failure and not from a missing
  // shift.
  container->read(currentShiftProvider.notifier()).setState(shiftOf());
  EXPECT_EQ(dishes(), "error");
  EXPECT_FALSE(banner());
  EXPECT_TRUE(container->read(newReadyDishesProvider).empty());
}

}  // namespace
}  // namespace cashier
