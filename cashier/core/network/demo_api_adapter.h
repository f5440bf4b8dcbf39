#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "cashier/core/network/api_transport.h"
#include "cashier/core/time/timer_factory.h"
#include "core/models/category.h"
#include "core/models/product.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"
#include "core/models/shift.h"
#include "core/models/user.h"
#include "core/records/list.h"
#include "core/utils/date_time.h"

namespace cashier {

/// The server of demo mode, in memory: answers every REST request from a
/// small seeded branch (one cashier, two categories, six products, one room
/// of six tables, one open shift), and answers writes with records built from
/// the request body. Nothing written is remembered; only the numbering of
/// created orders and payments moves on. It never answers an error status.
///
/// A body value of the wrong kind ("amount" as text, a line that is not an
/// object) is raised as a TransportError, as a broken answer would be.
class DemoApiAdapter final : public ApiTransport {
 public:
  /// `apiBase` is the REST base URL the client joins paths to; the start time
  /// and every "now" come from the clock of `timers`.
  DemoApiAdapter(std::string apiBase, std::shared_ptr<TimerFactory> timers);

  QCoro::Task<TransportReply> send(TransportRequest request) override;

  /// Routes one request to its answer.
  TransportReply fetch(const TransportRequest& request);

 private:
  struct Answer;

  Answer route(const std::string& method, std::string_view path,
               const std::optional<nlohmann::json>& body);
  [[nodiscard]] nlohmann::ordered_json builtOrder(const std::optional<nlohmann::json>& body,
                                                  std::optional<std::string> id, bool takesStatus);
  [[nodiscard]] nlohmann::ordered_json builtPayment(const std::optional<nlohmann::json>& body);
  [[nodiscard]] nlohmann::ordered_json closedShift() const;
  [[nodiscard]] nlohmann::ordered_json lock(std::string_view orderId) const;
  [[nodiscard]] const core::RestaurantTable& tableById(std::string_view id) const;
  [[nodiscard]] core::DateTime now() const;

  std::string m_apiBase;
  std::shared_ptr<TimerFactory> m_timers;
  core::DateTime m_startTime;
  core::User m_employee;
  core::List<core::Category> m_categories;
  core::List<core::Product> m_products;
  core::Room m_room;
  core::List<core::RestaurantTable> m_tables;
  core::Shift m_shift;
  int64_t m_orders = 0;
  int64_t m_payments = 0;
};

}  // namespace cashier
