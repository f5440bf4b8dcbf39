#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "cashier/core/network/http_headers.h"

namespace cashier {

/// A body of JSON nested deeper than `core::kMaxJsonDepth`.
class AnswerTooDeep : public std::runtime_error {
 public:
  AnswerTooDeep();
};

/// An answer of the server: its status, headers and body, the body also
/// decoded as JSON where it is JSON. Copies share the body and its decoding.
class ApiResponse {
 public:
  /// The body is decoded leniently, on the first call of `data`: JSON when it
  /// parses, otherwise only the text. A caller that reads the text itself
  /// (`readRecordDirectly`) never pays for the tree. Throws AnswerTooDeep
  /// for a body nested deeper than the readers take, as `decodeBody` does.
  ApiResponse(int statusCode, HttpHeaders headers, std::string body);
  /// With a body decoded already (see `decodeBody`).
  ApiResponse(int statusCode, HttpHeaders headers, std::string body,
              std::shared_ptr<const nlohmann::json> data);

  /// Null when the body is empty or is not JSON (plain text, ill-formed
  /// UTF-8, a cut answer); throws AnswerTooDeep for JSON nested deeper than
  /// the readers take, which no caller may see as an answer at all.
  static std::shared_ptr<const nlohmann::json> decodeBody(std::string_view body);

  /// 0 when the answer had none.
  [[nodiscard]] int statusCode() const { return m_statusCode; }
  [[nodiscard]] const HttpHeaders& headers() const { return m_headers; }
  /// The body as received.
  [[nodiscard]] const std::string& body() const;
  /// The decoded body; a JSON null when there is none. Safe to call from
  /// several threads at once.
  [[nodiscard]] const nlohmann::json& data() const;

 private:
  struct Body;

  int m_statusCode;
  HttpHeaders m_headers;
  std::shared_ptr<Body> m_body;
};

}  // namespace cashier
