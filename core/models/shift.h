/*
 * Holds the figures of one cash shift as plain data and declares how they map to JSON. The struct
 * computes and checks nothing: totals, order counts and the closing count are separate values, and
 * no code here makes them agree. fields() ties each JSON key to a member, and the conversions
 * declared at the end work from that list. A new figure therefore needs both a member and an entry
 * in fields().
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/enums/order_enums.h"
#include "core/records/record.h"

namespace core {

/// One cash shift of the till as the server reports it: opening cash, the
/// period's figures by tender, and the count at closing. Money in major units.
struct Shift {
  std::string id;
  std::string shiftNumber;
  std::string userId;
  std::string userName;
  DateTime startTime;
  // Nothing in the type keeps this in step with `status`: setting one leaves the other as it was.
  std::optional<DateTime> endTime;
  // Listed as required in fields(), so the 0 is the starting value of a Shift built in code.
  double beginningCash = 0;
  std::optional<double> endingCash;
  ShiftStatus status = ShiftStatus::open;
  double totalSales = 0;
  double netRevenue = 0;
  int64_t totalOrders = 0;
  double cashSales = 0;
  double cardSales = 0;
  double transferSales = 0;
  int64_t cashOrderCount = 0;
  int64_t cardOrderCount = 0;
  int64_t transferOrderCount = 0;
  double debtSales = 0;
  int64_t debtOrderCount = 0;
  double aggregatorSales = 0;
  int64_t aggregatorOrderCount = 0;
  double debtRepaymentsCash = 0;
  double debtRepaymentsCard = 0;
  double totalDiscount = 0;
  double totalRefunds = 0;
  double cashRefunds = 0;
  int64_t refundCount = 0;
  int64_t cancelledCount = 0;
  double cancelledTotal = 0;
  // From here to `leftInDrawer`, none and 0 are different answers: a variance of 0 is a stated
  // figure, while none means no figure was given. Replacing none with 0 would lose that difference
  // and make two unequal shifts compare equal.
  std::optional<double> expectedCash;
  std::optional<double> actualCash;
  std::optional<double> variance;
  std::optional<double> leftInDrawer;
  std::optional<std::string> closeNote;
  std::string deviceId;
  std::optional<DateTime> accountingDate;
  DateTime createdAt;
  DateTime updatedAt;
  std::optional<DateTime> syncedAt;

  static constexpr std::string_view kTypeName = "Shift";
  // A member missing from this list still compiles, but the engine has no key for it, while
  // operator== goes on comparing it. A shift written and read back could then differ from the one
  // it came from.
  static constexpr auto fields() {
    using S = Shift;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("shiftNumber", &S::shiftNumber),
        record::required("userId", &S::userId),
        record::required("userName", &S::userName),
        record::required("startTime", &S::startTime),
        record::field("endTime", &S::endTime),
        record::required("beginningCash", &S::beginningCash),
        record::field("endingCash", &S::endingCash),
        record::required("status", &S::status),
        record::field("totalSales", &S::totalSales),
        record::field("netRevenue", &S::netRevenue),
        record::field("totalOrders", &S::totalOrders),
        record::field("cashSales", &S::cashSales),
        record::field("cardSales", &S::cardSales),
        record::field("transferSales", &S::transferSales),
        record::field("cashOrderCount", &S::cashOrderCount),
        record::field("cardOrderCount", &S::cardOrderCount),
        record::field("transferOrderCount", &S::transferOrderCount),
        record::field("debtSales", &S::debtSales),
        record::field("debtOrderCount", &S::debtOrderCount),
        record::field("aggregatorSales", &S::aggregatorSales),
        record::field("aggregatorOrderCount", &S::aggregatorOrderCount),
        record::field("debtRepaymentsCash", &S::debtRepaymentsCash),
        record::field("debtRepaymentsCard", &S::debtRepaymentsCard),
        record::field("totalDiscount", &S::totalDiscount),
        record::field("totalRefunds", &S::totalRefunds),
        record::field("cashRefunds", &S::cashRefunds),
        record::field("refundCount", &S::refundCount),
        record::field("cancelledCount", &S::cancelledCount),
        record::field("cancelledTotal", &S::cancelledTotal),
        record::field("expectedCash", &S::expectedCash),
        record::field("actualCash", &S::actualCash),
        record::field("variance", &S::variance),
        record::field("leftInDrawer", &S::leftInDrawer),
        record::field("closeNote", &S::closeNote),
        record::required("deviceId", &S::deviceId),
        record::field("accountingDate", &S::accountingDate),
        record::required("createdAt", &S::createdAt),
        record::required("updatedAt", &S::updatedAt),
        record::field("syncedAt", &S::syncedAt),
    };
  }
  // Compares every member, `syncedAt` included, so two copies that differ only in their sync time
  // are unequal. Amounts are compared exactly as doubles: 0.1 + 0.2 does not equal 0.3.
  bool operator==(const Shift&) const = default;

  static Shift fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;
};

}  // namespace core
