#include "cashier/core/network/api_response.h"

#include <exception>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "core/utils/json_parse.h"

namespace cashier {

namespace {

// Whether the arrays and objects of `text` may nest deeper than the readers
// take, by counting brackets outside strings: up to where a reader stops,
// text is valid JSON and this count is its depth, so "no" is exact and "yes"
// is left to the parser to confirm.
bool mayNestTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > core::kMaxJsonDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

struct ApiResponse::Body {
  explicit Body(std::string t) : text(std::move(t)) {}

  const std::string text;
  std::once_flag decoding;
  std::shared_ptr<const nlohmann::json> data;
  std::exception_ptr refused;  // why the body could not be decoded

  // Decodes the body once; a refusal is kept and thrown to every reader,
  // never through `call_once`, out of which the thread sanitizer cannot
  // follow an exception.
  void decodeOnce() {
    std::call_once(decoding, [this] {
      try {
        data = decodeBody(text);
      } catch (...) {
        refused = std::current_exception();
      }
    });
    if (refused) std::rethrow_exception(refused);
  }
};

ApiResponse::ApiResponse(int statusCode, HttpHeaders headers, std::string body)
    : m_statusCode(statusCode),
      m_headers(std::move(headers)),
      m_body(std::make_shared<Body>(std::move(body))) {
  if (mayNestTooDeep(m_body->text)) {
    m_body->decodeOnce();
  }
}

ApiResponse::ApiResponse(int statusCode, HttpHeaders headers, std::string body,
                         std::shared_ptr<const nlohmann::json> data)
    : m_statusCode(statusCode),
      m_headers(std::move(headers)),
      m_body(std::make_shared<Body>(std::move(body))) {
  std::call_once(m_body->decoding, [&] { m_body->data = std::move(data); });
}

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

const std::string& ApiResponse::body() const {
  return m_body->text;
}

const nlohmann::json& ApiResponse::data() const {
  static const nlohmann::json kNone;
  Body& body = *m_body;
  body.decodeOnce();
  return body.data ? *body.data : kNone;
}

}  // namespace cashier
