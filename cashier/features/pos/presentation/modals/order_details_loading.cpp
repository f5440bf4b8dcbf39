/*
 * Fills an OrderDetailsBundle for one order in two stages: the local database gives the table,
 * room and waiter, then the two repositories give the status events, returns and payments.
 * resolveMeta writes straight into a bundle shared by pointer, so whatever it found before a
 * failed read is still there when loadOrderDetailsBundle copies the bundle out. Payments that
 * could not be read are flagged in the bundle.
 */
#include "cashier/features/pos/presentation/modals/order_details_loading.h"

#include <exception>
#include <memory>
#include <utility>

#include <QString>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/db/db_future_await.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/data/payment_repository.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/features/pos/providers/payment_repository_provider.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/dao/users_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {

namespace {

bool present(const std::optional<std::string>& value) {
  return value && !value->empty();
}

// Nullopt stands for a blank name: " Hall " gives "Hall", while a name of spaces gives nothing.
std::optional<std::string> trimmedName(const std::string& name) {
  std::string text = QString::fromUtf8(name.data(), qsizetype(name.size())).trimmed().toStdString();
  if (text.empty()) return std::nullopt;
  return text;
}

// The table, room and waiter of `order` from the database open now; what was
// found before a failed read stays, and the waiter is then left out.
QCoro::Task<> resolveMeta(ProviderContainer& container, core::Order order,
                          std::shared_ptr<OrderDetailsBundle> into) {
  // A database that is still loading, failed to open or is null ends the lookup with the bundle
  // untouched. The shared_ptr copy taken below keeps the database alive across each co_await.
  const auto opened = container.read(databaseProvider);
  if (opened.isLoading() || opened.hasError() || !opened.value() || !*opened.value()) co_return;
  const std::shared_ptr<local_db::AppDatabase> db = *opened.value();
  try {
    if (present(order.tableId)) {
      auto tableRead = db->restaurantTablesDao().findById(*order.tableId);
      into->table = co_await std::move(tableRead);
      if (into->table && present(into->table->roomId)) {
        auto roomRead = db->roomsDao().findById(*into->table->roomId);
        const std::optional<core::Room> room = co_await std::move(roomRead);
        if (room) into->roomName = trimmedName(room->name);
      }
    }
    if (present(order.waiterId)) {
      auto userRead = db->usersDao().findById(*order.waiterId);
      const std::optional<core::User> user = co_await std::move(userRead);
      if (user) into->waiterName = trimmedName(user->name);
    }
  } catch (const std::exception&) {
    into->waiterName.reset();
  }
}

}  // namespace

QCoro::Task<OrderDetailsBundle> loadOrderDetailsBundle(ProviderContainer& container,
                                                       std::optional<core::Order> order) {
  auto bundle = std::make_shared<OrderDetailsBundle>();
  // Without an order id there is nothing to ask for, so the bundle goes back as constructed.
  if (!order || order->id.empty()) co_return *bundle;
  auto resolving = resolveMeta(container, *order, bundle);
  co_await std::move(resolving);
  const std::shared_ptr<OrdersRepository> orders = container.read(ordersRepositoryProvider);
  const std::shared_ptr<PaymentRepository> payments = container.read(paymentRepositoryProvider);
  // Table, room and waiter are already in the bundle here and still reach the caller.
  if (!orders || !payments) {
    bundle->paymentsUnread = true;
    co_return *bundle;
  }
  // Both asked before either is awaited: the server answers them side by side.
  auto details = orders->fetchDetails(order->id);
  auto paid = payments->listByOrder(order->id);
  const Result<OrderDetails> detailsResult = co_await std::move(details);
  const Result<std::vector<core::Payment>> paidResult = co_await std::move(paid);
  // A failed details read leaves the history and returns empty and sets no flag; a failed payments
  // read sets paymentsUnread. Each result is handled alone, so one failure does not discard the
  // other's data.
  if (detailsResult) {
    bundle->statusEvents = detailsResult.value().statusEvents;
    bundle->returns = detailsResult.value().returns;
  }
  if (paidResult) {
    bundle->payments = paidResult.value();
  } else {
    bundle->paymentsUnread = true;
  }
  co_return *bundle;
}

}  // namespace cashier
