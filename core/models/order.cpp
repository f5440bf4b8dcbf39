/*
 * Reads and writes orders through the shared record functions, with the cache form chosen by a
 * flag, and derives the sync state from two optional fields.
 */
#include "core/models/order.h"

#include "core/records/record_json.h"
#include "core/records/record_json_text.h"

namespace core {

Order Order::fromJson(const nlohmann::json& j) {
  return record::readRecord<Order>(j);
}

nlohmann::ordered_json Order::toJson() const {
  return record::writeRecord(*this);
}

std::string Order::toString() const {
  return record::toString(*this);
}

nlohmann::ordered_json Order::toCacheJson() const {
  return record::writeRecord(*this, record::WriteForm::cache);
}

std::string Order::toJsonText() const {
  return record::writeRecordText(*this);
}

std::string Order::toCacheJsonText() const {
  return record::writeRecordText(*this, record::WriteForm::cache);
}

OrderSyncState Order::syncState() const {
  // The furthest stage is tested first, so an order holding both values counts as reconciled.
  // Presence decides, not value: a cloudLsn of 0 still gives cloudAck.
  if (reconciledAt) return OrderSyncState::reconciled;
  if (cloudLsn) return OrderSyncState::cloudAck;
  return OrderSyncState::localAccepted;
}

}  // namespace core
