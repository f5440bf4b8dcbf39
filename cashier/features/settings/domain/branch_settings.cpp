/*
 * Reads typed values out of the branch's settings object and works out service charges from them.
 * The getters go through three typed lookups that give none for an absent or mistyped key, then
 * apply their own default and bounds on every call, with nothing cached. The free functions below
 * combine those values with a table's or room's own fees. computeServiceCharge adds up what
 * serviceChargeParts returns, so the total and its parts cannot drift apart.
 */
#include "cashier/features/settings/domain/branch_settings.h"

#include <nlohmann/json.hpp>

#include "core/constants/app_constants.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"
#include "core/records/record_error.h"
#include "core/records/record_json.h"
#include "core/utils/charges.h"

namespace cashier {

namespace {

// One shared empty object, made on first use. It lets `m_object` be non-null after either
// constructor, which the getters rely on when they dereference it; copies of the settings share
// the same constant JSON.
const std::shared_ptr<const nlohmann::json>& emptyObject() {
  static const auto empty = std::make_shared<const nlohmann::json>(nlohmann::json::object());
  return empty;
}

}  // namespace

BranchSettings::BranchSettings() : m_object(emptyObject()) {}

BranchSettings::BranchSettings(nlohmann::json object)
    : m_object(object.is_object() ? std::make_shared<const nlohmann::json>(std::move(object))
                                  : emptyObject()) {}

// No conversion takes place: 1 or "true" gives none, and the getter's default applies.
std::optional<bool> BranchSettings::flagAt(std::string_view key) const {
  const auto it = m_object->find(key);
  if (it == m_object->end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

std::optional<double> BranchSettings::numberAt(std::string_view key) const {
  const auto it = m_object->find(key);
  if (it == m_object->end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

// The fraction is dropped before the getters check their bounds, so a "vatRate" of 12.9 is read as
// 12 and accepted.
std::optional<int64_t> BranchSettings::wholeNumberAt(std::string_view key) const {
  const auto it = m_object->find(key);
  if (it == m_object->end() || !it->is_number()) return std::nullopt;
  try {
    return core::record::readWholeNumber(*it);
  } catch (const core::RecordReadError&) {
    return std::nullopt;  // beyond the 64-bit range
  }
}

core::ServiceMode BranchSettings::serviceMode() const {
  return core::branchServiceMode(*m_object);
}

bool BranchSettings::isFastfood() const {
  return serviceMode() == core::ServiceMode::fastfood;
}

bool BranchSettings::isBistro() const {
  return serviceMode() == core::ServiceMode::bistro;
}

bool BranchSettings::multiTill() const {
  return flagAt("multiTill").value_or(true);
}

bool BranchSettings::showCurrency() const {
  return flagAt("showCurrency").value_or(true);
}

std::string BranchSettings::currencyCode() const {
  const auto it = m_object->find("currency");
  // An absent key is passed on as JSON null, so the normalizer picks the fallback for both absent
  // and unusable values.
  return core::AppConstants::normalizeCurrencyCode(it == m_object->end() ? nlohmann::json() : *it);
}

bool BranchSettings::serviceChargeEnabled() const {
  return flagAt("serviceChargeEnabled").value_or(false);
}

double BranchSettings::serviceChargeRatePercent() const {
  const auto rate = numberAt("serviceChargeRate");
  // A rate out of bounds is dropped, not clamped: 120 gives 0, not 100.
  return rate && *rate >= 0 && *rate <= 100 ? *rate : 0;
}

double BranchSettings::takeawayServiceChargeRatePercent() const {
  const auto rate = numberAt("takeawayServiceChargeRate");
  return rate && *rate >= 0 && *rate <= 100 ? *rate : 0;
}

double BranchSettings::takeawayFixedPrice() const {
  const auto price = numberAt("takeawayFixedPrice");
  return price && *price > 0 ? *price : 0;
}

int64_t BranchSettings::vatPercent() const {
  const auto vat = wholeNumberAt("vatRate");
  // Zero is a real rate and must stay apart from an absent one: 0 gives 0, while no value or 20
  // gives 12.
  return vat && (*vat == 0 || *vat == 12 || *vat == 15) ? *vat : 12;
}

int64_t BranchSettings::kitchenCancelWindowMinutes() const {
  const auto minutes = wholeNumberAt("kitchenCancelWindowMinutes");
  // Zero minutes is kept as sent; -1 falls back to 5.
  return minutes && *minutes >= 0 ? *minutes : 5;
}

bool BranchSettings::allowKitchenItemCancel() const {
  return flagAt("allowKitchenItemCancel").value_or(false);
}

int64_t BranchSettings::sessionTimeoutMinutes() const {
  const auto minutes = wholeNumberAt("sessionTimeoutMinutes");
  // Both ends are allowed: 1 and 1440 are kept, while 0 and 1441 give 5, not the nearest bound.
  return minutes && *minutes >= 1 && *minutes <= 1440 ? *minutes : 5;
}

double BranchSettings::cashWarningThreshold() const {
  const auto threshold = numberAt("cashWarningThreshold");
  return threshold && *threshold > 0 ? *threshold : 0;
}

bool BranchSettings::carryOverDrawerCash() const {
  return flagAt("carryOverDrawerCash").value_or(false);
}

core::DeliveryTerms BranchSettings::deliveryTerms() const {
  return core::DeliveryTerms::fromSettings(*m_object);
}

double branchServicePercent(const BranchSettings& settings) {
  return settings.serviceChargeEnabled() ? settings.serviceChargeRatePercent() : 0;
}

// The table wins by having a value, not by its size: a table fee of 0 in a room with 10 gives 0.
// Both pointers may be null.
double placeServicePercent(const core::Room* room, const core::RestaurantTable* table) {
  if (table != nullptr && table->serviceFeePercent) return *table->serviceFeePercent;
  if (room != nullptr) return room->serviceFeePercent;
  return 0;
}

// Falls back separately from the percent, so a table with only its own fixed price still takes the
// room's percent.
double placeFixedFee(const core::Room* room, const core::RestaurantTable* table) {
  if (table != nullptr && table->fixedPrice) return *table->fixedPrice;
  if (room != nullptr) return room->fixedPrice;
  return 0;
}

double placeHourlyPrice(const core::Room* room, const core::RestaurantTable* table) {
  if (table != nullptr && table->hourlyPrice) return *table->hourlyPrice;
  if (room != nullptr) return room->hourlyPrice;
  return 0;
}

double serviceChargeTotalPercent(const core::Room* room, const BranchSettings& settings,
                                 const core::RestaurantTable* table) {
  return branchServicePercent(settings) + placeServicePercent(room, table);
}

// Works out each part by itself. The two bases and the unit count are plain doubles, so swapped
// arguments would compile unnoticed.
ServiceChargeParts serviceChargeParts(const core::Room* room, double takeawayUnits,
                                      const BranchSettings& settings,
                                      const core::RestaurantTable* table, double dineInBase,
                                      double takeawayBase) {
  ServiceChargeParts parts;
  // Branch and place are rounded separately, so their sum can differ slightly from one charge on
  // serviceChargeTotalPercent.
  parts.branch = core::roundedPercentCharge(dineInBase, branchServicePercent(settings));
  parts.place = core::roundedPercentCharge(dineInBase, placeServicePercent(room, table));
  // A fixed price replaces the percent entirely: 2000 for 3 units gives 6000, whatever the
  // takeaway amount and rate are.
  parts.takeaway =
      settings.takeawayFixedPrice() > 0
          ? settings.takeawayFixedPrice() * takeawayUnits
          : core::roundedPercentCharge(takeawayBase, settings.takeawayServiceChargeRatePercent());
  // Charged once, however large the dine-in amount; a pure takeaway order, with a dine-in amount
  // of 0, pays none.
  parts.fixedFee = dineInBase > 0 ? placeFixedFee(room, table) : 0;
  return parts;
}

// With 100000 eaten in, a branch rate of 10, a room fee of 5 percent and 3000 fixed, and 2
// takeaway units at 2000, the sum is 10000 + 5000 + 4000 + 3000 = 22000.
double computeServiceCharge(const core::Room* room, double takeawayUnits,
                            const BranchSettings& settings, const core::RestaurantTable* table,
                            double dineInBase, double takeawayBase) {
  const ServiceChargeParts parts =
      serviceChargeParts(room, takeawayUnits, settings, table, dineInBase, takeawayBase);
  return parts.branch + parts.place + parts.takeaway + parts.fixedFee;
}

}  // namespace cashier
