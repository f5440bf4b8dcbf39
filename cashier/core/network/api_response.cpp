#include "cashier/core/network/api_response.h"

#include <string>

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
  try {
    return std::make_shared<const nlohmann::json>(core::parseJson(body));
  } catch (const nlohmann::json::parse_error& e) {
    if (e.id == core::kJsonTooDeepErrorId) throw AnswerTooDeep();
    return nullptr;
  }
}

AnswerTooDeep::AnswerTooDeep()
    : std::runtime_error("the answer is nested deeper than " + std::to_string(core::kMaxJsonDepth) +
                         " levels") {}

const nlohmann::json& ApiResponse::data() const {
  static const nlohmann::json kNone;
  return m_data ? *m_data : kNone;
}

}  // namespace cashier
