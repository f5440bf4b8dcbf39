#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"

namespace cashier {

class OrdersRepository;

namespace detail {
std::shared_ptr<OrdersRepository> buildOrdersRepository(Ref& ref);
}  // namespace detail

/// The one orders repository: none while there is no API client or the
/// database is not open, a new one whenever either changes. Its PATCH
/// family hands what the network lost to the outbox.
extern const Provider<std::shared_ptr<OrdersRepository>> ordersRepositoryProvider;

}  // namespace cashier
