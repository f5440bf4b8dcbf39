#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/models/order_item.h"

namespace core {

/// One guest check: kind, origin and status, lines, attached table, customer
/// and waiter, the computed amounts, and how far the server has confirmed it.
struct Order {
  std::string id;
  std::optional<std::string> orderNumber;
  std::string deviceId;
  OrderType orderType = OrderType::dineIn;
  OrderSource source = OrderSource::own;
  OrderStatus status = OrderStatus::draft;
  List<OrderItem> items;
  DateTime createdAt;
  DateTime updatedAt;
  std::optional<DateTime> syncedAt;
  std::optional<std::string> tableId;
  std::optional<std::string> reservationId;
  std::optional<std::string> customerId;
  std::optional<std::string> customerName;
  std::optional<std::string> customerPhone;
  std::optional<std::string> customerAddress;
  std::optional<std::string> waiterId;
  std::optional<std::string> note;
  std::optional<std::string> label;
  double subtotal = 0;
  double tax = 0;
  double discount = 0;
  double total = 0;
  double serviceCharge = 0;
  double roomCharge = 0;
  double roomTimeCharge = 0;
  int64_t roomTimeMinutes = 0;
  double refundedAmount = 0;               // as the server reports it; never written
  List<std::string> fullyReturnedItemIds;  // as the server reports it; never written
  double deliveryFee = 0;
  std::optional<std::string> discountType;
  std::optional<std::string> promoCode;
  std::optional<std::string> approvedBy;
  std::optional<int64_t> guestCount;
  std::optional<std::string> cashierSessionId;
  std::optional<int64_t> cloudLsn;
  std::optional<DateTime> reconciledAt;

  static constexpr std::string_view kTypeName = "Order";
  static constexpr auto fields() {
    using S = Order;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::field("orderNumber", &S::orderNumber),
        record::required("deviceId", &S::deviceId),
        record::required("orderType", &S::orderType),
        record::field("source", &S::source),
        record::required("status", &S::status),
        record::required("items", &S::items),
        record::required("createdAt", &S::createdAt),
        record::required("updatedAt", &S::updatedAt),
        record::field("syncedAt", &S::syncedAt),
        record::field("tableId", &S::tableId),
        record::field("reservationId", &S::reservationId),
        record::field("customerId", &S::customerId),
        record::field("customerName", &S::customerName),
        record::field("customerPhone", &S::customerPhone),
        record::field("customerAddress", &S::customerAddress),
        record::field("waiterId", &S::waiterId),
        record::field("note", &S::note),
        record::field("label", &S::label),
        record::field("subtotal", &S::subtotal),
        record::field("tax", &S::tax),
        record::field("discount", &S::discount),
        record::field("total", &S::total),
        record::field("serviceCharge", &S::serviceCharge),
        record::field("roomCharge", &S::roomCharge),
        record::field("roomTimeCharge", &S::roomTimeCharge),
        record::field("roomTimeMinutes", &S::roomTimeMinutes),
        record::field("refundedAmount", &S::refundedAmount, record::kNotWritten),
        record::field("fullyReturnedItemIds", &S::fullyReturnedItemIds, record::kNotWritten),
        record::field("deliveryFee", &S::deliveryFee),
        record::field("discountType", &S::discountType),
        record::field("promoCode", &S::promoCode),
        record::field("approvedBy", &S::approvedBy),
        record::field("guestCount", &S::guestCount),
        record::field("cashierSessionId", &S::cashierSessionId),
        record::field("cloudLsn", &S::cloudLsn),
        record::field("reconciledAt", &S::reconciledAt),
    };
  }
  bool operator==(const Order&) const = default;

  static Order fromJson(const nlohmann::json& j);
  /// The wire form: 35 keys, without `refundedAmount` and `fullyReturnedItemIds`.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// The local cache's form: the wire form plus the refund state, so that an
  /// order read back offline still shows what was refunded.
  [[nodiscard]] nlohmann::ordered_json toCacheJson() const;
  /// The compact JSON texts of the two forms, written without building the
  /// JSON tree (what the local cache stores and the fastest way to send).
  [[nodiscard]] std::string toJsonText() const;
  [[nodiscard]] std::string toCacheJsonText() const;
  [[nodiscard]] std::string toString() const;

  [[nodiscard]] OrderSyncState syncState() const;
};

}  // namespace core
