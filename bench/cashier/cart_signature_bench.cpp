// What the till does for a 300-line order each time it asks whether an edit
// may go on and whether the cart needs saving: the checks of a commit and the
// cart's signature. Beside it, a bare loop that writes the same eight fields
// of every line into one string.
#include <benchmark/benchmark.h>

#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/providers/current_order_provider.h"

namespace {

constexpr int kLines = 300;

core::OrderItem benchLine(int i) {
  core::OrderItem item;
  item.id = "line-" + std::to_string(i);
  item.productId = "product-" + std::to_string(i % 40);
  item.productName = "Osh";
  item.unitPrice = 30000;
  item.quantity = 1 + i % 4;
  item.totalPrice = 30000.0 * static_cast<double>(item.quantity);
  if (i % 3 == 0) item.variantId = "variant-" + std::to_string(i % 5);
  // Multiples of 0.125 are exact in binary, so these weights, from 0.125 to 1.125, print with at
  // most three decimals.
  if (i % 7 == 0) item.weight = 0.125 * (1 + i % 9);
  for (int m = 0; m < 2; ++m) {
    core::SelectedModifier modifier;
    modifier.groupId = "group-" + std::to_string(m);
    modifier.groupName = "Sauce";
    modifier.optionId = "option-" + std::to_string((i + 3 * (1 - m)) % 10);
    modifier.optionName = "Garlic";
    // added() gives back the extended list, so the result has to be assigned.
    item.modifiers = item.modifiers.added(modifier);
  }
  if (i % 5 == 0) item.note = "no onion";
  item.takeaway = i % 11 == 0;
  if (i % 2 == 0) item.guestNo = 1 + i % 3;
  return item;
}

core::Order benchOrder() {
  core::Order order;
  order.id = "order-1";
  order.status = core::OrderStatus::confirmed;
  // The same id as the signed-in user below, which makes the order that user's own.
  order.waiterId = "w1";
  std::vector<core::OrderItem> lines;
  for (int i = 0; i < kLines; ++i) lines.push_back(benchLine(i));
  order.items = std::move(lines);
  order.total = 9000000;
  return order;
}

// Stands in for the sign-in, so that the container has a current user without a server.
class SignedIn final : public cashier::CurrentUserNotifier {
 protected:
  std::optional<core::User> build() override {
    core::User user;
    user.id = "w1";
    user.name = "Aziza";
    return user;
  }
};

void BM_CommitChecksAndSignature(benchmark::State& state) {
  cashier::ProviderContainer container{
      {cashier::currentUserProvider.overrideWith([] { return std::make_unique<SignedIn>(); })}};
  // A reference into the container, which must therefore outlive the loop.
  auto& notifier = container.read(cashier::currentOrderProvider.notifier());
  const core::Order order = benchOrder();
  // Done before timing starts. The order and its version go in as one new state, and the checks
  // below then look at this order.
  notifier.setState(notifier.state().copyWith({.order = order, .version = 4}));
  for (auto _ : state) {
    // The chain stops at the first check that answers true, so all four are timed only while each
    // lets the order pass.
    const bool refused = notifier._rejectIfSettled(order.total) || notifier._rejectIfAggregator() ||
                         notifier._rejectIfFrozen(&order.items) || notifier._rejectIfNotMine();
    benchmark::DoNotOptimize(refused);
    std::string signature = cashier::cartSignatureOf(order.items);
    benchmark::DoNotOptimize(signature);
  }
}
BENCHMARK(BM_CommitChecksAndSignature)->Unit(benchmark::kMicrosecond);

void BM_CommitChecksAndSignature_BareFieldWrite(benchmark::State& state) {
  const core::Order order = benchOrder();
  for (auto _ : state) {
    // Starts empty in each iteration, so the cost of growing the string is part of the figure.
    std::string out;
    char number[32];
    for (const auto& line : order.items) {
      out += line.productId;
      out += '|';
      if (line.variantId) out += *line.variantId;
      out += '|';
      out += std::to_string(line.quantity);
      out += '|';
      if (line.weight) {
        // to_chars writes the shortest digits that read back to the same value, which fit in 32
        // characters. It adds no terminator, so the end pointer marks what to append.
        const auto end = std::to_chars(number, number + sizeof number, *line.weight).ptr;
        out.append(number, end);
      }
      out += '|';
      for (const auto& m : line.modifiers) {
        out += m.groupId;
        out += ':';
        out += m.optionId;
        out += ',';
      }
      out += '|';
      if (line.note) out += *line.note;
      out += '|';
      out += line.takeaway ? "true" : "false";
      out += '|';
      if (line.guestNo) out += std::to_string(*line.guestNo);
      out += ';';
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_CommitChecksAndSignature_BareFieldWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
