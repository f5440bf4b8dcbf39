/*
 * Brings the local order table up to date from order events. applyGuarded drops a null payload and
 * logs what applyEvent throws instead of passing it to the caller. An event that carries a whole
 * order is stored directly; a status or kitchen event is applied to the local row. When the row,
 * the line or the status cannot be matched, or the event only says that something changed, the
 * order is read from the server through readDetails, which also stores it.
 */
#include <algorithm>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/features/pos/data/orders_repository_steps.h"
#include "core/records/lenient_json.h"
#include "core/utils/logger.h"
#include "core/ws/kitchen_item_status_event.h"

namespace cashier {

namespace {

using Deps = detail::SharedOrdersDeps;
using Json = nlohmann::json;
using detail::readDetails;

const core::Logger& log() {
  return detail::ordersLog();
}

QCoro::Task<> fetchQuietly(Deps deps, std::string orderId) {
  // A failure leaves the row as it is until the next event or reconciliation.
  (void)co_await readDetails(std::move(deps), std::move(orderId));
}

QCoro::Task<> applyStatusChange(Deps deps, const core::WsPayload& payload) {
  const auto orderId = core::lenient::valueAt<std::string>(*payload, "orderId");
  const auto toStatus = core::lenient::valueAt<std::string>(*payload, "toStatus");
  if (!orderId || !toStatus) co_return;
  const auto status = core::enumFromWire<core::OrderStatus>(*toStatus);
  const auto local = co_await deps->orders().findById(*orderId);
  // A status this till cannot name is read from the server rather than
  // guessed: writing it as a draft would reopen a closed order.
  if (!local || !status) {
    co_await fetchQuietly(deps, *orderId);
    co_return;
  }
  core::Order order = *local;
  order.status = *status;
  order.updatedAt = deps->now();
  co_await deps->orders().upsert(std::move(order));
}

QCoro::Task<> applyKitchenProgress(Deps deps, const core::WsPayload& payload) {
  const auto event = core::KitchenItemStatusEvent::fromWire(payload);
  if (!event) co_return;
  const auto local = co_await deps->orders().findById(event->orderId);
  std::vector<core::OrderItem> items;
  // Without a local order the list stays empty, so the search ends at end() and the branch below
  // covers both a missing order and a missing line. Past that branch `local` is known to hold an
  // order.
  if (local) items = local->items.items();
  const auto line = std::find_if(items.begin(), items.end(), [&](const core::OrderItem& item) {
    return item.id == event->itemId;
  });
  if (line == items.end()) {
    co_await fetchQuietly(deps, event->orderId);
    co_return;
  }
  core::OrderItem& changed = *line;
  changed.itemStatus = event->itemStatus;
  // An event without a count keeps the present one: a line with 2 ready stays at 2.
  changed.readyQuantity = event->readyQuantity.value_or(changed.readyQuantity);
  core::Order order = *local;
  order.items = core::List<core::OrderItem>(std::move(items));
  order.updatedAt = deps->now();
  co_await deps->orders().upsert(std::move(order));
}

QCoro::Task<> applyEvent(Deps deps, const std::string& type, const core::WsPayload& payload) {
  // A whole order wins over the event type, which is not looked at in that case.
  const auto found = payload->find("order");
  if (found != payload->end() && found->is_object()) {
    co_await deps->orders().upsert(core::Order::fromJson(Json(*found)));
    co_return;
  }
  if (type == "order.statusChanged") {
    co_await applyStatusChange(deps, payload);
  } else if (type == "order.itemStatusChanged") {
    co_await applyKitchenProgress(deps, payload);
  } else if (type == "order.itemsChanged" || type == "order.updated") {
    // These types are answered with a fresh read, and without an orderId nothing is done. Types
    // not named in this chain are ignored.
    if (const auto orderId = core::lenient::valueAt<std::string>(*payload, "orderId")) {
      co_await fetchQuietly(deps, *orderId);
    }
  }
}

// Takes its arguments by value so that they live in this coroutine's frame; applyEvent and the
// steps below it hold references to them across their suspensions.
QCoro::Task<> applyGuarded(Deps deps, std::string type, core::WsPayload payload) {
  if (!payload) co_return;
  std::exception_ptr error;
  try {
    co_await applyEvent(deps, type, payload);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) log().warning("applyOrderEvent(" + type + ") failed: " + describeError(error));
}

}  // namespace

QCoro::Task<> OrdersRepository::applyOrderEvent(std::string type, core::WsPayload payload) {
  return applyGuarded(m_deps, std::move(type), std::move(payload));
}

}  // namespace cashier
