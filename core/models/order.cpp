#include "core/models/order.h"

#include "core/records/record_json.h"

namespace core {

Order Order::fromJson(const nlohmann::json& j) { return record::readRecord<Order>(j); }

nlohmann::ordered_json Order::toJson() const { return record::writeRecord(*this); }

nlohmann::ordered_json Order::toCacheJson() const {
  return record::writeRecord(*this, record::WriteForm::cache);
}

OrderSyncState Order::syncState() const {
  if (reconciledAt) return OrderSyncState::reconciled;
  if (cloudLsn) return OrderSyncState::cloudAck;
  return OrderSyncState::localAccepted;
}

}  // namespace core
