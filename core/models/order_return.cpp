#include "core/models/order_return.h"

#include <vector>

#include "core/models/lenient_json.h"

namespace core {

OrderReturn OrderReturn::fromJson(const nlohmann::json& j) {
  lenient::expectObject(j, "OrderReturn");
  lenient::requiredText(j, "id");
  lenient::optionalText(j, "orderId");

  OrderReturn r;
  if (const nlohmann::json* lines = lenient::present(j, "lines")) {
    if (!lines->is_array()) lenient::fail("lines", "a list", *lines);
    std::vector<nlohmann::json> kept;
    for (const auto& line : *lines) {
      if (line.is_object()) kept.push_back(line);
    }
    r.lines = List<nlohmann::json>(std::move(kept));
  }
  r.refundAmount = lenient::optionalNumber(j, "refundAmount").value_or(0);
  lenient::optionalNumber(j, "cashRefund");
  lenient::optionalNumber(j, "cardRefund");
  // The creation time is only checked to be a text: a malformed one is accepted.
  lenient::optionalText(j, "createdAt");
  lenient::optionalText(j, "reason");
  lenient::optionalText(j, "returnedBy");
  return r;
}

}  // namespace core
