#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/enums/wire_enum.h"
#include "core/records/record.h"

namespace cashier {

/// Which orders an orders screen lists.
enum class OrdersScope { all, dineIn, takeawayOnly, deliveryOnly, takeawayAndDelivery };
/// The tab an orders screen opens on.
enum class OrdersInitialTab { standard, active, completed };
/// The chip of the phone's takeaway and delivery list.
enum class TakeawayChip { both, takeaway, delivery };
enum class OrdersGrouping { none, byStaff };
/// The order of the phone's list; `timeDesc` is also the desktop's.
enum class OrderSortMode { timeDesc, timeAsc, totalDesc, totalAsc };
/// What a staff section holds: every order, one employee's, or those of nobody on the staff.
enum class OwnerBucketKind { all, owner, unassigned };

}  // namespace cashier

template <>
struct core::EnumTraits<cashier::OwnerBucketKind> {
  static constexpr std::string_view kTypeName = "OwnerBucketKind";
  static constexpr std::array<std::string_view, 3> kNames{"all", "owner", "unassigned"};
  static constexpr auto kWire = kNames;
};

namespace cashier {

/// One staff section of the orders overview: how many orders it holds and
/// what they add up to, cancelled ones counting nothing.
struct OwnerBucket {
  OwnerBucketKind kind = OwnerBucketKind::all;
  std::optional<std::string> ownerId;  // only for an owner
  std::string name;
  int64_t count = 0;
  double sum = 0;

  static constexpr std::string_view kTypeName = "OwnerBucket";
  static constexpr auto fields() {
    using S = OwnerBucket;
    namespace r = core::record;
    return core::record::FieldList{
        r::required("kind", &S::kind), r::field("ownerId", &S::ownerId),
        r::required("name", &S::name), r::required("count", &S::count),
        r::required("sum", &S::sum),
    };
  }
  bool operator==(const OwnerBucket&) const = default;
  /// "OwnerBucket(kind: OwnerBucketKind.owner, ownerId: w1, ...)", for logs.
  [[nodiscard]] std::string toText() const { return core::record::toString(*this); }
};

}  // namespace cashier
