#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "core/enums/order_enums.h"
#include "core/models/order_item.h"
#include "core/records/list.h"

namespace cashier {

/// Which part of a dine-in order the cart shows and new lines go to.
enum class CartTab { dineIn, takeaway };

/// "CartTab." and the value's name.
[[nodiscard]] std::string toString(CartTab tab);

/// One line of the order as the cart lists it.
struct CartItemRow {
  core::OrderItem item;
  /// The line's place in the order's full list, whatever filtered it.
  size_t index = 0;
  bool inTakeawaySection = false;
  bool comboMember = false;

  [[nodiscard]] CartItemRow asComboMember() const {
    CartItemRow row = *this;
    row.comboMember = true;
    return row;
  }
  bool operator==(const CartItemRow&) const = default;
};

/// The head of one combo block: its copies fold into it, its sum counts them.
struct ComboHeaderRow {
  std::string name;
  double sum = 0;
  size_t copies = 1;
  std::string instanceId;
  bool operator==(const ComboHeaderRow&) const = default;
};

/// Heads the takeaway lines of an order that is not itself a takeaway.
struct TakeawaySectionRow {
  size_t count = 1;
  bool operator==(const TakeawaySectionRow&) const = default;
};

/// Opens the list of a takeaway order.
struct WholeOrderTakeawayRow {
  bool operator==(const WholeOrderTakeawayRow&) const = default;
};

using CartRow =
    std::variant<CartItemRow, ComboHeaderRow, TakeawaySectionRow, WholeOrderTakeawayRow>;

/// The lines of the order in the cart's order: a takeaway order under its
/// banner, any other with its takeaway lines last under their section row.
[[nodiscard]] std::vector<CartRow> buildCartRows(const core::List<core::OrderItem>& items,
                                                 core::OrderType orderType);
/// The lines eaten in, and the lines taken away, each with its full-list index.
[[nodiscard]] std::vector<CartItemRow> dineInRows(const core::List<core::OrderItem>& items);
[[nodiscard]] std::vector<CartItemRow> takeawayRows(const core::List<core::OrderItem>& items);

/// Puts a header above each combo block within each run of line rows; the
/// rows of folded copies go, the first copy's stay as members.
[[nodiscard]] std::vector<CartRow> withComboBlocks(const std::vector<CartRow>& rows);
[[nodiscard]] std::vector<CartRow> withComboBlocks(const std::vector<CartItemRow>& rows);

}  // namespace cashier
