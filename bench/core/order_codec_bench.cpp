/*
 * Times one order's round trip, from JSON text to core::Order and back to text, beside the JSON
 * library's own parse and dump. The text is built once from made-up lines and kept for the whole
 * process, so both benchmarks read the same bytes.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/models/order.h"
#include "core/records/record_json.h"
#include "core/utils/json_parse.h"
#include "core/utils/json_text.h"

namespace {

core::OrderItem line(int n) {
  core::OrderItem item;
  // Adding n to a twelve-digit number keeps the last id group at a fixed width: 7 gives
  // 100000000007.
  item.id = "3f1c2a9e-5b7d-4c1e-9a0b-" + std::to_string(100000000000 + n);
  item.productId = "prod-" + std::to_string(n);
  item.productName = "Plov with lamb and quail eggs " + std::to_string(n);
  item.unitPrice = 45000;
  item.quantity = 1 + n % 3;
  item.modifiersTotal = 0;
  item.productType = core::ProductType::simple;
  // The server stamps its lines in UTC.
  item.createdAt = core::DateTime::utc(2025, 3, 5, 9, 7, n % 60, 120);
  item.firedQuantity = n % 2;
  item.itemStatus = n % 2 ? "COOKING" : "PENDING";
  item.guestNo = 1 + n % 4;
  if (n % 3 == 0) {
    item.modifiers = {core::SelectedModifier{"grp-size", "Size", "opt-large", "Large", 5000},
                      core::SelectedModifier{"grp-sauce", "Sauce", "opt-garlic", "Garlic", 1500}};
    // Must stay the sum of the two modifier prices above, 5000 + 1500.
    item.modifiersTotal = 6500;
    item.note = "no onion, extra bread";
  }
  // Comes after the modifier block, because that block changes modifiersTotal.
  item.totalPrice = (item.unitPrice + item.modifiersTotal) * static_cast<double>(item.quantity);
  return item;
}

/// A 25-line dine-in order: counted lines with modifiers, a three-part combo
/// and a weighed line.
std::string orderText() {
  std::vector<core::OrderItem> items;
  for (int n = 0; n < 21; ++n) items.push_back(line(n));
  for (int slot = 0; slot < 3; ++slot) {
    // Numbers from 100 keep the combo's ids apart from the 21 lines above. 102 divides by 3, so
    // the last part also carries modifiers and a note.
    core::OrderItem c = line(100 + slot);
    c.productType = core::ProductType::combo;
    c.comboId = "combo-lunch";
    c.comboInstanceId = "5a0e8c1d-2b3f-4d6a-8e9f-0a1b2c3d4e5f";
    c.comboName = "Business lunch";
    c.comboSlotId = "slot-" + std::to_string(slot);
    c.listPrice = 30000;
    c.unitPrice = 21666.67;
    c.quantity = 1;
    c.totalPrice = c.unitPrice;
    items.push_back(c);
  }
  core::OrderItem weighed = line(200);
  weighed.productType = core::ProductType::weighted;
  weighed.isWeighted = true;
  weighed.pricePerKg = 80000;
  weighed.weight = 0.234;
  weighed.weighedAt = core::DateTime::local(2025, 3, 5, 14, 10);
  weighed.orderedQuantity = 3;
  weighed.firedWeight = 0.234;
  weighed.unitPrice = 80000;
  weighed.quantity = 1;
  // 80000 a kilogram times 0.234 kg. It replaces the 135000 that line(200) worked out from its own
  // price and a quantity of 3.
  weighed.totalPrice = 18720;
  items.push_back(weighed);

  core::Order order;
  order.id = "9d2f7c4b-1e3a-4b5c-8d7e-6f5a4b3c2d1e";
  order.orderNumber = "A-017";
  order.deviceId = "till-01";
  order.orderType = core::OrderType::dineIn;
  order.status = core::OrderStatus::confirmed;
  order.items = std::move(items);
  // Local here and UTC for syncedAt, so the order holds both kinds of time.
  order.createdAt = core::DateTime::local(2025, 3, 5, 14, 7, 9, 120);
  order.updatedAt = core::DateTime::local(2025, 3, 5, 14, 20);
  order.syncedAt = core::DateTime::utc(2025, 3, 5, 9, 20);
  order.tableId = "table-5";
  order.customerName = "Aziza Karimova";
  order.customerPhone = "+998901234567";
  order.waiterId = "waiter-3";
  order.subtotal = 1234567.5;
  order.serviceCharge = 123456.75;
  order.total = 1358024.25;
  order.guestCount = 4;
  order.cashierSessionId = "session-42";
  order.cloudLsn = 987654;
  return core::dumpJson(order.toJson());
}

const std::string& text() {
  static const std::string t = orderText();
  return t;
}

void BM_OrderDecodeEncode(benchmark::State& state) {
  for (auto _ : state) {
    const core::Order order = core::Order::fromJson(core::record::parseJsonText(text()));
    benchmark::DoNotOptimize(order.toJsonText());
  }
  // Counts the text once a pass, although a pass both reads and writes it.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text().size()));
}
BENCHMARK(BM_OrderDecodeEncode);

// The plain reference: the JSON library parsing and writing the same text.
void BM_OrderJsonParseDumpReference(benchmark::State& state) {
  for (auto _ : state) {
    const nlohmann::json j = core::parseJson(text());
    benchmark::DoNotOptimize(j.dump());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text().size()));
}
BENCHMARK(BM_OrderJsonParseDumpReference);

}  // namespace
