/*
 * Chooses the language of a receipt and prints a sale receipt again. A reprint gathers payments,
 * names and debtors in turn and passes one request to the print service. Missing payments or names
 * make the receipt poorer but do not stop it.
 */
#include "cashier/features/print/application/receipt_texts.h"

#include <exception>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/data/payment_repository.h"
#include "cashier/features/pos/providers/payment_repository_provider.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/l10n/locale_notifier.h"

namespace cashier {

ReceiptStrings receiptStringsOf(const PosSettings& settings, ProviderContainer& container) {
  if (auto locale = receiptLanguageLocale(settings.receiptLanguage)) return {std::move(*locale)};
  return {resolveAppLocale(container.read(localeProvider))};
}

// `container` is held by reference and read again after waits, so it must outlive the task.
QCoro::Task<bool> reprintReceipt(core::Order order, ProviderContainer& container,
                                 ReceiptStrings strings,
                                 std::optional<std::vector<core::Payment>> payments,
                                 std::string requestedBy) {
  const std::shared_ptr<PrintService> printer = container.read(printServiceProvider);
  if (!printer) co_return false;
  // A list passed in is used as it is, even when empty; only an absent one is fetched.
  if (!payments) {
    payments.emplace();
    if (const auto repository = container.read(paymentRepositoryProvider)) {
      try {
        auto listing = repository->listByOrder(order.id);
        auto listed = co_await std::move(listing);
        if (listed) *payments = std::move(listed).value();
      } catch (const std::exception&) {
        // an empty list prints the receipt without its payments
      }
    }
  }
  // The order is copied here, as the payments are for the debtors, because both are moved into the
  // request later.
  auto naming = resolveReceiptNamesFor(container, order);
  const ReceiptNames names = co_await std::move(naming);
  std::map<std::string, std::string> debtorNames;
  const auto opened = container.read(databaseProvider);
  if (!opened.isLoading() && !opened.hasError() && opened.value() && *opened.value()) {
    auto resolving = resolveDebtorNames(*opened.value(), *payments);
    debtorNames = co_await std::move(resolving);
  }
  ReceiptRequest request;
  request.cashierName = names.cashierName;
  request.debtorNames = std::move(debtorNames);
  request.openCashDrawer = false;
  request.order = std::move(order);
  request.payments = std::move(*payments);
  request.placeName = names.placeName;
  request.requestedBy = std::move(requestedBy);
  // The mark is read before `strings` is moved on the next line; the two must keep this order.
  request.footer = {strings.reprintMark()};
  request.strings = std::move(strings);
  request.waiterName = names.waiterName;
  auto printing = printer->requestReceipt(std::move(request));
  (void)co_await std::move(printing);
  // The job id is dropped, so true means the request was made, even when the service sent nothing.
  co_return true;
}

}  // namespace cashier
