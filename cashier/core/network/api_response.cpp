#include "cashier/core/network/api_response.h"

#include <nlohmann/json.hpp>

#include "core/utils/json_parse.h"

namespace cashier {

ApiResponse::ApiResponse(int statusCode, HttpHeaders headers, std::string body)
    : ApiResponse(statusCode, std::move(headers), body, decodeBody(body)) {}

ApiResponse::ApiResponse(int statusCode, HttpHeaders headers, std::string body,
                         std::shared_ptr<const nlohmann::json> data)
    : m_statusCode(statusCode),
      m_headers(std::move(headers)),
      m_body(std::move(body)),
      m_data(std::move(data)) {}

std::shared_ptr<const nlohmann::json> ApiResponse::decodeBody(std::string_view body) {
  if (body.empty()) return nullptr;
  auto parsed = core::parseJsonOrDiscarded(body);
  if (parsed.is_discarded()) return nullptr;
  return std::make_shared<const nlohmann::json>(std::move(parsed));
}

const nlohmann::json& ApiResponse::data() const {
  static const nlohmann::json kNone;
  return m_data ? *m_data : kNone;
}

}  // namespace cashier
