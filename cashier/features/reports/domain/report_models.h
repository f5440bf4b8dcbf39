#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/models/order.h"
#include "core/records/record.h"
#include "core/utils/date_time.h"

namespace cashier {

/// The parts of the shift's reports: the tabs of the reports screen in the
/// order they are shown, and what an export carries in the order it is
/// fetched and written.
enum class ReportSection { overall, employees, categories, products, orders };

/// What one report query is about: the open session, and one employee for
/// their own sales. `from` and `to` are never sent; a range made later is a
/// new key, so the cached reports follow the shift.
struct ReportRange {
  core::DateTime from;
  core::DateTime to;
  std::string sessionId;
  std::optional<std::string> employeeId;

  bool operator==(const ReportRange&) const = default;

  /// The same range for `employee`'s own sales; none asks for everyone's.
  [[nodiscard]] ReportRange withOwner(std::optional<std::string> employee) const;
  [[nodiscard]] std::string toText() const;
};

struct ReportRangeHash {
  std::size_t operator()(const ReportRange& range) const;
};

// The report records read numbers of any JSON form (a count takes the whole
// part); any value of another kind fails the read.

struct SummaryReport {
  double revenue = 0;
  int64_t orderCount = 0;
  double avgCheck = 0;
  int64_t guestCount = 0;
  int64_t cancelledCount = 0;

  static constexpr std::string_view kTypeName = "SummaryReport";
  static constexpr auto fields() {
    using S = SummaryReport;
    return core::record::FieldList{core::record::field("revenue", &S::revenue),
                                   core::record::field("orderCount", &S::orderCount),
                                   core::record::field("avgCheck", &S::avgCheck),
                                   core::record::field("guestCount", &S::guestCount),
                                   core::record::field("cancelledCount", &S::cancelledCount)};
  }
  bool operator==(const SummaryReport&) const = default;

  static SummaryReport fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;
};

struct ProductReportRow {
  std::string productId;
  std::string name;
  int64_t qty = 0;
  double revenue = 0;

  static constexpr std::string_view kTypeName = "ProductReportRow";
  static constexpr auto fields() {
    using S = ProductReportRow;
    return core::record::FieldList{core::record::required("productId", &S::productId),
                                   core::record::required("name", &S::name),
                                   core::record::field("qty", &S::qty),
                                   core::record::field("revenue", &S::revenue)};
  }
  bool operator==(const ProductReportRow&) const = default;

  static ProductReportRow fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;
};

struct CategoryReportRow {
  std::string categoryId;
  std::string name;
  int64_t qty = 0;
  double revenue = 0;

  static constexpr std::string_view kTypeName = "CategoryReportRow";
  static constexpr auto fields() {
    using S = CategoryReportRow;
    return core::record::FieldList{core::record::required("categoryId", &S::categoryId),
                                   core::record::required("name", &S::name),
                                   core::record::field("qty", &S::qty),
                                   core::record::field("revenue", &S::revenue)};
  }
  bool operator==(const CategoryReportRow&) const = default;

  static CategoryReportRow fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;
};

struct EmployeeReportRow {
  std::string employeeId;
  std::string name;
  int64_t orderCount = 0;
  double totalSold = 0;
  double avgCheck = 0;

  static constexpr std::string_view kTypeName = "EmployeeReportRow";
  static constexpr auto fields() {
    using S = EmployeeReportRow;
    return core::record::FieldList{core::record::required("employeeId", &S::employeeId),
                                   core::record::required("name", &S::name),
                                   core::record::field("orderCount", &S::orderCount),
                                   core::record::field("totalSold", &S::totalSold),
                                   core::record::field("avgCheck", &S::avgCheck)};
  }
  bool operator==(const EmployeeReportRow&) const = default;

  static EmployeeReportRow fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;
};

/// What one export carries: an absent part was not asked for.
struct ReportBundle {
  std::optional<SummaryReport> summary;
  std::optional<std::vector<EmployeeReportRow>> employees;
  std::optional<std::vector<CategoryReportRow>> categories;
  std::optional<std::vector<ProductReportRow>> products;
  /// Every order of the range, in the server's order.
  std::optional<std::vector<core::Order>> orders;
  bool operator==(const ReportBundle&) const = default;
};

/// One page of the session's orders and how many there are in all.
struct ReportOrdersPage {
  std::vector<core::Order> items;
  int64_t total = 0;
};

}  // namespace cashier
