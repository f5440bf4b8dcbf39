#include "cashier/features/pos/presentation/panels/cart_rows.h"

#include "cashier/features/pos/domain/combo_blocks.h"

namespace cashier {

std::string toString(CartTab tab) {
  return tab == CartTab::takeaway ? "CartTab.takeaway" : "CartTab.dineIn";
}

std::vector<CartRow> buildCartRows(const core::List<core::OrderItem>& items,
                                   core::OrderType orderType) {
  std::vector<CartRow> rows;
  if (items.empty()) return rows;
  rows.reserve(items.size() + 1);
  if (orderType == core::OrderType::takeaway) {
    rows.emplace_back(WholeOrderTakeawayRow{});
    for (size_t i = 0; i < items.size(); ++i) rows.emplace_back(CartItemRow{items[i], i});
    return rows;
  }
  std::vector<CartItemRow> away;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].takeaway) {
      away.push_back({items[i], i, true});
    } else {
      rows.emplace_back(CartItemRow{items[i], i});
    }
  }
  if (!away.empty()) {
    rows.emplace_back(TakeawaySectionRow{away.size()});
    for (auto& row : away) rows.emplace_back(std::move(row));
  }
  return rows;
}

namespace {

std::vector<CartItemRow> rowsWhere(const core::List<core::OrderItem>& items, bool takeaway) {
  std::vector<CartItemRow> rows;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].takeaway == takeaway) rows.push_back({items[i], i, takeaway});
  }
  return rows;
}

void appendBlocks(const std::vector<CartItemRow>& run, std::vector<CartRow>& out) {
  const auto lineOf = [](const CartItemRow& row) -> const core::OrderItem& { return row.item; };
  for (auto& block : comboBlocks(run, lineOf)) {
    if (!block.comboName) {
      out.emplace_back(std::move(block.rows.front()));
      continue;
    }
    out.emplace_back(ComboHeaderRow{*block.comboName, comboBlockSum(block, lineOf), block.copies(),
                                    *block.instanceId()});
    for (const auto& row : block.rows) out.emplace_back(row.asComboMember());
  }
}

}  // namespace

std::vector<CartItemRow> dineInRows(const core::List<core::OrderItem>& items) {
  return rowsWhere(items, false);
}

std::vector<CartItemRow> takeawayRows(const core::List<core::OrderItem>& items) {
  return rowsWhere(items, true);
}

std::vector<CartRow> withComboBlocks(const std::vector<CartRow>& rows) {
  std::vector<CartRow> out;
  out.reserve(rows.size());
  std::vector<CartItemRow> run;
  for (const CartRow& row : rows) {
    if (const auto* line = std::get_if<CartItemRow>(&row)) {
      run.push_back(*line);
      continue;
    }
    appendBlocks(run, out);
    run.clear();
    out.push_back(row);
  }
  appendBlocks(run, out);
  return out;
}

std::vector<CartRow> withComboBlocks(const std::vector<CartItemRow>& rows) {
  std::vector<CartRow> out;
  out.reserve(rows.size());
  appendBlocks(rows, out);
  return out;
}

}  // namespace cashier
