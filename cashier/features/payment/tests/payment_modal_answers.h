#pragma once

// What the payment dialog's fixture serves and stores, and the reads of what
// its requests sent, made in payment_modal_answers.cpp, so that neither the
// fixture's file nor a test's compiles the JSON library and the products'
// table for them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/models/order.h"
#include "core/models/payment.h"
#include "core/models/product.h"
#include "test_support/pos_server_double.h"

namespace local_db {
class AppDatabase;
}

namespace cashier {

/// The payment a POST sent, as the server answers it.
test_support::PosAnswer createdPaymentAnswer(const test_support::PosRequest& request);
/// The tax integration flag.
test_support::PosAnswer taxIntegrationAnswer(bool on);
/// The staff list of the server: waiters of these ids and names.
test_support::PosAnswer waitersAnswer(
    const std::vector<std::pair<std::string, std::string>>& staff);
/// The order's details as the server reads them, with the returns given as
/// JSON text (a list).
test_support::PosAnswer orderDetailsAnswer(const core::Order& order, std::string_view returns);
/// The order's details as the server reads them after its day: created as
/// confirmed at 09:07 and completed at 09:41, with the returns given as JSON
/// text (a list).
test_support::PosAnswer pastOrderDetailsAnswer(const core::Order& order, std::string_view returns);
/// The order's payments.
test_support::PosAnswer paymentsAnswer(const std::vector<core::Payment>& payments);
/// What a return sent: its id, lines, money, employee and shift, in one line.
std::string returnSent(const test_support::PosRequest& request);
/// What a fiscal refund sent: its ids, lines with their totals and money.
std::string fiscalRefundSent(const test_support::PosRequest& request);
/// Puts `products` in the local cache in place of what it held.
void storeProducts(local_db::AppDatabase& db, std::vector<core::Product> products);

}  // namespace cashier
