// The receipt of a paid order at the terminal: what the screen, the payments,
// the fiscal answer and the local products add to the print request.

#include <memory>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/db/db_future_await.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/features/fiscal/data/fiscal_repository.h"
#include "cashier/features/fiscal/domain/fiscal_codes.h"
#include "cashier/features/fiscal/providers/fiscal_providers.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/pos/data/payment_repository.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/presentation/controllers/terminal_exit_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/presentation/controllers/terminal_payment_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_save_controller.h"
#include "cashier/features/pos/providers/payment_repository_provider.h"
#include "cashier/features/print/application/receipt_texts.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "core/models/order.h"
#include "local_db/dao/products_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {

namespace {

// The local database once it has opened; none when it could not, since a
// receipt is still printed without what it would add.
QCoro::Task<std::shared_ptr<local_db::AppDatabase>> openedDatabaseOrNone(
    ProviderContainer& container) {
  // The read and the await both sit inside the try, so a failure at either point becomes a null
  // pointer. Callers test for null and need no catch of their own.
  try {
    auto opening = container.readFuture(databaseProvider);
    co_return co_await opening;
  } catch (...) {
    co_return std::shared_ptr<local_db::AppDatabase>();
  }
}

// Builds one entry for each product and variant pair of the order, keyed by fiscalLookupKey. The
// map comes back empty when tax integration is off or the database did not open; a product that
// cannot be read is just left out. `branchVat` is the rate for products that carry none.
QCoro::Task<ProductFiscalLookup> buildProductFiscalLookup(ProviderContainer& container,
                                                          core::Order order, int64_t branchVat) {
  ProductFiscalLookup lookup;
  bool taxIntegration = false;
  // A setting that cannot be read counts as switched off, so the receipt goes on without fiscal
  // details instead of failing.
  try {
    auto reading = container.readFuture(taxIntegrationEnabledProvider);
    taxIntegration = co_await reading;
  } catch (...) {
    taxIntegration = false;
  }
  if (!taxIntegration) co_return lookup;
  auto opening = openedDatabaseOrNone(container);
  const std::shared_ptr<local_db::AppDatabase> database = co_await opening;
  if (!database) co_return lookup;
  // `order` is a by-value parameter and lives in the coroutine frame, so `line` stays valid across
  // the await inside the loop.
  for (const auto& line : order.items) {
    const std::string key = fiscalLookupKey(line.productId, line.variantId);
    // Two lines of the same product and variant share one entry, and the second needs no database
    // read. A product that was not found leaves no key, so a later line with it is looked up
    // again.
    if (lookup.contains(key)) continue;
    std::optional<core::Product> product;
    // The try covers a single line: a failed read drops that product and the loop goes on to the
    // next.
    try {
      product = co_await database->productsDao().findById(line.productId);
    } catch (...) {
      product.reset();
    }
    if (!product) continue;
    const FiscalCodes codes = resolveFiscalCodes(*product, line.variantId);
    ProductFiscalEntry entry;
    entry.mxik = codes.mxik;
    // An empty barcode or package code is left unset, so the entry does not carry a blank value as
    // if it were a code.
    if (codes.barcode && !codes.barcode->empty()) entry.barcode = codes.barcode;
    if (!codes.packageCode.empty()) entry.packageCode = codes.packageCode;
    entry.measure = product->productType == core::ProductType::weighted ? "kg" : "dona";
    // The exemption wins, then the product's own rate, then the branch's. With a branch rate of
    // 12, a product without a rate gets 12, one with a rate of 0 keeps 0 since value_or replaces
    // only a missing value, and an exempt one gets 0 whatever its rate.
    entry.vatPercent = product->isVatExempt ? 0 : product->vatPercent.value_or(branchVat);
    lookup.emplace(key, std::move(entry));
  }
  co_return lookup;
}

// Gives _printReceiptFor, which is not a coroutine, a finished task to return when there is
// nothing to print with.
QCoro::Task<std::optional<std::string>> noReceipt() {
  co_return std::nullopt;
}

// Fills the rest of the request and sends it. All but the container comes in by value, so nothing
// here depends on the controller or the screen; the container must outlive the task. QCoro tasks
// start when called, so `naming` and `looking` are already under way while the payments are
// listed.
QCoro::Task<std::optional<std::string>> printReceipt(ProviderContainer& container,
                                                     std::shared_ptr<PrintService> printer,
                                                     std::shared_ptr<PaymentRepository> payments,
                                                     ReceiptRequest request, core::Order order,
                                                     QCoro::Task<ReceiptNames> naming,
                                                     QCoro::Task<ProductFiscalLookup> looking) {
  auto listing = payments->listByOrder(order.id);
  const auto listed = co_await listing;
  // A failed listing does not stop the receipt; it is printed with the payments left at their
  // default.
  if (listed) request.payments = listed.value();
  const ReceiptNames names = co_await naming;
  request.placeName = names.placeName;
  request.cashierName = names.cashierName;
  request.waiterName = names.waiterName;
  request.productFiscalLookup = co_await looking;
  try {
    auto reading = container.readFuture(fiscalStatusProvider);
    const std::optional<FiscalStatus> status = co_await reading;
    if (status) request.fiscalVkSerial = status->localVkSerial;
  } catch (...) {
    // No serial on the receipt.
  }
  auto opening = openedDatabaseOrNone(container);
  const std::shared_ptr<local_db::AppDatabase> database = co_await opening;
  // Needs request.payments, so it must stay after the listing above. Without a database the debtor
  // names stay unset.
  if (database) {
    auto resolving = resolveDebtorNames(database, request.payments);
    request.debtorNames = co_await resolving;
  }
  // Moved only now, since order.id was needed for the listing at the start.
  request.order = std::move(order);
  auto sending = printer->requestReceipt(std::move(request));
  const std::optional<std::string> jobId = co_await sending;
  co_return jobId;
}

}  // namespace

