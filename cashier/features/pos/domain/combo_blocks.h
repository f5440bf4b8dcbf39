#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/models/order_item.h"

namespace cashier {

/// Whether the line belongs to a combo instance.
[[nodiscard]] bool isComboLine(const core::OrderItem& line);

/// The rows of one combo instance (with the instances of its identical copies
/// folded in), or one plain row. `Row` is whatever the caller shows a line as.
template <class Row>
struct ComboBlock {
  std::optional<std::string> comboName;  // none for a plain line
  std::vector<Row> rows;
  std::vector<std::string> instanceIds;  // empty for a plain line

  [[nodiscard]] size_t copies() const { return instanceIds.empty() ? 1 : instanceIds.size(); }
  [[nodiscard]] std::optional<std::string> instanceId() const {
    if (instanceIds.empty()) return std::nullopt;
    return instanceIds.front();
  }
};

/// What tells two copies of a combo apart: everything the kitchen and the
/// bill see of a line but its ids. Compared only within one run.
[[nodiscard]] std::string comboLineSignature(const core::OrderItem& line);

/// The folding key of a named block from its lines' signatures.
[[nodiscard]] std::string comboCopyKey(const std::string& comboName,
                                       std::vector<std::string> signatures);

/// Groups the rows of each named combo instance into one block opened where
/// its first row stands, leaves other rows blocks of their own, and folds the
/// identical copies of a combo into the first of them. `lineOf` gives a row's
/// line.
template <class Rows, class LineOf>
[[nodiscard]] auto comboBlocks(const Rows& rows, LineOf lineOf) {
  using Row = typename Rows::value_type;
  std::vector<ComboBlock<Row>> blocks;
  std::map<std::string, size_t> byInstance;
  for (const Row& row : rows) {
    const core::OrderItem& line = lineOf(row);
    if (isComboLine(line) && line.comboName && !line.comboName->empty()) {
      const auto [at, opened] = byInstance.try_emplace(*line.comboInstanceId, blocks.size());
      if (opened) {
        blocks.push_back({line.comboName, {row}, {*line.comboInstanceId}});
      } else {
        blocks[at->second].rows.push_back(row);
      }
    } else {
      blocks.push_back({std::nullopt, {row}, {}});
    }
  }

  std::vector<ComboBlock<Row>> folded;
  folded.reserve(blocks.size());
  std::map<std::string, size_t> byKey;
  for (auto& block : blocks) {
    if (!block.comboName) {
      folded.push_back(std::move(block));
      continue;
    }
    std::vector<std::string> signatures;
    signatures.reserve(block.rows.size());
    for (const Row& row : block.rows) signatures.push_back(comboLineSignature(lineOf(row)));
    const auto [at, first] =
        byKey.try_emplace(comboCopyKey(*block.comboName, std::move(signatures)), folded.size());
    if (first) {
      folded.push_back(std::move(block));
    } else {
      auto& kept = folded[at->second].instanceIds;
      kept.insert(kept.end(), block.instanceIds.begin(), block.instanceIds.end());
    }
  }
  return folded;
}

/// The total of the block's lines times its copies.
template <class Row, class LineOf>
[[nodiscard]] double comboBlockSum(const ComboBlock<Row>& block, LineOf lineOf) {
  double sum = 0;
  for (const Row& row : block.rows) sum += lineOf(row).totalPrice;
  return sum * static_cast<double>(block.copies());
}

/// "2", "1.5 kg", "1.2 kg · 3 ta", or "2 ta · tortiladi" while the line waits
/// for its weight.
[[nodiscard]] std::string lineQuantityLabel(const core::OrderItem& line);

/// The price per kilogram of a weighed line that has one, else the unit price.
[[nodiscard]] double lineUnitPriceOf(const core::OrderItem& line);

/// The quantity label, " × " and the money text of the unit price; the
/// quantity label alone while the line waits for its weight.
[[nodiscard]] std::string lineQuantityPriceLabel(const core::OrderItem& line);

/// The money text of the line's total; "—" while the line waits for its weight.
[[nodiscard]] std::string lineTotalLabel(const core::OrderItem& line);

}  // namespace cashier
