/*
 * Defines the enumerations of orders, payments, products, users, tables, shifts and discounts, and
 * ties each to its texts through an EnumTraits specialisation. The helpers of wire_enum.h, such as
 * enumName, enumWire and enumFromWire, work from these tables, using a value's number as the index
 * into kNames and kWire. The declared order of the values and the order of the texts must
 * therefore stay the same. ServiceMode and the kitchen status also have forgiving readers, which
 * return a default for unknown input.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/enums/wire_enum.h"

namespace core {

// Values are numbered from zero in the order written, so a new one needs its text at the same
// position in the traits below.
enum class OrderType { dineIn, takeaway, delivery, kiosk };
enum class OrderSource { own, uzumTezkor, telegram, yandexEats };
// The declared order sets the numbers only; nothing here enforces which status may follow which.
enum class OrderStatus { draft, confirmed, preparing, ready, paymentWaiting, completed, cancelled };
/// Never on the wire: how far the server has confirmed an order.
enum class OrderSyncState { localAccepted, cloudAck, reconciled };
// debt is number 5, so enumWire reads kWire[5], "debt".
enum class PaymentType { cash, card, transfer, payme, click, debt, qr, aggregator };
enum class ProductType { simple, variant, weighted, combo };
enum class UserRole { admin, cashier, waiter, kitchen, delivery };
enum class TableStatus { free, occupied, reserved };
enum class ShiftStatus { open, closed };
enum class DiscountType { percentage, fixed, promoCode };
// The first value, restaurant, is also what the readers below return for missing or unknown
// settings.
enum class ServiceMode { restaurant, fastfood, bistro };

// The array size is written by hand: a text too many fails to compile, but one too few leaves an
// empty text at the end. Change the size together with the enumeration.
template <>
struct EnumTraits<OrderType> {
  static constexpr std::string_view kTypeName = "OrderType";
  static constexpr std::array<std::string_view, 4> kNames{"dineIn", "takeaway", "delivery",
                                                          "kiosk"};
  static constexpr auto kWire = kNames;
};

template <>
struct EnumTraits<OrderSource> {
  static constexpr std::string_view kTypeName = "OrderSource";
  static constexpr std::array<std::string_view, 4> kNames{"own", "uzumTezkor", "telegram",
                                                          "yandexEats"};
  // Wire texts equal the names here, capitals included, so enumFromWire finds "yandexEats" but not
  // "yandexeats".
  static constexpr auto kWire = kNames;
};

template <>
struct EnumTraits<OrderStatus> {
  static constexpr std::string_view kTypeName = "OrderStatus";
  static constexpr std::array<std::string_view, 7> kNames{
      "draft", "confirmed", "preparing", "ready", "paymentWaiting", "completed", "cancelled"};
  // Sharing the array means that renaming a status in kNames also changes the text sent and read
  // for it.
  static constexpr auto kWire = kNames;
};

template <>
struct EnumTraits<OrderSyncState> {
  static constexpr std::string_view kTypeName = "OrderSyncState";
  static constexpr std::array<std::string_view, 3> kNames{"localAccepted", "cloudAck",
                                                          "reconciled"};
  // Needed although the value does not travel: the WireEnum concept asks for kWire, and without it
  // enumName and enumText would not accept this type.
  static constexpr auto kWire = kNames;
};

template <>
struct EnumTraits<PaymentType> {
  static constexpr std::string_view kTypeName = "PaymentType";
  static constexpr std::array<std::string_view, 8> kNames{
      "cash", "card", "transfer", "payme", "click", "debt", "qr", "aggregator"};
  static constexpr auto kWire = kNames;
};

template <>
struct EnumTraits<ProductType> {
  static constexpr std::string_view kTypeName = "ProductType";
  static constexpr std::array<std::string_view, 4> kNames{"simple", "variant", "weighted", "combo"};
  // enumFromWire returns none for a text outside this list, so the caller has to choose what an
  // unknown product type means.
  static constexpr auto kWire = kNames;
};

template <>
struct EnumTraits<UserRole> {
  static constexpr std::string_view kTypeName = "UserRole";
  static constexpr std::array<std::string_view, 5> kNames{"admin", "cashier", "waiter", "kitchen",
                                                          "delivery"};
  static constexpr auto kWire = kNames;
};

template <>
struct EnumTraits<TableStatus> {
  static constexpr std::string_view kTypeName = "TableStatus";
  static constexpr std::array<std::string_view, 3> kNames{"free", "occupied", "reserved"};
  static constexpr auto kWire = kNames;
};

template <>
struct EnumTraits<ShiftStatus> {
  static constexpr std::string_view kTypeName = "ShiftStatus";
  static constexpr std::array<std::string_view, 2> kNames{"open", "closed"};
  static constexpr auto kWire = kNames;
};

template <>
struct EnumTraits<DiscountType> {
  static constexpr std::string_view kTypeName = "DiscountType";
  static constexpr std::array<std::string_view, 3> kNames{"percentage", "fixed", "promoCode"};
  static constexpr auto kWire = kNames;
};

template <>
struct EnumTraits<ServiceMode> {
  static constexpr std::string_view kTypeName = "ServiceMode";
  static constexpr std::array<std::string_view, 3> kNames{"restaurant", "fastfood", "bistro"};
  // The wire texts differ from the names here, so enumName gives "fastfood" and enumWire gives
  // "FASTFOOD". They must stay upper case, because serviceModeFromWire compares them with an
  // upper-cased text.
  static constexpr std::array<std::string_view, 3> kWire{"RESTAURANT", "FASTFOOD", "BISTRO"};
};

/// The branch's service mode from any JSON value: a text is trimmed and
/// compared without regard to case; anything else, or an unknown word, is
/// `restaurant`.
ServiceMode serviceModeFromWire(const nlohmann::json& value);

/// `serviceModeFromWire` of the "serviceMode" key of a branch settings object
/// (a value that is not an object counts as a missing key).
ServiceMode branchServiceMode(const nlohmann::json& branchSettings);

/// The kitchen texts of an order line.
inline constexpr std::string_view kKitchenPending = "PENDING";
// Like the other two kitchen texts, this must stay upper case: normalizeKitchenStatus compares it
// with upper-cased input.
inline constexpr std::string_view kKitchenCooking = "COOKING";
inline constexpr std::string_view kKitchenReady = "READY";

/// "PENDING", "COOKING" or "READY" for any text or none; unknown texts are "PENDING".
std::string normalizeKitchenStatus(std::optional<std::string_view> status);

}  // namespace core