// Not a coroutine of the screen: it reads the screen now, and the receipt is
// printed also if the screen is gone before it is.
QCoro::Task<std::optional<std::string>> TerminalPaymentController::_printReceiptFor(
    core::Order order, std::optional<FiscalReceiptResult> fiscalReceipt) {
  ProviderContainer& container = m_container;
  const auto printer = container.read(printServiceProvider);
  const auto payments = container.read(paymentRepositoryProvider);
  if (!printer || !payments) return noReceipt();
  // The figures are those of the order as it was paid, not of the cleared till.
  CurrentOrderState paid = m_facts._orderState();
  paid.order = order;
  ReceiptRequest request;
  request.openCashDrawer = true;
  request.requestedBy = m_user.id;
  request.strings = receiptStringsOf(ps(m_terminal.data()), container);
  // The percents are read here, before any task is awaited, because the facts belong to the screen
  // and may not be there later. They use `paid`, so they follow the order that was passed in.
  request.serviceChargePercent = m_facts._branchServicePercentOf(paid);
  request.roomServicePercent = m_facts._roomServicePercentOf(paid);
  request.takeawayServiceCharge = m_facts._takeawayServiceChargeOf(paid);
  // Without a fiscal answer these five fields keep their defaults and the receipt is still
  // printed.
  if (fiscalReceipt) {
    request.fiscalQrUrl = fiscalReceipt->qrCodeUrl;
    request.fiscalSign = fiscalReceipt->fiscalSign;
    request.fiscalReceiptSeq = fiscalReceipt->receiptSeq;
    request.fiscalTerminalId = fiscalReceipt->terminalId;
    request.fiscalDateTime = fiscalReceipt->dateTime;
  }
  // A waiter who takes the payment is not passed on as the cashier; none leaves that name to
  // resolveReceiptNamesFor.
  const std::optional<std::string> checkoutCashier = m_user.role == core::UserRole::waiter
                                                         ? std::nullopt
                                                         : std::optional<std::string>(m_user.name);
  // Both tasks are created before the return below moves `order` away. Made inside that call's
  // argument list they could receive an order already moved from, as the order of evaluation is
  // not fixed.
  auto naming = resolveReceiptNamesFor(container, order, checkoutCashier);
  auto looking = _buildProductFiscalLookup(order);
  return printReceipt(container, printer, payments, std::move(request), std::move(order),
                      std::move(naming), std::move(looking));
}

// Not a coroutine either: the branch rate is read from the facts at once, and the work that
// follows does not touch the controller.
QCoro::Task<ProductFiscalLookup> TerminalPaymentController::_buildProductFiscalLookup(
    core::Order order) {
  return buildProductFiscalLookup(m_container, std::move(order),
                                  m_facts._branchSettings().vatPercent());
}

}  // namespace cashier
