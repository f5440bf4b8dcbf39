#include "cashier/features/print/application/receipt_texts.h"

#include <exception>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/db/db_future_await.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/utils/text.h"
#include "local_db/dao/customers_dao.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/dao/users_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {

namespace {

std::optional<std::string> shown(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const auto trimmed = core::trimText(*text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::optional<std::string> shown(const std::optional<std::string>& text) {
  return text ? shown(std::string_view(*text)) : std::nullopt;
}

}  // namespace

ReceiptStrings receiptStringsOf(const PosSettings& settings, ProviderContainer& container) {
  if (auto locale = receiptLanguageLocale(settings.receiptLanguage)) return {std::move(*locale)};
  return {resolveAppLocale(container.read(localeProvider))};
}

QCoro::Task<ReceiptNames> resolveReceiptNamesFor(ProviderContainer& container, core::Order order,
                                                 std::optional<std::string> checkoutCashierName) {
  const auto opened = container.read(databaseProvider);
  if (opened.isLoading() || opened.hasError() || !opened.value() || !*opened.value()) {
    co_return ReceiptNames{};
  }
  const std::shared_ptr<local_db::AppDatabase> db = *opened.value();
  ReceiptNames names;
  std::optional<std::string> tableWaiter;
  if (const auto tableId = shown(order.tableId)) {
    try {
      auto tableRead = db->restaurantTablesDao().findById(*tableId);
      const std::optional<core::RestaurantTable> table = co_await std::move(tableRead);
      if (table) {
        std::optional<std::string> roomName;
        if (const auto roomId = shown(table->roomId)) {
          auto roomRead = db->roomsDao().findById(*roomId);
          const std::optional<core::Room> room = co_await std::move(roomRead);
          if (room) roomName = shown(std::string_view(room->name));
        }
        names.placeName = roomName ? *roomName + " -> " + table->placeName() : table->placeName();
        tableWaiter = shown(table->waiterName);
      }
    } catch (const std::exception&) {
      names.placeName.reset();  // a failed read of the room drops the table's place too
    }
  }
  names.waiterName = tableWaiter;
  if (const auto waiterId = shown(order.waiterId)) {
    try {
      auto userRead = db->usersDao().findById(*waiterId);
      const std::optional<core::User> user = co_await std::move(userRead);
      const auto name = user ? shown(std::string_view(user->name)) : std::nullopt;
      if (name && user->role == core::UserRole::waiter) {
        names.waiterName = name;
      } else if (name && user->role == core::UserRole::cashier) {
        names.cashierName = name;
        names.waiterName.reset();
      }
    } catch (const std::exception&) {
    }
  }
  if (const auto checkout = shown(checkoutCashierName)) names.cashierName = checkout;
  co_return names;
}

QCoro::Task<std::map<std::string, std::string>> resolveDebtorNames(
    std::shared_ptr<local_db::AppDatabase> database, std::vector<core::Payment> payments) {
  std::map<std::string, std::string> names;
  if (!database) co_return names;
  for (const auto& payment : payments) {
    const auto debtorId = shown(payment.debtorId);
    if (!debtorId || names.contains(*debtorId)) continue;
    std::optional<std::string> name;
    try {
      if (payment.debtorType == "EMPLOYEE") {
        auto read = database->usersDao().findById(*debtorId);
        const std::optional<core::User> user = co_await std::move(read);
        if (user) name = shown(std::string_view(user->name));
      } else {
        auto read = database->customersDao().findById(*debtorId);
        const std::optional<core::Customer> customer = co_await std::move(read);
        if (customer) name = shown(std::string_view(customer->name));
      }
    } catch (const std::exception&) {
      continue;  // that debtor is left out, the others still count
    }
    if (name) names.emplace(*debtorId, std::move(*name));
  }
  co_return names;
}

}  // namespace cashier
