/*
 * Fetches the report figures of one session and turns each JSON answer into typed records. Each
 * request starts from queryOf, goes out through the shared ApiClient and is awaited in apiCall,
 * whose callback checks the body's shape before reading it and throws when it does not fit. The
 * three row reports share the list template; summary and orders read their own shapes.
 */
#include "cashier/features/reports/data/reports_repository.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_call.h"
#include "core/records/record_json.h"

namespace cashier {

namespace {

// Hands the element back unchanged, so the check can sit inside the fromJson call; `what` only
// names the answer in the error text.
const nlohmann::json& objectElement(const nlohmann::json& element, const char* what) {
  if (!element.is_object()) {
    throw std::runtime_error(std::string("an element of the ") + what + " answer is not an object");
  }
  return element;
}

}  // namespace

ReportsRepository::ReportsRepository(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

// An employeeId that is present but empty is still sent; only an absent one leaves the parameter
// out.
QueryParameters ReportsRepository::queryOf(const ReportRange& range) {
  QueryParameters query;
  query.emplace_back("sessionId", range.sessionId);
  if (range.employeeId) query.emplace_back("employeeId", *range.employeeId);
  return query;
}

QCoro::Task<Result<SummaryReport>> ReportsRepository::summary(ReportRange range) {
  auto request = m_api->get("/reports/summary", queryOf(range));
  co_return co_await apiCall<SummaryReport>(std::move(request), [](const ApiResponse& answer) {
    const nlohmann::json& body = answer.data();
    // A null body fails here, unlike in list and orders: zeros in its place would read as a shift
    // without sales.
    if (!body.is_object()) throw std::runtime_error("the summary answer is not an object");
    return SummaryReport::fromJson(body);
  });
}

// Defined in this source file because its only users are the three calls below. Path and range are
// taken by value, so the coroutine holds its own copies while suspended.
template <typename Row>
QCoro::Task<Result<std::vector<Row>>> ReportsRepository::list(std::string path, ReportRange range) {
  auto request = m_api->get(path, queryOf(range));
  // A shorter list than the server's would understate the shift: one bad row
  // fails the whole call.
  co_return co_await apiCall<std::vector<Row>>(std::move(request), [](const ApiResponse& answer) {
    std::vector<Row> rows;
    const nlohmann::json& body = answer.data();
    if (body.is_null()) return rows;
    if (!body.is_array()) throw std::runtime_error("the report answer is not a list");
    rows.reserve(body.size());
    for (const auto& element : body)
      rows.push_back(Row::fromJson(objectElement(element, "report")));
    return rows;
  });
}

QCoro::Task<Result<std::vector<EmployeeReportRow>>> ReportsRepository::employees(
    ReportRange range) {
  auto call = list<EmployeeReportRow>("/reports/employees", std::move(range));
  co_return co_await std::move(call);
}

QCoro::Task<Result<std::vector<CategoryReportRow>>> ReportsRepository::categories(
    ReportRange range) {
  auto call = list<CategoryReportRow>("/reports/categories", std::move(range));
  co_return co_await std::move(call);
}

QCoro::Task<Result<std::vector<ProductReportRow>>> ReportsRepository::products(ReportRange range) {
  auto call = list<ProductReportRow>("/reports/products", std::move(range));
  co_return co_await std::move(call);
}

QCoro::Task<Result<ReportOrdersPage>> ReportsRepository::orders(ReportRange range, int page,
                                                                int size) {
  QueryParameters query = queryOf(range);
  query.emplace_back("page", std::to_string(page));
  query.emplace_back("size", std::to_string(size));
  auto request = m_api->get("/orders", std::move(query));
  co_return co_await apiCall<ReportOrdersPage>(std::move(request), [](const ApiResponse& answer) {
    ReportOrdersPage out;
    const nlohmann::json& body = answer.data();
    if (body.is_null()) return out;
    if (!body.is_object()) throw std::runtime_error("the orders answer is not an object");
    const auto items = body.find("items");
    // Missing or null items leave the page empty, while any other value that is not a list fails
    // the call.
    if (items != body.end() && !items->is_null()) {
      if (!items->is_array()) throw std::runtime_error("the orders answer's items are not a list");
      out.items.reserve(items->size());
      for (const auto& element : *items) {
        out.items.push_back(core::Order::fromJson(objectElement(element, "orders")));
      }
    }
    // With 50 items and a total of 120 the page reports 120; without a total it reports 50, which
    // counts this page alone.
    const auto total = body.find("total");
    out.total = total != body.end() && !total->is_null() ? core::record::readWholeNumber(*total)
                                                         : static_cast<int64_t>(out.items.size());
    return out;
  });
}

}  // namespace cashier
