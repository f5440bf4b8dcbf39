#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/enums/order_enums.h"
#include "core/models/delivery_terms.h"

namespace core {
struct Room;
struct RestaurantTable;
}  // namespace core

namespace cashier {

/// The branch's configuration as its server sent it (GET "/settings"), read
/// only through getters that name their key, default and bounds: an absent
/// value, one of the wrong JSON type or one out of bounds gives the default.
/// A number is a JSON number; a text that looks like one is not.
class BranchSettings {
 public:
  /// The empty settings: every getter gives its default.
  BranchSettings();
  /// Over the object as received (any other JSON value reads as empty).
  explicit BranchSettings(nlohmann::json object);

  /// "serviceMode", trimmed and in any case; restaurant otherwise.
  [[nodiscard]] core::ServiceMode serviceMode() const;
  [[nodiscard]] bool isFastfood() const;
  [[nodiscard]] bool isBistro() const;
  /// "multiTill": false only for the boolean false.
  [[nodiscard]] bool multiTill() const;
  /// "showCurrency": the boolean, true otherwise.
  [[nodiscard]] bool showCurrency() const;
  /// "currency": "UZS", "USD", "EUR" or "RUB" (trimmed, any case); "UZS" otherwise.
  [[nodiscard]] std::string currencyCode() const;
  /// "serviceChargeEnabled": the boolean, false otherwise.
  [[nodiscard]] bool serviceChargeEnabled() const;
  /// "serviceChargeRate": a number from 0 to 100; 0 otherwise.
  [[nodiscard]] double serviceChargeRatePercent() const;
  /// "takeawayServiceChargeRate": a number from 0 to 100; 0 otherwise.
  [[nodiscard]] double takeawayServiceChargeRatePercent() const;
  /// "takeawayFixedPrice": a number above 0; 0 otherwise.
  [[nodiscard]] double takeawayFixedPrice() const;
  /// "vatRate" truncated: 0, 12 or 15; 12 otherwise.
  [[nodiscard]] int64_t vatPercent() const;
  /// "kitchenCancelWindowMinutes" truncated: 0 or more; 5 otherwise.
  [[nodiscard]] int64_t kitchenCancelWindowMinutes() const;
  /// "allowKitchenItemCancel": the boolean, false otherwise.
  [[nodiscard]] bool allowKitchenItemCancel() const;
  /// "sessionTimeoutMinutes" truncated: 1 to 1440; 5 otherwise.
  [[nodiscard]] int64_t sessionTimeoutMinutes() const;
  /// "cashWarningThreshold": a number above 0; 0 otherwise.
  [[nodiscard]] double cashWarningThreshold() const;
  /// "carryOverDrawerCash": the boolean, false otherwise.
  [[nodiscard]] bool carryOverDrawerCash() const;
  /// The delivery keys, read leniently (number texts too).
  [[nodiscard]] core::DeliveryTerms deliveryTerms() const;
  /// The whole object as received, for the keys no getter names.
  [[nodiscard]] const nlohmann::json& raw() const { return *m_object; }

 private:
  [[nodiscard]] std::optional<bool> flagAt(std::string_view key) const;
  [[nodiscard]] std::optional<double> numberAt(std::string_view key) const;
  [[nodiscard]] std::optional<int64_t> wholeNumberAt(std::string_view key) const;

  std::shared_ptr<const nlohmann::json> m_object;
};

/// The branch's service charge in percent: the rate while it is enabled, else 0.
[[nodiscard]] double branchServicePercent(const BranchSettings& settings);

/// A place's own service fee, fixed price and hourly price: the table's when it
/// has one, else its room's, else 0.
[[nodiscard]] double placeServicePercent(const core::Room* room,
                                         const core::RestaurantTable* table);
[[nodiscard]] double placeFixedFee(const core::Room* room, const core::RestaurantTable* table);
[[nodiscard]] double placeHourlyPrice(const core::Room* room, const core::RestaurantTable* table);

/// The branch percent plus the place percent: the table's service fee when it
/// has one, else the room's, else 0.
[[nodiscard]] double serviceChargeTotalPercent(const core::Room* room,
                                               const BranchSettings& settings,
                                               const core::RestaurantTable* table);

/// The service charge of an order, the one place where branch, place, takeaway
/// and fixed place charges meet: the branch and place percents of the dine-in
/// amount, the takeaway charge (the fixed price per takeaway unit when there is
/// one, else the takeaway percent of the takeaway amount), and the table's or
/// room's fixed fee when something is eaten in. The room's hourly price is no
/// part of it.
[[nodiscard]] double computeServiceCharge(const core::Room* room, double takeawayUnits,
                                          const BranchSettings& settings,
                                          const core::RestaurantTable* table, double dineInBase,
                                          double takeawayBase);

/// The parts of computeServiceCharge, for an order's figures, which count the
/// fixed fee as a room charge.
struct ServiceChargeParts {
  double branch = 0;
  double place = 0;
  double takeaway = 0;
  double fixedFee = 0;
};
[[nodiscard]] ServiceChargeParts serviceChargeParts(const core::Room* room, double takeawayUnits,
                                                    const BranchSettings& settings,
                                                    const core::RestaurantTable* table,
                                                    double dineInBase, double takeawayBase);

}  // namespace cashier
