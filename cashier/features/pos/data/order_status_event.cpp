/*
 * Reads one status event from JSON by its field list alone, adding no checks.
 */
#include "cashier/features/pos/data/order_status_event.h"

#include "core/records/record_json.h"

namespace cashier {

OrderStatusEvent OrderStatusEvent::fromJson(const nlohmann::json& j) {
  return core::record::readRecord<OrderStatusEvent>(j);
}

}  // namespace cashier
