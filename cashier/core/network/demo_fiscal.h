#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/date_time.h"

namespace cashier {

/// The local fiscal service of demo mode: it signs the sales and refunds the
/// till sends for the adapter's life and answers their statuses by order.
/// Orders from the adapter's start on are expected to have a receipt. A
/// shift close is its Z-report: what was signed since the last one.
class DemoFiscal {
 public:
  explicit DemoFiscal(core::DateTime start) : m_start(start) {}

  /// The "/local/fiscal/..." routes: the answer's status with its body in
  /// `value`; none for a path that is not one of them.
  std::optional<int> route(std::string_view method, std::string_view path,
                           const std::optional<nlohmann::json>& body, core::DateTime now,
                           nlohmann::ordered_json& value);

 private:
  struct Entry {
    std::string receiptSeq;
    int64_t saleAmount = 0;
    int64_t refundedAmount = 0;
  };

  /// Since the last Z-report, money in hundredths.
  struct Takings {
    int64_t saleCash = 0;
    int64_t saleCard = 0;
    int64_t saleCount = 0;
    int64_t refundCash = 0;
    int64_t refundCard = 0;
    int64_t refundCount = 0;
  };

  nlohmann::ordered_json receipt(core::DateTime now);
  nlohmann::ordered_json zReport();
  void takeSale(const std::optional<nlohmann::json>& body);
  [[nodiscard]] nlohmann::ordered_json orders() const;

  core::DateTime m_start;
  std::map<std::string, Entry> m_entries;
  std::set<std::string> m_refundIds;
  int64_t m_receiptCount = 0;
  Takings m_takings;
  int64_t m_zReports = 0;
};

}  // namespace cashier
