#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "core/enums/order_enums.h"
#include "core/models/user.h"
#include "core/records/list.h"

namespace core {
struct DeliveryTerms;
struct Order;
struct OrderItem;
struct RestaurantTable;
struct Room;
}  // namespace core

namespace cashier {

class AppLocalizations;
class BranchSettings;
class ProviderContainer;
struct CurrentOrderState;
struct ReceiptFigures;
enum class TerminalFooterPhase;

/// What the terminal reads off the order being edited, its place and the
/// branch: its money from its lines as they stand, whose it is, where it
/// sits and which footer it gets. Reads only; shared by the screen and its
/// controllers.
class TerminalOrderFacts {
 public:
  /// What the terminal was opened with that the facts fall back on.
  struct Basis {
    /// The type of a new order; an existing order's own type wins.
    core::OrderType orderType = core::OrderType::dineIn;
    core::User user{};
    std::optional<std::string> tableId{};
    std::optional<int64_t> tableNumber{};
  };

  TerminalOrderFacts(ProviderContainer& container, Basis basis);

  [[nodiscard]] CurrentOrderState _orderState() const;
  [[nodiscard]] BranchSettings _branchSettings() const;
  [[nodiscard]] const AppLocalizations& l10n() const;

  // --- The money of the order being edited, from its lines as they stand ---
  [[nodiscard]] double _subtotalOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _takeawaySubtotalOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _dineInSubtotalOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _serviceChargeOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _takeawayServiceChargeOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _servicePercentOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _branchServicePercentOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _roomServicePercentOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _totalOf(const CurrentOrderState& state) const;
  [[nodiscard]] core::DeliveryTerms _deliveryTerms() const;
  [[nodiscard]] double _deliveryFeeOf(const CurrentOrderState& state) const;
  [[nodiscard]] bool _deliveryIsFreeOf(const CurrentOrderState& state) const;
  [[nodiscard]] std::optional<QString> _deliveryMinWarningOf(const CurrentOrderState& state) const;
  [[nodiscard]] ReceiptFigures _figuresOf(const CurrentOrderState& state) const;
  /// Money as the lines and the desktop write it, grouped, with the currency code.
  [[nodiscard]] static QString _formatCurrency(double amount);

  // --- Whose order it is, and where ---
  [[nodiscard]] static core::List<core::OrderItem> _cartItems(const CurrentOrderState& state);
  [[nodiscard]] core::OrderType _orderTypeOf(const CurrentOrderState& state) const;
  [[nodiscard]] bool _splitsTakeaway(const CurrentOrderState& state) const;
  [[nodiscard]] std::optional<std::string> _effectiveTableId() const;
  [[nodiscard]] std::optional<core::RestaurantTable> _currentTable() const;
  [[nodiscard]] std::optional<core::Room> _currentRoom() const;
  [[nodiscard]] std::optional<core::Room> _roomOfTable(const std::optional<std::string>& id) const;
  [[nodiscard]] std::optional<int64_t> _effectiveTableNumber() const;
  [[nodiscard]] std::optional<core::User> _orderOwner(
      const std::optional<std::string>& waiterId) const;
  [[nodiscard]] bool _isReadOnlyFor(const std::optional<std::string>& waiterId) const;
  [[nodiscard]] bool _isForeignWaiterFor(const std::optional<std::string>& waiterId) const;
  [[nodiscard]] std::optional<QString> _waiterNameFor(
      const std::optional<std::string>& waiterId) const;
  [[nodiscard]] QString _ownerRoleCaption(const std::optional<std::string>& waiterId,
                                          const AppLocalizations& l10n) const;
  [[nodiscard]] QString _locationLabel() const;
  [[nodiscard]] std::optional<QString> _effectiveTableLabel() const;
  [[nodiscard]] std::optional<QString> _tableLabel() const;
  [[nodiscard]] QString _placeBreadcrumb() const;
  [[nodiscard]] static std::optional<QString> _openedAtLabel(const core::Order* order);
  /// The order's word where it has no number yet.
  [[nodiscard]] QString _orderWord() const;

  // --- The footer ---
  [[nodiscard]] TerminalFooterPhase _footerPhase(const CurrentOrderState& state) const;
  [[nodiscard]] bool _payBlockedByOwnership(const CurrentOrderState& state) const;

 private:
  // What the delivery terms are asked with.
  struct DeliveryBasis {
    bool isDelivery = false;
    int64_t units = 0;
    double amount = 0;
    double weight = 0;
  };
  [[nodiscard]] DeliveryBasis _deliveryBasisOf(const CurrentOrderState& state) const;

  ProviderContainer& m_container;
  Basis m_basis;
};

}  // namespace cashier
