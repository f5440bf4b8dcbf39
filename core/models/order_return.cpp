/*
 * Checks the known keys of a return through the lenient helpers, then keeps only the object lines
 * and the refund amount.
 */
#include "core/models/order_return.h"

#include <vector>

#include "core/records/lenient_json.h"

namespace core {

OrderReturn OrderReturn::fromJson(const nlohmann::json& j) {
  lenient::expectObject(j, "OrderReturn");
  // The result is dropped on purpose: the call is there so that a bad id fails the read.
  lenient::requiredAt<std::string>(j, "id");
  lenient::valueAt<std::string>(j, "orderId");

  OrderReturn r;
  if (const nlohmann::json* lines = lenient::present(j, "lines")) {
    if (!lines->is_array()) lenient::fail("lines", "a list", *lines);
    std::vector<nlohmann::json> kept;
    for (const auto& line : *lines) {
      // A list of one object, a number and a null keeps one line and raises no error.
      if (line.is_object()) kept.push_back(line);
    }
    r.lines = List<nlohmann::json>(std::move(kept));
  }
  r.refundAmount = lenient::valueAt<double>(j, "refundAmount").value_or(0);
  lenient::valueAt<double>(j, "cashRefund");
  lenient::valueAt<double>(j, "cardRefund");
  // The creation time is only checked to be a text: a malformed one is accepted.
  lenient::valueAt<std::string>(j, "createdAt");
  lenient::valueAt<std::string>(j, "reason");
  lenient::valueAt<std::string>(j, "returnedBy");
  return r;
}

}  // namespace core
