#pragma once

// What the benches build from JSON or read as JSON, made here so that their
// own files do not compile the JSON library.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cashier/features/print/domain/receipt_payloads.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "core/models/product.h"
#include "core/models/restaurant_table.h"

namespace core {
struct Order;
}  // namespace core

namespace test_support {
struct PosAnswer;
}  // namespace test_support

namespace bench {

/// A branch's settings with a service charge of 10 %.
cashier::BranchSettings serviceChargeSettings();

/// The products of `test_support::menuJson(products)`, read as the till reads them.
std::vector<core::Product> menuProducts(int products);

/// `test_support::menuJson(products)` as the server pages it, `pageSize` a
/// page: each page's text into `texts`, each product as the till reads it
/// into `read`.
void pageMenu(int products, size_t pageSize, std::vector<std::string>& texts,
              std::vector<core::Product>& read);

/// The server's list of `count` tables over four rooms as its JSON text, and
/// each table as the till reads it into `read`.
std::string floorTables(int count, std::vector<core::RestaurantTable>& read);

/// `text` parsed as JSON, kept from the optimiser; throws when it is not JSON.
void parseJson(const std::string& text);

/// The server's answer to a change of an order: `order` at `version`.
test_support::PosAnswer versionedOrder(const core::Order& order, int64_t version);

/// The server's answer to a lock taken on `orderId` by employee "w1" of
/// "till-1", expiring long after any run.
test_support::PosAnswer lockTaken(const std::string& orderId);

/// The server's refusal of a change made at a version older than `current`.
test_support::PosAnswer staleVersion(int64_t current);

/// One page of a list answer: `orders` as its items, `total` in all.
test_support::PosAnswer orderPage(const std::vector<core::Order>& orders, int total);

/// The orders of a list answer's `text`, read as the till reads them, onto
/// the end of `into`; throws when it is not such an answer.
void readOrderPage(const std::string& text, std::vector<core::Order>& into);

/// The keys of `cashier::receiptPayload` of `request`; the payload itself
/// is dropped here, where the JSON library is compiled.
std::size_t salePayloadKeys(const cashier::ReceiptRequest& request,
                            const cashier::ReceiptPayloadContext& context);

/// The same keys and values as `cashier::receiptPayload` gives for `request`
/// (a dine-in sale with fiscal values), written straight into a JSON object
/// without deciding anything: the labels come made, every line has its
/// fiscal entry, every payment its label. Gives the object's keys.
std::size_t bareSalePayloadKeys(const cashier::ReceiptRequest& request,
                                const core::TextMap& labels);

}  // namespace bench
