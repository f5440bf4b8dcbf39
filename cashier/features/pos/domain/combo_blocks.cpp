/*
 * Builds the texts that identify identical combo copies, and the labels shown for a line.
 * comboBlocks signs each row with comboLineSignature, joins the signatures through comboCopyKey
 * and folds blocks whose keys are equal. The labels check waitsForWeight first, because quantity
 * and price are not settled before weighing.
 */
#include "cashier/features/pos/domain/combo_blocks.h"

#include <algorithm>
#include <cstdio>

#include "core/utils/money.h"
#include "core/utils/real_text.h"

namespace cashier {

namespace {

void appendText(std::string& out, const std::optional<std::string>& text) {
  if (text) out += *text;
  out += '|';
}

void appendReal(std::string& out, std::optional<double> value) {
  if (value) core::appendRealText(out, *value);
  out += '|';
}

// Sorting makes the picking order irrelevant. The price is part of each text, so the same option
// at two prices keeps copies apart.
std::string modifiersPart(const core::List<core::SelectedModifier>& modifiers) {
  std::vector<std::string> parts;
  parts.reserve(modifiers.size());
  for (const auto& m : modifiers) {
    std::string part = m.groupId + ":" + m.optionId + ":";
    core::appendRealText(part, m.price);
    parts.push_back(std::move(part));
  }
  std::sort(parts.begin(), parts.end());
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += ',';
    out += parts[i];
  }
  return out;
}

// A weight of 0 or less counts as not weighed yet.
bool waitsForWeight(const core::OrderItem& line) {
  return line.pendingWeigh && !(line.weight && *line.weight > 0);
}

bool weighed(const core::OrderItem& line) {
  return line.weight && *line.weight > 0;
}

}  // namespace

bool isComboLine(const core::OrderItem& line) {
  return line.comboInstanceId && !line.comboInstanceId->empty();
}

std::string comboLineSignature(const core::OrderItem& line) {
  std::string out;
  appendText(out, line.comboId);
  appendText(out, line.comboSlotId);
  appendText(out, line.productId);
  appendText(out, line.variantId);
  out += std::to_string(line.quantity) + '|';
  appendReal(out, line.weight);
  appendReal(out, line.unitPrice);
  appendReal(out, line.totalPrice);
  appendText(out, line.note);
  out += line.takeaway ? "true|" : "false|";
  appendText(out, line.guestNo ? std::optional(std::to_string(*line.guestNo)) : std::nullopt);
  out += modifiersPart(line.modifiers) + '|';
  // Kitchen progress belongs to the signature: a copy already fired does not fold into one that is
  // still waiting.
  appendText(out, line.itemStatus);
  out += std::to_string(line.firedQuantity) + '|';
  out += std::to_string(line.readyQuantity) + '|';
  out += line.pendingWeigh ? "true" : "false";
  return out;
}

std::string comboCopyKey(const std::string& comboName, std::vector<std::string> signatures) {
  // Copies may list their rows in different orders; sorting gives them one key. The vector is
  // taken by value, so the caller's order is not disturbed.
  std::sort(signatures.begin(), signatures.end());
  std::string key = comboName;
  key += '\0';
  for (size_t i = 0; i < signatures.size(); ++i) {
    if (i > 0) key += "||";
    key += signatures[i];
  }
  return key;
}

std::string lineQuantityLabel(const core::OrderItem& line) {
  if (waitsForWeight(line)) return std::to_string(line.quantity) + " ta · tortiladi";
  if (!weighed(line)) return std::to_string(line.quantity);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", *line.weight);
  std::string kg = buffer;
  // Three decimals guarantee a point that stops the trimming: 1.500 becomes "1.5", while 10.000
  // becomes "10." and then "10", keeping its own zero.
  kg.erase(kg.find_last_not_of('0') + 1);
  if (kg.ends_with('.')) kg.pop_back();
  std::string label = kg + " kg";
  if (line.orderedQuantity && *line.orderedQuantity >= 1) {
    label += " · " + std::to_string(*line.orderedQuantity) + " ta";
  }
  return label;
}

double lineUnitPriceOf(const core::OrderItem& line) {
  // The price per kilogram applies only once there is a weight; until then, or without such a
  // price, the unit price stands.
  return weighed(line) && line.pricePerKg ? *line.pricePerKg : line.unitPrice;
}

std::string lineQuantityPriceLabel(const core::OrderItem& line) {
  if (waitsForWeight(line)) return lineQuantityLabel(line);
  return lineQuantityLabel(line) + " × " + core::NumExt::currency(lineUnitPriceOf(line));
}

std::string lineTotalLabel(const core::OrderItem& line) {
  if (waitsForWeight(line)) return "—";
  return core::NumExt::currency(line.totalPrice);
}

}  // namespace cashier
