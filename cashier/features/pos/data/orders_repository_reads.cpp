/*
 * Reads orders from the server and keeps the local table in step with them. Reads of a single
 * order go through readDetails, which stores what it gets. History and the active list are
 * gathered page by page in readPages; history and the search by table are returned without being
 * stored. The active refresh writes the fetched orders first and then deactivates local ones
 * missing from the answer. watchActive starts that refresh in the background and streams the local
 * table, so its listeners are served from the cache.
 */
#include <memory>
#include <set>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/db/db_watch_stream.h"
#include "cashier/core/network/api_client.h"
#include "cashier/features/pos/data/orders_repository_steps.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

using Deps = detail::SharedOrdersDeps;
using detail::aggregatorInfosIn;
using detail::detailsIn;
using detail::failed;
using detail::ordersIn;
using detail::OrdersPage;
using detail::ordersPageIn;
using detail::readDetails;
using detail::sortNewestFirst;
using detail::toldIfRefused;
using detail::upserted;
using detail::warnRefused;

// Both the size asked for and the measure of a full page, so the two must stay the same number.
constexpr size_t kPageSize = 100;
// An order this till wrote lately may not be in the server's list yet.
constexpr std::chrono::seconds kStaleAfter{120};

const core::Logger& log() {
  return detail::ordersLog();
}

QCoro::Task<Result<core::Order>> orderOnly(Deps deps, std::string orderId) {
  auto details = co_await readDetails(std::move(deps), std::move(orderId));
  if (!details) co_return Result<core::Order>(details.sharedFailure());
  co_return std::move(details).value().order;
}

QCoro::Task<Result<VersionedOrder>> versionedOnly(Deps deps, std::string orderId) {
  auto details = co_await readDetails(std::move(deps), std::move(orderId));
  if (!details) co_return Result<VersionedOrder>(details.sharedFailure());
  OrderDetails d = std::move(details).value();
  co_return VersionedOrder{std::move(d.order), d.version};
}

// A page of the orders list the server refused: the whole read fails.
class PageRefused : public std::runtime_error {
 public:
  // The base class is built before the member, so the text is read from the failure before the
  // pointer is moved. The pointer must not be null.
  explicit PageRefused(std::shared_ptr<const Failure> failure)
      : std::runtime_error(failure->toString()), m_failure(std::move(failure)) {}
  [[nodiscard]] const Failure& failure() const { return *m_failure; }

 private:
  std::shared_ptr<const Failure> m_failure;
};

struct Pages {
  std::vector<core::Order> orders;
  bool complete = true;  // false when a page came without a body
};

// GET /orders with `filter`, 100 a page from page 0, until "total" is
// reached, a page is empty, or, without a "total", a page is not full or
// brings nothing new. Throws PageRefused for an answer other than 200.
QCoro::Task<Pages> readPages(Deps deps, std::pair<std::string, std::string> filter) {
  Pages pages;
  // Ids from all the pages so far, used to notice a page that brings nothing new.
  std::unordered_set<std::string> seen;
  for (int64_t page = 0;; ++page) {
    QueryParameters query{filter};
    query.emplace_back("page", std::to_string(page));
    query.emplace_back("size", std::to_string(kPageSize));
    const ApiResponse answer = co_await deps->api->get("/orders", std::move(query));
    if (answer.statusCode() != 200) throw PageRefused(ApiClient::failureFromResponse(answer));
    std::optional<OrdersPage> read = ordersPageIn(answer);
    // Ends the read but keeps the orders gathered so far, and leaves it to the caller to judge a
    // partial list; fetchActive turns it into an error.
    if (!read) {
      pages.complete = false;
      break;
    }
    std::vector<core::Order> items = std::move(read->orders);
    const std::optional<int64_t> total = read->total;
    bool bringsNew = false;
    // The insert stands on the left of || so that it runs for each order. The other way round, the
    // first new id would stop the later ones from being recorded.
    for (const auto& order : items) bringsNew = seen.insert(order.id).second || bringsNew;
    // Without a total, a server that ignores "page" repeats its first page.
    if (!total && !items.empty() && !bringsNew) break;
    const size_t count = items.size();
    pages.orders.insert(pages.orders.end(), std::make_move_iterator(items.begin()),
                        std::make_move_iterator(items.end()));
    // An empty page ends the read even when the total has not been reached; otherwise a total
    // larger than the list would keep the loop asking forever.
    if (count == 0) break;
    // With a total of 250 the count goes 100, 200, 250 and the third page is the last. Without a
    // total, a page of 37 ends the read, while exactly 200 orders take a third, empty page to find
    // the end.
    if (total ? static_cast<int64_t>(pages.orders.size()) >= *total : count < kPageSize) break;
  }
  co_return pages;
}

QCoro::Task<std::vector<core::Order>> fetchActive(Deps deps) {
  std::pair<std::string, std::string> filter("active", "true");
  Pages pages = co_await readPages(deps, std::move(filter));
  // A partial list must not pass for the full one: the refresh deactivates local orders that are
  // missing from it, so open orders on the lost pages could disappear from the till.
  if (!pages.complete) {
    throw std::runtime_error("a page of the active orders came without a body");
  }
  log().fine("Fetched " + std::to_string(pages.orders.size()) + " active order(s)");
  co_return std::move(pages.orders);
}

