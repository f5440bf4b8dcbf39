// The answers that carry one order, read straight from their text into the
// records: the JSON tree of a long order and its lookups cost as much again
// as the parse. Apart from orders_repository_answers.cpp, since the event
// reader of an order and its lines is a heavy compile of its own.

#include <optional>
#include <string_view>

#include "cashier/core/network/api_response.h"
#include "cashier/features/pos/data/orders_repository_steps.h"
#include "core/records/record_json_direct.h"

namespace cashier::detail {
namespace {

// What every answer to a change of an order holds; other keys are passed over.
struct OrderAnswer {
  core::Order order;
  std::optional<int64_t> version;

  static constexpr std::string_view kTypeName = "OrderAnswer";
  static constexpr auto fields() {
    using S = OrderAnswer;
    return core::record::FieldList{
        core::record::required("order", &S::order),
        core::record::field("version", &S::version),
    };
  }
};

}  // namespace

std::optional<VersionedOrder> versionedDirectly(const ApiResponse& answer, int64_t whenMissing) {
  std::optional<OrderAnswer> read = core::record::readRecordDirectly<OrderAnswer>(answer.body());
  if (!read) return std::nullopt;
  return VersionedOrder{std::move(read->order), read->version.value_or(whenMissing)};
}

}  // namespace cashier::detail
