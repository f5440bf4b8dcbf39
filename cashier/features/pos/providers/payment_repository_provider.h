#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"

namespace cashier {

class PaymentRepository;

/// The payments repository while there is an API client.
extern const Provider<std::shared_ptr<PaymentRepository>> paymentRepositoryProvider;

}  // namespace cashier
