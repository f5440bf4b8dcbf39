/*
 * Turns the ids on orders and payments into names fit for a receipt, read from the local database.
 * shown() makes blank text count as missing throughout, so each fallback works the same for both.
 * A read that throws a standard exception costs some names but does not stop the printing.
 * Database reads run one after another, and in resolveReceiptNames() later findings override
 * earlier ones.
 */
#include "cashier/features/print/application/receipt_texts.h"

#include <exception>
#include <regex>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/db/db_future_await.h"
#include "cashier/core/providers/provider_container.h"
#include "core/utils/text.h"
#include "local_db/dao/customers_dao.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/dao/users_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {

namespace {

// Gives "Hall" for "  Hall " and none for "   ". The result is a copy, so it does not depend on
// the record the text came from.
std::optional<std::string> shown(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const auto trimmed = core::trimText(*text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::optional<std::string> shown(const std::optional<std::string>& text) {
  return text ? shown(std::string_view(*text)) : std::nullopt;
}

// A section that is a room's id rather than its name.
bool looksLikeId(const std::string& text) {
  // Compiled once and kept. Any hexadecimal text grouped 8-4-4-4-12 counts as an id, in either
  // letter case.
  static const std::regex kUuid(
      "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$");
  return std::regex_match(text, kUuid);
}

}  // namespace

// The arguments are taken by value, so they stay valid across every wait. The steps run from
// weakest to strongest: the table's waiter, then the order's waiter by role, then the checkout
// cashier.
QCoro::Task<ReceiptNames> resolveReceiptNames(std::shared_ptr<local_db::AppDatabase> db,
                                              core::Order order,
                                              std::optional<std::string> checkoutCashierName) {
  ReceiptNames names;
  std::optional<std::string> tableWaiter;
  bool placeRead = true;
  if (const auto tableId = shown(order.tableId)) {
    try {
      auto tableRead = db->restaurantTablesDao().findById(*tableId);
      const std::optional<core::RestaurantTable> table = co_await std::move(tableRead);
      if (table) {
        const std::optional<std::string> section = shown(std::string_view(table->section));
        std::optional<std::string> roomKey = shown(table->roomId);
        // Without a room id the section is tried as a room's key, since it may hold either an id
        // or a name.
        if (!roomKey) roomKey = section;
        std::optional<std::string> roomName;
        if (roomKey) {
          auto roomRead = db->roomsDao().findById(*roomKey);
          const std::optional<core::Room> room = co_await std::move(roomRead);
          if (room) roomName = shown(std::string_view(room->name));
        }
        // For a table with no room id and the section "Terrace" that matches no room, the place is
        // "Terrace -> " and the table's place name. If the section is an unmatched id, only the
        // table's place name is left, so no raw id gets printed.
        if (!roomName && section && !looksLikeId(*section)) roomName = section;
        names.placeName = roomName ? *roomName + " -> " + table->placeName() : table->placeName();
        tableWaiter = shown(table->waiterName);
      }
    } catch (const std::exception&) {
      // A failed read of the room drops the table's place and all waiters.
      names.placeName.reset();
      tableWaiter.reset();
      placeRead = false;
    }
  }
  names.waiterName = tableWaiter;
  const auto waiterId = shown(order.waiterId);
  // After a failed table or room read the user is not looked up at all, so the order's waiter
  // cannot supply a cashier name either.
  if (placeRead && waiterId) {
    try {
      auto userRead = db->usersDao().findById(*waiterId);
      const std::optional<core::User> user = co_await std::move(userRead);
      const auto name = user ? shown(std::string_view(user->name)) : std::nullopt;
      // The role decides where the name goes. A waiter replaces the table's waiter; a cashier
      // fills the cashier name and clears the waiter, the table's included. Any other role, an
      // unknown user or a blank name leaves the table's waiter.
      if (name && user->role == core::UserRole::waiter) {
        names.waiterName = name;
      } else if (name && user->role == core::UserRole::cashier) {
        names.cashierName = name;
        names.waiterName.reset();
      }
    } catch (const std::exception&) {
      names.waiterName = tableWaiter;
      names.cashierName.reset();
    }
  }
  // Comes last so that it outranks a cashier found through the order. The waiter cleared in that
  // case stays cleared.
  if (const auto checkout = shown(checkoutCashierName)) names.cashierName = checkout;
  co_return names;
}

QCoro::Task<ReceiptNames> resolveReceiptNamesFor(ProviderContainer& container, core::Order order,
                                                 std::optional<std::string> checkoutCashierName) {
  const auto opened = container.read(databaseProvider);
  // Does not wait for a database that is still opening: the names come back empty at once. The
  // last two tests guard the two dereferences below. The container is not used after the wait.
  if (opened.isLoading() || opened.hasError() || !opened.value() || !*opened.value()) {
    co_return ReceiptNames{};
  }
  auto resolving =
      resolveReceiptNames(*opened.value(), std::move(order), std::move(checkoutCashierName));
  co_return co_await std::move(resolving);
}

QCoro::Task<std::map<std::string, std::string>> resolveDebtorNames(
    std::shared_ptr<local_db::AppDatabase> database, std::vector<core::Payment> payments) {
  std::map<std::string, std::string> names;
  if (!database) co_return names;
  for (const auto& payment : payments) {
    const auto debtorId = shown(payment.debtorId);
    // Only found names are in the map, so a debtor who was not found is looked up again at that
    // debtor's next payment. The key is the id alone, so the first name found for an id stays.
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
