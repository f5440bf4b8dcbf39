#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/enums/wire_enum.h"
#include "core/records/record.h"
#include "core/utils/date_time.h"

namespace core {

enum class CashMovementOperation { deposit, withdrawal, revenueWithdrawal };

template <>
struct EnumTraits<CashMovementOperation> {
  static constexpr std::string_view kTypeName = "CashMovementOperation";
  static constexpr std::array<std::string_view, 3> kNames{"deposit", "withdrawal",
                                                          "revenueWithdrawal"};
  static constexpr std::array<std::string_view, 3> kWire{"DEPOSIT", "WITHDRAWAL",
                                                         "REVENUE_WITHDRAWAL"};
};

/// The operation of a wire text, without regard to case; anything that is not
/// a deposit or a revenue withdrawal, none included, is a withdrawal.
CashMovementOperation parseCashMovementOperation(std::optional<std::string_view> text);

/// The lenient time of the movement and debt readers: a non-empty ISO-8601
/// text as the local time of its instant; anything else is none, never a failure.
std::optional<DateTime> lenientTime(const nlohmann::json& value);

/// A kind of cash movement configured for the branch. Only "id" is required;
/// wrong JSON types fail, unknown operations do not.
struct CashMovementType {
  std::string id;
  std::string name;
  CashMovementOperation operation = CashMovementOperation::withdrawal;
  bool isActive = true;
  int64_t sortOrder = 0;

  static constexpr std::string_view kTypeName = "CashMovementType";
  static constexpr auto fields() {
    using S = CashMovementType;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::field("name", &S::name),
        record::field("operation", &S::operation).reading(record::enumOrDefault()),
        record::field("isActive", &S::isActive),
        record::field("sortOrder", &S::sortOrder),
    };
  }
  bool operator==(const CashMovementType&) const = default;

  static CashMovementType fromJson(const nlohmann::json& j);
  /// All five keys, in field order.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
};

/// Cash put into or taken out of the drawer during a shift. It has no value
/// equality: two movements are the same only as the same object.
struct CashMovement {
  std::string id;
  std::string cashierSessionId;
  std::string movementTypeId;
  std::optional<std::string> movementTypeName;
  CashMovementOperation operation = CashMovementOperation::withdrawal;
  double amount = 0;
  std::optional<std::string> note;
  std::optional<std::string> performedBy;
  DateTime occurredAt;  // local
  std::optional<DateTime> createdAt;

  static constexpr std::string_view kTypeName = "CashMovement";
  static constexpr auto kWritePolicy = record::WritePolicy::leaveOutNone;
  static constexpr auto fields() {
    using S = CashMovement;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("cashierSessionId", &S::cashierSessionId),
        record::required("movementTypeId", &S::movementTypeId),
        record::field("movementTypeName", &S::movementTypeName),
        record::field("operation", &S::operation).reading(record::enumOrDefault()),
        record::field("amount", &S::amount),
        record::field("note", &S::note),
        record::field("performedBy", &S::performedBy),
        record::field("occurredAt", &S::occurredAt)
            .reading(record::lenientTimeOrNow)
            .writing(record::utcTime),
        record::field("createdAt", &S::createdAt)
            .reading(record::lenientTime)
            .writing(record::utcTime),
    };
  }

  /// Reads a movement; an unreadable "occurredAt" becomes `now` (as a local
  /// time) and is logged once per movement id.
  static CashMovement fromJson(const nlohmann::json& j, DateTime now);
  /// Optional keys only when set; times as UTC texts.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
};

}  // namespace core
