#pragma once

// The overview's status actions in a container over the POS-server double:
// the real API client, the repositories as their providers make them and the
// real outbox, with the branch's service mode and the strict fiscal flag set
// by the test.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/outbox/outbox_entry.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/orders_overview/application/order_action_service.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "core/enums/order_enums.h"

namespace cashier {

/// The strict fiscal flag as a test sets it; `unreadable` fails its read.
enum class FiscalFlag { off, on, unreadable };

/// The server's answer to a read of `order` at `version` (none leaves it out).
PosAnswer versionedAnswer(const core::Order& order, std::optional<int64_t> version);
/// A payments list holding amounts written as given ("40000", "5000.5").
PosAnswer paymentsAnswer(const std::vector<std::string>& amounts);

class OrderActionsTest : public PosServerTest {
 protected:
  OrderActionsTest();
  ~OrderActionsTest() override;

  void SetUp() override;
  void TearDown() override;

  /// A container over this world; with `api` none, a till not yet linked.
  std::unique_ptr<ProviderContainer> makeContainer(core::ServiceMode mode,
                                                   FiscalFlag fiscal = FiscalFlag::off,
                                                   bool linked = true);
  std::vector<OutboxEntry> queue();
  std::vector<PosRequest> sent(QByteArrayView method, std::string_view path) const;

  std::unique_ptr<ProviderContainer> container;
  std::shared_ptr<OrderActionService> service;
};

}  // namespace cashier