// Without a status this makes two separate paged reads, completed and then cancelled, and merges
// them. If either fails, the orders already gathered are dropped and the failure is returned.
QCoro::Task<Result<std::vector<core::Order>>> readHistory(Deps deps,
                                                          std::optional<core::OrderStatus> status) {
  std::vector<core::OrderStatus> statuses;
  if (status) {
    statuses.push_back(*status);
  } else {
    statuses = {core::OrderStatus::completed, core::OrderStatus::cancelled};
  }
  std::vector<core::Order> orders;
  std::exception_ptr error;
  try {
    for (const auto s : statuses) {
      std::pair<std::string, std::string> filter("status", core::enumWire(s));
      Pages pages = co_await readPages(deps, std::move(filter));
      orders.insert(orders.end(), std::make_move_iterator(pages.orders.begin()),
                    std::make_move_iterator(pages.orders.end()));
    }
  } catch (const PageRefused& refused) {
    // A refused page becomes a NetworkFailure with the refusal's own message, whatever the status
    // code was. This handler must stay ahead of the catch-all, which would turn the refusal into a
    // failure by the general rule.
    co_return NetworkFailure(refused.failure().message());
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_return failed<std::vector<core::Order>>(error);
  // Sorted after the merge, since the cancelled orders were appended behind all the completed
  // ones.
  sortNewestFirst(orders);
  log().fine("Fetched " + std::to_string(orders.size()) + " historical order(s)");
  co_return orders;
}

QCoro::Task<> refreshAndReconcileActive(Deps deps) {
  std::exception_ptr error;
  try {
    std::vector<core::Order> orders = co_await fetchActive(deps);
    std::set<std::string> ids;
    // The ids are collected before the orders are moved into upsertAll, which leaves nothing here
    // to read them from.
    for (const auto& order : orders) ids.insert(order.id);
    co_await deps->orders().upsertAll(std::move(orders));
    // At 12:02:00 the cutoff is 12:00:00. It goes to the table along with the ids, to spare orders
    // written lately that the answer does not list.
    const core::DateTime cutoff = deps->now().subtract(kStaleAfter);
    co_await deps->orders().deactivateActiveNotIn(std::move(ids), cutoff);
  } catch (...) {
    error = std::current_exception();
  }
  // A failed fetch throws before anything is written or deactivated, so the local rows stay as
  // they were and the watchers keep seeing them.
  if (error) log().warning("orders.active refresh failed (using cache): " + describeError(error));
}

}  // namespace

namespace detail {

QCoro::Task<Result<OrderDetails>> readDetails(SharedOrdersDeps deps, std::string orderId) {
  std::string path;
  std::exception_ptr error;
  try {
    // Building the path can throw, and inside the try that becomes a failed Result like any other
    // error of the read.
    path = orderPath(orderId);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_return failed<OrderDetails>(error);
  auto answered = co_await apiCall<std::optional<OrderDetails>>(deps->api->get(path), detailsIn);
  auto read = toldIfRefused("GET " + path, std::move(answered));
  if (!read) co_return Result<OrderDetails>(read.sharedFailure());
  // A 200 without an order is reported as a failure carrying code 200, and nothing is stored.
  if (!read.value()) {
    warnRefused("GET " + path, "Empty order body");
    co_return ApiFailure("Empty order body", 200);
  }
  // Every successful read also hands the order to the local table. Event handling relies on this,
  // as it ignores the returned details.
  co_return upserted(deps, Result<OrderDetails>(*std::move(read).value()));
}

}  // namespace detail

QCoro::Task<Result<OrderDetails>> OrdersRepository::fetchDetails(std::string orderId) {
  return readDetails(m_deps, std::move(orderId));
}

QCoro::Task<Result<core::Order>> OrdersRepository::fetchOne(std::string orderId) {
  return orderOnly(m_deps, std::move(orderId));
}

QCoro::Task<Result<VersionedOrder>> OrdersRepository::fetchOneWithVersion(std::string orderId) {
  return versionedOnly(m_deps, std::move(orderId));
}

// Asks for up to 50 orders of the table and drops the completed and cancelled ones here, as the
// query does not filter by status. Of several open orders the newest is returned; an empty value
// means that no open order was found, which is not a failure.
QCoro::Task<Result<std::optional<core::Order>>> OrdersRepository::findActiveByTable(
    std::string tableId) {
  return apiCall<std::optional<core::Order>>(
      m_deps->api->get("/orders", {{"tableId", std::move(tableId)}, {"size", "50"}}),
      [](const ApiResponse& answer) -> std::optional<core::Order> {
        std::vector<core::Order> orders = ordersIn(answer.data());
        std::erase_if(orders, [](const core::Order& o) {
          return o.status == core::OrderStatus::completed ||
                 o.status == core::OrderStatus::cancelled;
        });
        if (orders.empty()) return std::nullopt;
        sortNewestFirst(orders);
        return orders.front();
      });
}

QCoro::Task<Result<std::vector<core::Order>>> OrdersRepository::fetchHistory(
    std::optional<core::OrderStatus> status) {
  return readHistory(m_deps, status);
}

QCoro::Task<std::vector<core::Order>> OrdersRepository::_fetchActive() {
  return fetchActive(m_deps);
}

QCoro::Task<Result<OrdersRepository::AggregatorInfos>> OrdersRepository::fetchAggregatorInfo() {
  return apiCall<AggregatorInfos>(m_deps->api->get("/aggregator/orders"), aggregatorInfosIn);
}

// The refresh is not awaited, so the stream can start from the local rows while the server is
// still being asked. The closure holds its own share of the database, so watching does not depend
// on the repository staying alive.
Stream<OrdersRepository::Orders> OrdersRepository::watchActive() {
  spawn(refreshAndReconcileActive(m_deps));
  return watchStream<Orders>([db = m_deps->db](local_db::OrdersDao::OrdersListener listener) {
    return db->ordersDao().watchActive(std::move(listener));
  });
}

QCoro::Task<> OrdersRepository::_refreshAndReconcileActive() {
  return refreshAndReconcileActive(m_deps);
}

}  // namespace cashier
