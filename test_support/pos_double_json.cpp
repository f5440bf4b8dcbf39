// The double's JSON bodies, apart from its sockets and routes: the JSON
// library costs a file that builds and writes values a hundred megabytes.

#include <string>

#include <nlohmann/json.hpp>

#include "core/utils/json_parse.h"
#include "test_support/pos_double_parts.h"

namespace test_support {

nlohmann::ordered_json PosRequest::json() const {
  return core::parseOrderedJson(
      std::string_view(body.constData(), static_cast<size_t>(body.size())));
}

PosAnswer PosAnswer::json(int status, const nlohmann::ordered_json& body) {
  return bytes(status, QByteArray::fromStdString(body.dump()), "application/json");
}

PosAnswer PosAnswer::jsonText(int status, std::string_view body) {
  return json(status, nlohmann::ordered_json::parse(body));
}

PosAnswer posDetailAnswer(int status, std::string_view detail) {
  return PosAnswer::json(status, {{"detail", std::string(detail)}});
}

void PosServerDouble::pushJson(const nlohmann::ordered_json& message, quint64 connectionId) {
  m_ws->send(connectionId, QByteArray::fromStdString(message.dump()), false);
}

void PosServerDouble::pushType(std::string_view type, quint64 connectionId) {
  pushJson({{"type", std::string(type)}}, connectionId);
}

}  // namespace test_support
