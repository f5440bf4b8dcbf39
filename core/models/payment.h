#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/enums/order_enums.h"
#include "core/records/record.h"

namespace core {

/// One tender taken against an order.
struct Payment {
  std::string id;
  std::string deviceId;  // empty on payments built locally for the fiscal receipt
  std::string orderId;
  std::optional<std::string> cashierSessionId;
  double amount = 0;
  PaymentType method = PaymentType::cash;
  std::optional<double> receivedAmount;
  std::optional<double> changeAmount;
  std::optional<std::string> cardType;
  std::optional<std::string> referenceNumber;
  std::optional<std::string> personName;
  std::optional<std::string> debtorId;
  std::optional<std::string> debtorType;
  std::optional<std::string> debtDueDate;  // a day text, not a date-time
  std::optional<std::string> debtNote;
  std::optional<std::string> paymentMethodOptionId;
  std::optional<std::string> paymentMethodOptionName;
  DateTime createdAt;
  std::optional<DateTime> syncedAt;

  static constexpr std::string_view kTypeName = "Payment";
  static constexpr auto fields() {
    using S = Payment;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("deviceId", &S::deviceId),
        record::required("orderId", &S::orderId),
        record::field("cashierSessionId", &S::cashierSessionId),
        record::required("amount", &S::amount),
        record::required("method", &S::method),
        record::field("receivedAmount", &S::receivedAmount),
        record::field("changeAmount", &S::changeAmount),
        record::field("cardType", &S::cardType),
        record::field("referenceNumber", &S::referenceNumber),
        record::field("personName", &S::personName),
        record::field("debtorId", &S::debtorId),
        record::field("debtorType", &S::debtorType),
        record::field("debtDueDate", &S::debtDueDate),
        record::field("debtNote", &S::debtNote),
        record::field("paymentMethodOptionId", &S::paymentMethodOptionId),
        record::field("paymentMethodOptionName", &S::paymentMethodOptionName),
        record::required("createdAt", &S::createdAt),
        record::field("syncedAt", &S::syncedAt),
    };
  }
  bool operator==(const Payment&) const = default;

  static Payment fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;
};

/// A configurable payment method of the tenant (a second card terminal, a
/// named transfer account), shown as a payment button and paid as one of the
/// base payment kinds. Read and written by hand: the base method is read
/// first, by its name, and an unusable one gives no option rather than a failure.
struct PaymentMethodOption {
  std::string id;
  std::string name;  // trimmed
  PaymentType baseMethod = PaymentType::cash;
  bool isSystem = false;
  bool isActive = true;
  int64_t sortOrder = 0;

  bool operator==(const PaymentMethodOption&) const = default;

  /// The option, or none when it has no usable base method or no id. A key of
  /// the wrong JSON type throws RecordReadError.
  static std::optional<PaymentMethodOption> tryFromJson(const nlohmann::json& j);
  /// The usable options of a server list, in the order received. Elements that
  /// give none are dropped; a malformed element is logged and dropped without
  /// costing the others; a value that is not a list gives no options.
  static std::vector<PaymentMethodOption> listFromJson(const nlohmann::json& list);

  /// "baseMethod" is written upper-case ("CASH"), which the reader accepts back.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// "PaymentMethodOption(id, name, card, system: false, active: true)"
  [[nodiscard]] std::string toString() const;
  [[nodiscard]] size_t hash() const;
};

}  // namespace core

template <>
struct std::hash<core::PaymentMethodOption> {
  size_t operator()(const core::PaymentMethodOption& o) const { return o.hash(); }
};
