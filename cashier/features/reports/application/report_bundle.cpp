/*
 * Gathers the chosen report sections into one bundle by asking the repository for them in turn.
 * Each answer either fills its part of the bundle or ends the run with its failure, so a caller
 * never gets a half-filled bundle as a success. Orders come in pages and are joined before they
 * are stored. The caller's stop check is consulted between requests, so a request already under
 * way is awaited before the stop takes effect.
 */
#include "cashier/features/reports/application/report_bundle.h"

#include <memory>
#include <utility>
#include <vector>

#include "cashier/features/reports/data/reports_repository.h"

namespace cashier {

namespace {

NetworkFailure stopped() {
  return NetworkFailure("The export was stopped");
}

// The stop check is held by reference across suspensions, so it must outlive this task; the caller
// keeps it in its own coroutine frame while it awaits.
QCoro::Task<Result<std::vector<core::Order>>> allOrders(ReportsRepository& repository,
                                                        ReportRange range,
                                                        const std::function<bool()>& wanted) {
  std::vector<core::Order> orders;
  for (int page = 0; page < kReportOrdersMaxPages; ++page) {
    if (!wanted()) co_return stopped();
    auto asking = repository.orders(range, page, kReportOrdersPageSize);
    Result<ReportOrdersPage> answer = co_await std::move(asking);
    if (!answer) co_return Result<std::vector<core::Order>>(answer.sharedFailure());
    ReportOrdersPage got = std::move(answer).value();
    // Worked out before the items are appended, or they would be counted twice. With a total of
    // 450, pages of 200, 200 and 50 end on the third. An empty page also ends the reading,
    // whatever the total says.
    const bool last =
        got.items.empty() || static_cast<int64_t>(orders.size() + got.items.size()) >= got.total;
    for (core::Order& order : got.items) orders.push_back(std::move(order));
    if (last) co_return orders;
  }
  // Reached after 500 full pages of 200, that is 100,000 orders, with the total still higher.
  co_return NetworkFailure("Too many orders to export");
}

}  // namespace

QCoro::Task<Result<ReportBundle>> assembleReportBundle(ReportsRepository& repository,
                                                       ReportRange range,
                                                       std::set<ReportSection> sections,
                                                       std::function<bool()> stillWanted) {
  // Calling an empty std::function throws, so a missing check is replaced by one that always
  // agrees.
  if (!stillWanted) stillWanted = [] { return true; };
  ReportBundle bundle;
  const auto chosen = [&](ReportSection s) { return sections.contains(s); };
  if (!stillWanted()) co_return stopped();
  // Each part waits for the one before: the server sees one request at a time.
  if (chosen(ReportSection::overall)) {
    auto asking = repository.summary(range);
    auto got = co_await std::move(asking);
    if (!got) co_return Result<ReportBundle>(got.sharedFailure());
    bundle.summary = std::move(got).value();
    // Asked after the answer has arrived, so a stop during the request discards that answer and
    // starts no further section.
    if (!stillWanted()) co_return stopped();
  }
  if (chosen(ReportSection::employees)) {
    auto asking = repository.employees(range);
    auto got = co_await std::move(asking);
    if (!got) co_return Result<ReportBundle>(got.sharedFailure());
    bundle.employees = std::move(got).value();
    if (!stillWanted()) co_return stopped();
  }
  if (chosen(ReportSection::categories)) {
    auto asking = repository.categories(range);
    auto got = co_await std::move(asking);
    if (!got) co_return Result<ReportBundle>(got.sharedFailure());
    bundle.categories = std::move(got).value();
    if (!stillWanted()) co_return stopped();
  }
  if (chosen(ReportSection::products)) {
    auto asking = repository.products(range);
    auto got = co_await std::move(asking);
    if (!got) co_return Result<ReportBundle>(got.sharedFailure());
    bundle.products = std::move(got).value();
    if (!stillWanted()) co_return stopped();
  }
  if (chosen(ReportSection::orders)) {
    auto asking = allOrders(repository, range, stillWanted);
    auto got = co_await std::move(asking);
    if (!got) co_return Result<ReportBundle>(got.sharedFailure());
    bundle.orders = std::move(got).value();
  }
  co_return bundle;
}

}  // namespace cashier
