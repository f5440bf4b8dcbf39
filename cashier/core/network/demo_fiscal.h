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
/// Orders from the adapter's start on are expected to have a receipt.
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

  nlohmann::ordered_json receipt(core::DateTime now);
  [[nodiscard]] nlohmann::ordered_json orders() const;

  core::DateTime m_start;
  std::map<std::string, Entry> m_entries;
  std::set<std::string> m_refundIds;
  int64_t m_receiptCount = 0;
};

}  // namespace cashier
