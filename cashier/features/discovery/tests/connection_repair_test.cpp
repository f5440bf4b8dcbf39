// The repair decision as a table: the five rules, the first match in scan
// order, and a server that must confirm its identity before it is taken.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cashier/features/discovery/domain/connection_repair.h"

namespace cashier {
namespace {

using Action = ConnectionRepairAction;

// A fixed time goes into the decision as the current time and comes back in movedTo, so a replaced
// connection can be compared for equality. A time read from the system clock would differ from run
// to run.
const core::DateTime kNow = core::DateTime::local(2025, 3, 5, 12, 0, 0);

// The defaults describe the usual starting point: device srv-1 in branch b-1. Rows override only
// what their rule depends on, such as the id "unknown" or an empty branch. The last two fields, no
// time and false, are what a replacement is compared against in movedTo.
ConnectionConfig saved(std::string deviceId = "srv-1", std::string branch = "b-1") {
  return ConnectionConfig{"http://10.0.0.5:8080", std::move(deviceId),
                          std::move(branch),      "till-1",
                          std::nullopt,           false};
}

// Leaving the branch out means the scan gave none, which is not the same as the empty string the
// rule 3 row passes.
DiscoveredServer found(std::string url, std::string deviceId,
                       std::optional<std::string> branch = std::nullopt) {
  return DiscoveredServer{std::move(url), std::move(deviceId), std::move(branch), "server"};
}

// With std::nullopt the server is reachable but names no device, a different case from
// HealthInfo::unreachable(). The rows expect both to rule a mover out.
HealthInfo answers(std::optional<std::string> deviceId) {
  return HealthInfo{true, std::move(deviceId)};
}

// The expected result of a replacement: new address, branch as given, and kNow in the field that
// saved() leaves empty. The id srv-1 and "till-1" are fixed here, so a replace row also proves
// that both are carried over from the saved connection.
ConnectionConfig movedTo(std::string url, std::string branch) {
  return ConnectionConfig{std::move(url), "srv-1", std::move(branch), "till-1", kNow, false};
}

TEST(DecideSavedConnectionRepair, TakesTheFirstRuleThatApplies) {
  struct Case {
    const char* name;
    ConnectionConfig saved;
    // The health of the saved address itself. Once it answers with the saved id, the first row
    // expects keep, even though the scan also lists the same device at another address.
    HealthInfo health;
    // The order matters, because it is the scan order. With srv-1 listed at b and then at a, and
    // both answering, the expected replacement is b.
    std::vector<DiscoveredServer> found;
    // Health by base URL of the found servers. A server with no entry counts as one that did not
    // answer: the sibling row with an empty map expects reconnecting.
    std::map<std::string, HealthInfo> pings;
    ConnectionRepairDecision decision;
  };
  const std::string a = "http://10.0.0.7:8080";
  const std::string b = "http://10.0.0.9:8080";
  // A row's number names the rule that settles it. The hand-made row matches on the id "unknown"
  // in the saved connection, the scan and the health, and still expects no repair, since that id
  // identifies no particular server. In the rule 3 row the saved and found branches are both
  // empty, and that equality must not pass for a shared branch.
  const std::vector<Case> cases{
      {"1: the saved server answers",
       saved(),
       answers("srv-1"),
       {found(a, "srv-1")},
       {{a, answers("srv-1")}},
       {Action::keep, saved(), std::nullopt}},
      {"2: moved, the branch kept when the scan gives none",
       saved(),
       HealthInfo::unreachable(),
       {found(a, "srv-1")},
       {{a, answers("srv-1")}},
       {Action::replace, movedTo(a, "b-1"), std::nullopt}},
      {"2: moved, with the branch the scan gives",
       saved(),
       HealthInfo::unreachable(),
       {found(a, "srv-1", "b-2")},
       {{a, answers("srv-1")}},
       {Action::replace, movedTo(a, "b-2"), std::nullopt}},
      {"2: the first mover in scan order",
       saved(),
       HealthInfo::unreachable(),
       {found(b, "srv-1"), found(a, "srv-1")},
       {{a, answers("srv-1")}, {b, answers("srv-1")}},
       {Action::replace, movedTo(b, "b-1"), std::nullopt}},
      {"2 before 4: a mover wins over a sibling found first",
       saved(),
       HealthInfo::unreachable(),
       {found(b, "srv-2", "b-1"), found(a, "srv-1")},
       {{a, answers("srv-1")}, {b, answers("srv-2")}},
       {Action::replace, movedTo(a, "b-1"), std::nullopt}},
      {"2: a mover that does not answer is neither taken nor offered",
       saved(),
       HealthInfo::unreachable(),
       {found(a, "srv-1", "b-1")},
       {{a, HealthInfo::unreachable()}},
       {Action::reconnecting, std::nullopt, std::nullopt}},
      {"2: a mover whose health names another device is not taken",
       saved(),
       HealthInfo::unreachable(),
       {found(a, "srv-1", "b-1")},
       {{a, answers("srv-9")}},
       {Action::reconnecting, std::nullopt, std::nullopt}},
      {"2: a mover whose health names no device is not taken",
       saved(),
       HealthInfo::unreachable(),
       {found(a, "srv-1", "b-1")},
       {{a, answers(std::nullopt)}},
       {Action::reconnecting, std::nullopt, std::nullopt}},
      {"2: the saved address itself never counts",
       saved(),
       HealthInfo::unreachable(),
       {found(saved().baseUrl, "srv-1")},
       {{saved().baseUrl, answers("srv-1")}},
       {Action::reconnecting, std::nullopt, std::nullopt}},
      {"2: a hand-made connection is never repaired",
       saved("unknown"),
       HealthInfo::unreachable(),
       {found(a, "unknown", "b-1")},
       {{a, answers("unknown")}},
       {Action::reconnecting, std::nullopt, std::nullopt}},
      {"3: no saved branch, whatever answers",
       saved("srv-1", ""),
       HealthInfo::unreachable(),
       {found(b, "srv-2", "")},
       {{b, answers("srv-2")}},
       {Action::reconnecting, std::nullopt, std::nullopt}},
      {"4: another server of the branch is offered",
       saved(),
       HealthInfo::unreachable(),
       {found(a, "srv-3", "b-2"), found(b, "srv-2", "b-1")},
       {{a, answers("srv-3")}, {b, answers("srv-2")}},
       {Action::adopt, std::nullopt, found(b, "srv-2", "b-1")}},
      {"4: also to a hand-made connection",
       saved("unknown"),
       HealthInfo::unreachable(),
       {found(b, "srv-2", "b-1")},
       {{b, answers("srv-2")}},
       {Action::adopt, std::nullopt, found(b, "srv-2", "b-1")}},
      {"4: a sibling that does not answer is not offered",
       saved(),
       HealthInfo::unreachable(),
       {found(b, "srv-2", "b-1")},
       {},
       {Action::reconnecting, std::nullopt, std::nullopt}},
      {"5: a server of no branch",
       saved(),
       HealthInfo::unreachable(),
       {found(b, "srv-2")},
       {{b, answers("srv-2")}},
       {Action::reconnecting, std::nullopt, std::nullopt}},
      {"5: nothing found",
       saved(),
       HealthInfo::unreachable(),
       {},
       {},
       {Action::reconnecting, std::nullopt, std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole decision is compared, so a row also fails when the action is right but a
    // configuration or an offered server is filled in that should be absent.
    EXPECT_EQ(decideSavedConnectionRepair(c.found, c.pings, kNow, c.saved, c.health), c.decision);
  }
}

}  // namespace
}  // namespace cashier
