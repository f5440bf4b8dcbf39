/*
 * Joins the orders and payments repositories to what the overview shows and does. The service is
 * built from both repositories, and the paid check goes through that service; the history and the
 * platform details read the orders repository directly. Each provider watches what it depends on
 * and gives an empty answer while that is missing, but lets a failed fetch out as an error.
 */
#include "cashier/features/orders_overview/providers/order_action_providers.h"

#include <utility>

#include "cashier/features/orders_overview/application/order_action_service.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/features/pos/providers/payment_repository_provider.h"
#include "core/records/record.h"

namespace cashier {

std::string ShiftHistoryKey::toText() const {
  return sessionId + " " + shiftStart.toIso8601() + " " +
         (status ? std::string(core::enumName(*status)) : std::string("closed"));
}

// Mixes in the same three fields that equality compares, so equal keys share a hash and find the
// same entry.
size_t ShiftHistoryKeyHash::operator()(const ShiftHistoryKey& key) const {
  size_t seed = std::hash<std::string>{}(key.sessionId);
  seed = core::record::combineHash(seed, core::record::hashValue(key.shiftStart));
  return core::record::combineHash(seed, core::record::hashValue(key.status));
}

const Provider<std::shared_ptr<OrderActionService>> orderActionServiceProvider(
    "orderActionServiceProvider", [](Ref& ref) -> std::shared_ptr<OrderActionService> {
      auto orders = ref.watch(ordersRepositoryProvider);
      auto payments = ref.watch(paymentRepositoryProvider);
      if (!orders || !payments) return nullptr;
      return std::make_shared<OrderActionService>(std::move(orders), std::move(payments));
    });

const FutureProviderFamily<bool, core::Order> orderPaidProvider(
    "orderPaidProvider",
    [](Ref& ref, const core::Order& order) -> QCoro::Task<bool> {
      const auto service = ref.watch(orderActionServiceProvider);
      if (!service) co_return false;
      auto checking = service->isOrderPaid(order);
      co_return co_await checking;
    },
    {.autoDispose = true});

const FutureProviderFamily<OrderList, ShiftHistoryKey, ShiftHistoryKeyHash> shiftHistoryProvider(
    "shiftHistoryProvider",
    [](Ref& ref, const ShiftHistoryKey& key) -> QCoro::Task<OrderList> {
      // A copy in the coroutine's own frame: `key` is a reference and may be gone by the time the
      // fetch resumes.
      const ShiftHistoryKey asked = key;
      const auto orders = ref.watch(ordersRepositoryProvider);
      if (!orders) co_return OrderList();
      auto fetching = orders->fetchHistory(asked.status);
      auto history = co_await fetching;
      // Raised rather than turned into an empty list, which would look like a shift without closed
      // orders.
      if (!history) history.failure().raise();
      // The fetch narrows by status alone; session and shift start are applied here, on the till.
      co_return filterToShift(std::move(history).value(), asked.sessionId, asked.shiftStart);
    },
    {.autoDispose = true});

const FutureProvider<std::map<std::string, AggregatorInfo>> aggregatorInfoProvider(
    "aggregatorInfoProvider",
    [](Ref& ref) -> QCoro::Task<std::map<std::string, AggregatorInfo>> {
      const auto orders = ref.watch(ordersRepositoryProvider);
      if (!orders) co_return std::map<std::string, AggregatorInfo>();
      auto fetching = orders->fetchAggregatorInfo();
      auto infos = co_await fetching;
      if (!infos) infos.failure().raise();
      co_return std::move(infos).value();
    },
    {.autoDispose = true});

}  // namespace cashier
