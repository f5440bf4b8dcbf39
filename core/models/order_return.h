#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/records/list.h"

namespace core {

/// A return the server recorded on an order: the returned lines as received
/// and the money refunded. Its reader checks the types of the keys it knows
/// but keeps only these two, which is why it is written by hand; it has no writer.
struct OrderReturn {
  List<nlohmann::json> lines;  // JSON objects with "orderItemId", "quantity", "weight"
  double refundAmount = 0;

  /// Fails on an "id" that is not a text and on wrongly typed known keys;
  /// skips line elements that are not objects.
  static OrderReturn fromJson(const nlohmann::json& j);
};

/// The server accepted a return the till created.
struct OrderReturnResult {
  std::string id;  // the created return's, as the server answered it
};

}  // namespace core
