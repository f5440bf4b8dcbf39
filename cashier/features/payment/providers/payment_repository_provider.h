#pragma once

#include <memory>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/payment/data/payment_repository.h"

namespace cashier {

/// The payments repository while there is an API client.
extern const Provider<std::shared_ptr<PaymentRepository>> paymentRepositoryProvider;

}  // namespace cashier
