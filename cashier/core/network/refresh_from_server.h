#pragma once

#include <exception>
#include <string>
#include <utility>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/result.h"
#include "cashier/core/network/api_call.h"

namespace cashier {

namespace detail {
void logRefreshed(const std::string& label, size_t count);
void logRefreshFailed(const std::string& label, const std::exception_ptr& error);
}  // namespace detail

/// Refreshes a locally cached list from the server: awaits `fetch()` (a task
/// of a list), then `save(list)`, also for an empty list, so that an empty
/// answer empties the cache. A failure of either is logged ("cashier.cache")
/// and leaves the cache as it was; the task itself never fails. Repositories
/// start it without awaiting and show the cache's watch at once.
///
///     spawn(refreshFromServer(
///         [api] { return fetchRooms(api); }, "rooms",
///         [dao](const core::List<core::Room>& rooms) { return dao->replaceAll(rooms); }));
template <typename Fetch, typename Save>
QCoro::Task<> refreshFromServer(Fetch fetch, std::string label, Save save) {
  std::exception_ptr error;
  try {
    const auto list = co_await fetch();
    co_await save(list);
    detail::logRefreshed(label, list.size());
  } catch (...) {
    error = std::current_exception();
  }
  if (error) detail::logRefreshFailed(label, error);
}

/// The same refresh for a caller that wants its outcome: the list once
/// `save(list)` stored it, or the Failure of the step that failed (as
/// `apiCall` maps errors), the cache then as it was.
template <typename List, typename Save>
QCoro::Task<Result<List>> refreshWhole(QCoro::Task<List> fetch, Save save) {
  std::exception_ptr error;
  try {
    List list = co_await std::move(fetch);
    co_await save(list);
    co_return Result<List>(std::move(list));
  } catch (...) {
    error = std::current_exception();
  }
  co_return Result<List>(detail::failureOfError(error));
}

}  // namespace cashier
