// What a sale receipt's payload costs to build for the printer: a dine-in
// order of 40 lines (variants, modifiers, weighed lines), three payments and
// fiscal codes for every line, in Uzbek. Beside it, a bare JSON object filled
// with the same keys and values, the labels made beforehand.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/cashier/bench_json.h"

namespace {

// Prepares one fixed sale and counts the payload keys made from it in two ways, through the
// receipt's own builder and through a bare JSON fill. The sale is built before each timed loop and
// only read inside it. Both benchmarks publish the key count as a counter, which shows whether the
// two sides still produce the same amount of output.
constexpr int kLines = 40;

cashier::ReceiptRequest benchSale() {
  std::vector<core::OrderItem> lines;
  cashier::ProductFiscalLookup lookup;
  double subtotal = 0;
  for (int i = 0; i < kLines; ++i) {
    core::OrderItem line;
    line.id = "line-" + std::to_string(i);
    line.productId = "product-" + std::to_string(i);
    line.productName = "Osh " + std::to_string(i);
    line.unitPrice = 25000;
    line.quantity = 1 + i % 3;
    line.totalPrice = line.unitPrice * static_cast<double>(line.quantity);
    if (i % 4 == 1) {
      line.variantId = "v" + std::to_string(i);
      line.variantName = "Katta";
    }
    if (i % 5 == 2) {
      core::SelectedModifier modifier;
      modifier.groupName = "Qo'shimcha";
      modifier.optionName = "Pishloq";
      line.modifiers = {modifier, modifier};
    }
    if (i % 10 == 7) {
      line.isWeighted = true;
      line.weight = 0.75;
    }
    subtotal += line.totalPrice;
    cashier::ProductFiscalEntry entry;
    entry.mxik = "10202001001000000";
    entry.barcode = "478000000" + std::to_string(i);
    entry.measure = "dona";
    entry.vatPercent = 12;
    lookup.emplace(line.variantId ? line.productId + "#" + *line.variantId : line.productId, entry);
    lines.push_back(std::move(line));
  }
  core::Order order;
  order.id = "order-1";
  order.orderNumber = "A-0117";
  order.orderType = core::OrderType::dineIn;
  order.tableId = "t-4";
  order.guestCount = 6;
  order.items = std::move(lines);
  order.subtotal = subtotal;
  order.serviceCharge = subtotal / 10;
  // The 40 quantities add up to 79, so the subtotal is 1,975,000, the service charge 197,500 and
  // the total 2,172,500.
  order.total = subtotal + order.serviceCharge;
  order.createdAt = core::DateTime::local(2025, 3, 5, 14, 7, 9);
  order.updatedAt = order.createdAt;

  cashier::ReceiptRequest request;
  request.order = order;
  request.strings = cashier::ReceiptStrings::forLocale({"uz", std::nullopt});
  request.cashierName = "Aziz";
  request.waiterName = "Dilnoza";
  request.placeName = "Zal -> Stol 4";
  request.serviceChargePercent = 10;
  // The third payment takes the remainder, 1,472,500 here, so the payments add up to the total. It
  // stays positive only while the total is above 700,000.
  for (const double amount : {400000.0, 300000.0, order.total - 700000.0}) {
    core::Payment payment;
    payment.amount = amount;
    payment.receivedAmount = amount;
    payment.changeAmount = 0;
    request.payments.push_back(payment);
  }
  request.fiscalQrUrl = "https://fiscal.example/check?t=UZ1&r=71&c=20250305";
  request.fiscalSign = "8123456789";
  request.fiscalReceiptSeq = "71";
  request.fiscalTerminalId = "UZ191211502003";
  request.fiscalVkSerial = "VK-0042";
  request.fiscalDateTime = "20250305140709";
  request.productFiscalLookup = std::move(lookup);
  return request;
}

void BM_ReceiptPayload(benchmark::State& state) {
  const cashier::ReceiptRequest sale = benchSale();
  // The print time is taken from the order instead of the clock, so the input is the same in every
  // run.
  const cashier::ReceiptPayloadContext context{
      .fastFood = false, .branchChargesDelivery = false, .printedAt = sale.order.createdAt};
  std::size_t keys = 0;
  for (auto _ : state) {
    keys = bench::salePayloadKeys(sale, context);
    benchmark::DoNotOptimize(keys);
  }
  state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_ReceiptPayload)->Unit(benchmark::kMicrosecond);

void BM_ReceiptPayload_BareJson(benchmark::State& state) {
  const cashier::ReceiptRequest sale = benchSale();
  // Looked up once ahead of the loop, which keeps the cost of making the labels out of the bare
  // figure.
  const core::TextMap labels = sale.strings.receiptLabels();
  std::size_t keys = 0;
  for (auto _ : state) {
    keys = bench::bareSalePayloadKeys(sale, labels);
    benchmark::DoNotOptimize(keys);
  }
  state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_ReceiptPayload_BareJson)->Unit(benchmark::kMicrosecond);

}  // namespace
