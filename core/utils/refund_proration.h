#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/models/order_item.h"

namespace core {

/// The money of one refund, in major units.
struct RefundProration {
  double itemsGross = 0;
  double discountShare = 0;
  double serviceRefund = 0;
  double roomRefund = 0;
  double deliveryRefund = 0;
  bool isFull = false;

  /// What goes back: lines less their discount share plus the charges given
  /// back, never below 0.
  [[nodiscard]] double netRefund() const;
};

/// The refund of lines worth `refundGross` out of an order worth `orderGross`.
/// A refund within one major unit of the whole order is full: it takes off the
/// whole discount and gives back every charge. A partial one takes off the
/// lines' share of the discount and gives back no charge.
RefundProration prorateRefund(double refundGross, double orderGross, double orderDiscount,
                              double serviceCharge, double roomCharge, double deliveryFee);

/// A full refund raised to what was actually paid when that is at least one
/// unit more (the gap goes to the service refund); anything else unchanged.
RefundProration reconcileFullRefundWithPaid(const RefundProration& proration,
                                            std::optional<double> paidTotal);

/// Spreads `discount` over the line amounts in proportion, in whole units, the
/// last positive line taking the remainder. The shares never add up to more
/// than the discount, nor the discount to more than the positive amounts.
std::vector<double> distributeDiscount(const std::vector<double>& amounts, double discount);

/// How much of one order line has been returned.
struct ItemReturnState {
  double returnedAmount = 0;  // units, or kilograms for a weighed line
  double lineAmount = 0;      // the line's weight when above 0, else its quantity
  bool byWeight = false;
};

/// The returned amount of every order line, keyed by line id, from the lines
/// of all the order's returns. Fails (RecordReadError) on an "orderItemId"
/// that is not a text or a "quantity" or "weight" that is not a number.
std::unordered_map<std::string, ItemReturnState> returnedByItem(
    const List<OrderItem>& items, const List<nlohmann::json>& returnLines);

/// The text with a combining long stroke overlay after every character.
std::string strikeThroughText(std::string_view text);

}  // namespace core
