/*
 * Checks that a provider family gives each argument a member with its own state, listeners and
 * lifetime. Every test makes its own ProviderContainer, so no member state carries over although
 * tableGuestsProvider is a shared constant. Where builds or disposals matter, the lambdas record
 * them in locals captured by reference, and flush() settles pending work before the counts are
 * compared.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"

namespace cashier {
namespace {

class TableGuests : public Notifier<int> {
 public:
  explicit TableGuests(int table) : m_table(table) {}
  void seat(int guests) { setState(guests); }

 protected:
  int build() override { return m_table * 10; }

 private:
  int m_table;
};

// The argument goes to the notifier's constructor, so build() can derive the first state from it:
// table 3 starts at 30, table 4 at 40.
const auto tableGuestsProvider = NotifierProviderFamily<TableGuests, int>(
    "tableGuestsProvider", [](const int& table) { return std::make_unique<TableGuests>(table); });

TEST(Family, MembersAreIndependent) {
  ProviderContainer container;
  std::vector<int> heardBy3;
  auto sub = container.listen(tableGuestsProvider(3), [&](int v) { heardBy3.push_back(v); });
  EXPECT_EQ(container.read(tableGuestsProvider(3)), 30);
  EXPECT_EQ(container.read(tableGuestsProvider(4)), 40);

  container.read(tableGuestsProvider(4).notifier()).seat(2);
  EXPECT_EQ(container.read(tableGuestsProvider(4)), 2);
  EXPECT_EQ(container.read(tableGuestsProvider(3)), 30);
  // Neither the initial 30 nor the other table's change to 2 is delivered to this listener.
  EXPECT_TRUE(heardBy3.empty());
  EXPECT_NE(&container.read(tableGuestsProvider(3).notifier()),
            &container.read(tableGuestsProvider(4).notifier()));

  container.read(tableGuestsProvider(3).notifier()).seat(5);
  EXPECT_EQ(heardBy3, std::vector<int>{5});
}

TEST(Family, InvalidatingAMemberOrTheWholeFamily) {
  std::vector<std::string> builds;
  const ProviderFamily<std::string, std::optional<std::string>> roomTablesProvider(
      "roomTablesProvider", [&](Ref&, const std::optional<std::string>& room) {
        builds.push_back(room.value_or("all"));
        return room.value_or("all");
      });
  ProviderContainer container;
  for (const auto& room : {std::optional<std::string>(), std::optional<std::string>("hall"),
                           std::optional<std::string>("")}) {
    (void)container.read(roomTablesProvider(room));
  }
  EXPECT_EQ(builds.size(), 3u) << "no room and an empty room id are different members";

  container.invalidate(roomTablesProvider(std::string("hall")));
  container.flush();
  EXPECT_EQ(builds.size(), 4u);
  EXPECT_EQ(builds.back(), "hall");

  // Passing the family itself reaches its three existing members, so the count goes from 4 to 7
  // although nobody listens to them.
  container.invalidate(roomTablesProvider);
  container.flush();
  EXPECT_EQ(builds.size(), 7u);
}

TEST(Family, AutoDisposeMembersGoOneByOne) {
  int disposed = 0;
  const ProviderFamily<int, int> sessionMovementsProvider("sessionMovementsProvider",
                                                          [&](Ref& ref, const int& session) {
                                                            ref.onDispose([&] { ++disposed; });
                                                            return session;
                                                          },
                                                          {.autoDispose = true});
  ProviderContainer container;
  // This subscription keeps member 1 alive. The one for member 2 ends with the inner scope, which
  // leaves that member for the flush to dispose.
  auto keep = container.listen(sessionMovementsProvider(1), [](int) {});
  {
    auto drop = container.listen(sessionMovementsProvider(2), [](int) {});
  }
  container.flush();
  EXPECT_TRUE(container.contains(sessionMovementsProvider(1)));
  EXPECT_FALSE(container.contains(sessionMovementsProvider(2)));
  EXPECT_EQ(disposed, 1);
}

TEST(Family, MembersWatchingMembersAndCyclesNamedByArgument) {
  const ProviderFamily<int, int> depthProvider("depthProvider", [&](Ref& ref, const int& n) {
    // Members 0, 1 and 2 each add 1 to the next one and member 3 ends the recursion with 0, so
    // member 0 is 3.
    return n >= 3 ? 0 : ref.watch(depthProvider(n + 1)) + 1;
  });
  const ProviderFamily<int, std::optional<int>> cycleProvider(
      "cycleProvider", [&](Ref& ref, const std::optional<int>& n) {
        // The argument alternates between none and 7, so the chain is back at its start after two
        // steps.
        return ref.watch(cycleProvider(n ? std::optional<int>() : std::optional<int>(7)));
      });
  ProviderContainer container;
  EXPECT_EQ(container.read(depthProvider(0)), 3);
  try {
    (void)container.read(cycleProvider(std::nullopt));
    ADD_FAILURE() << "no error";
  } catch (const ProviderCycleError& e) {
    EXPECT_STREQ(
        e.what(),
        "dependency cycle: cycleProvider(none) -> cycleProvider(7) -> cycleProvider(none)");
  }
}

}  // namespace
}  // namespace cashier
